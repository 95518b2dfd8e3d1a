// Fixture media for the audio tests: tones written as WAV and encoded to MP3 with lame.
#include "tests/support/audio_fixtures.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <future>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <thread>
#include <vector>

#include "wav_file.h"

// Synthesises small media files for tests and gives them helpers for awkward inputs and blocking
// calls. Sine samples become WAV files, and an MP3 is made by writing such a WAV and running an
// external encoder on it. The folder fixture builds on these writers, deriving its damaged files
// from good ones made earlier, and then switches the process-wide working directory, so two live
// fixtures would affect each other's relative paths. Failures while making a fixture surface as
// exceptions.
extern char** environ;

namespace test_support {
namespace {

constexpr int kRate = 22050;

std::vector<float> Tone(int milliseconds, double frequency) {
  // Widening before the multiplication keeps long durations from overflowing int. The division
  // drops any partial sample: 150 ms gives 22050 * 150 / 1000 = 3307 samples.
  std::vector<float> samples(static_cast<std::size_t>(kRate) * static_cast<std::size_t>(milliseconds) / 1000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        static_cast<float>(0.8 * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kRate));
  }
  return samples;
}

}  // namespace

void WriteToneWav(const std::filesystem::path& path, int milliseconds, double frequency) {
  media::WriteWav(path.string(), Tone(milliseconds, frequency), kRate);
}

void RunTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  // These pointers refer to the strings in `args`, which must stay unchanged until the spawn;
  // taking `args` by value makes them writable.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  // The order matters: there is a child to wait for only after a successful spawn, and the exit
  // code is meaningful only if the child exited normally rather than by a signal.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string line;
    for (const char* arg : argv) line += arg != nullptr ? std::string(arg) + " " : "";
    throw std::runtime_error("could not make a fixture: " + line);
  }
}

void WriteToneMp3(const std::filesystem::path& path, int milliseconds, double frequency) {
  const std::filesystem::path wav = path.string() + ".source.wav";
  WriteToneWav(wav, milliseconds, frequency);
  RunTool({"lame", "--quiet", "-m", "m", "-b", "64", wav.string(), path.string()});
  std::filesystem::remove(wav);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  // A failed open also leaves the stream failed, so this one test covers both opening and
  // inserting.
  if (!file) throw std::runtime_error("cannot write the fixture " + path.string());
}

namespace {

// Appends the low `count` bytes, lowest first: 0x1234 with count 2 gives 0x34, 0x12. `count` must
// not exceed 4, the width of `value`.
void AppendLe(std::string& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

}  // namespace

std::string WavHeader(std::uint32_t rate, std::uint16_t channels, std::uint16_t bitsPerSample, std::uint32_t dataBytes,
                      const std::string& extraChunk) {
  // Bits round up to whole bytes per sample: 12-bit stereo gives 2 * (19 / 8) = 4 bytes per frame.
  const std::uint32_t blockAlign = channels * ((bitsPerSample + 7u) / 8u);
  std::string bytes = "RIFF";
  // The RIFF size leaves out its own 8-byte prefix: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data chunk's header. With 1000 data bytes and no extra chunk it is 1036.
  AppendLe(bytes, 4 + static_cast<std::uint32_t>(extraChunk.size()) + 24 + 8 + dataBytes, 4);
  bytes += "WAVE";
  bytes += extraChunk;
  bytes += "fmt ";
  AppendLe(bytes, 16, 4);
  AppendLe(bytes, 1, 2);  // PCM
  AppendLe(bytes, channels, 2);
  AppendLe(bytes, rate, 4);
  AppendLe(bytes, rate * blockAlign, 4);
  AppendLe(bytes, blockAlign, 2);
  AppendLe(bytes, bitsPerSample, 2);
  bytes += "data";
  AppendLe(bytes, dataBytes, 4);
  return bytes;
}

void MakeSpecialFile(const std::filesystem::path& path, SpecialFile kind) {
  // Both creation calls fail if the name exists. An old symlink is removed itself, not its target.
  std::filesystem::remove_all(path);
  switch (kind) {
    case SpecialFile::Fifo:
      if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed for " + path.string());
      return;
    case SpecialFile::LinkToZero:
      std::filesystem::create_symlink("/dev/zero", path);
      return;
    case SpecialFile::LinkToRandom:
      std::filesystem::create_symlink("/dev/urandom", path);
      return;
  }
}

const char* SpecialFileName(SpecialFile kind) {
  switch (kind) {
    case SpecialFile::Fifo:
      return "FIFO";
    case SpecialFile::LinkToZero:
      return "link to /dev/zero";
    case SpecialFile::LinkToRandom:
      return "link to /dev/urandom";
  }
  return "";
}

bool FinishesWithin(std::chrono::milliseconds limit, std::function<void()> call) {
  // Shared ownership keeps the promise alive for the detached thread after a timeout has returned
  // to the caller. Whatever `call` captures must likewise outlive a late finish.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([done, call = std::move(call)] {
    try {
      call();
    } catch (...) {
    }
    done->set_value();
  }).detach();
  return finished.wait_for(limit) == std::future_status::ready;
}

MediaFolder::MediaFolder() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "audio-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  folder_ = pattern;
  WriteToneMp3(folder_ / "intro.mp3", kPieceMs, 523.25);
  WriteToneMp3(folder_ / "music.mp3", kPieceMs, 659.25);
  WriteToneWav(folder_ / "tone.wav", kPieceMs, 440.0);
  WriteToneWav(folder_ / "long.wav", kLongEffectMs, 220.0);
  WriteToneWav(folder_ / "beep.wav", kBeepMs, 1318.5);
  WriteToneWav(folder_ / "zap.wav", kZapMs, 880.0);
  WriteBytes(folder_ / "empty.mp3", "");
  std::string garbage;
  // A repeatable pattern starting 13, 151, 38. The modulus keeps bytes at 250 or below, so 0xFF,
  // which begins an MPEG frame sync, never occurs.
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 251));
  WriteBytes(folder_ / "garbage.mp3", garbage);
  std::filesystem::copy_file(folder_ / "tone.wav", folder_ / "wave-inside.mp3");
  std::ifstream tone(folder_ / "tone.wav", std::ios::binary);
  // Twenty bytes hold just the 12-byte RIFF header and one 8-byte chunk header, so no sound
  // survives.
  std::string head(20, '\0');
  tone.read(head.data(), static_cast<std::streamsize>(head.size()));
  WriteBytes(folder_ / "truncated.wav", head);
  std::ifstream music(folder_ / "music.mp3", std::ios::binary);
  std::string firstThird(static_cast<std::size_t>(std::filesystem::file_size(folder_ / "music.mp3") / 3), '\0');
  music.read(firstThird.data(), static_cast<std::streamsize>(firstThird.size()));
  WriteBytes(folder_ / "truncated.mp3", firstThird);
  std::filesystem::create_directory(folder_ / "folder.mp3");
  // Switching last means an exception in any earlier step leaves the working directory as it was.
  std::filesystem::current_path(folder_);
}

MediaFolder::~MediaFolder() {
  std::error_code ignored;
  // Leaves the folder before deleting it. The error-code overloads keep failures from throwing out
  // of the destructor.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(folder_, ignored);
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tested before the deadline, so even a zero timeout checks it once.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace test_support
