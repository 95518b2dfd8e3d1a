// Fixture media for the audio tests: tones written as WAV and encoded to MP3 with lame.
#include "audio_fixtures.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <thread>
#include <vector>

#include "wav_file.h"

// Makes a temporary folder of media for the audio tests and turns it into the working directory,
// so that a test can open a piece by its bare file name. Tones are computed as samples and written
// as WAV; for MP3 that WAV is passed to the lame program, which must be on the PATH. The damaged
// files are cut from finished ones, so they have to be made after them. The working directory
// belongs to the whole process, so folders that overlap in time must be destroyed in reverse
// order.
extern char** environ;

namespace audio_test {
namespace {

// Tone and WriteToneWav must use the same rate, or both the length and the pitch of the fixtures
// shift.
constexpr int kRate = 22050;

std::vector<float> Tone(int milliseconds, double frequency) {
  // Multiplying before dividing keeps the length exact: 100 ms gives 22050 * 100 / 1000 = 2205
  // samples, where 22050 / 1000 first would round to 22 and give 2200. A negative length would
  // wrap to a huge size.
  std::vector<float> samples(static_cast<std::size_t>(kRate) * static_cast<std::size_t>(milliseconds) / 1000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<float>(0.8 * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kRate));
  }
  return samples;
}

}  // namespace

void WriteToneWav(const std::filesystem::path& path, int milliseconds, double frequency) {
  media::WriteWav(path.string(), Tone(milliseconds, frequency), kRate);
}

void WriteToneMp3(const std::filesystem::path& path, int milliseconds, double frequency) {
  const std::filesystem::path wav = path.string() + ".source.wav";
  WriteToneWav(wav, milliseconds, frequency);
  std::vector<std::string> args = {"lame", "--quiet", "-m", "m", "-b", "64", wav.string(), path.string()};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must stay unchanged until the program has
  // been started.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  // The order matters: waitpid needs the pid of a successful start, and the exit status means
  // something only if the program exited by itself.
  if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("lame could not make the fixture " + path.string());
  }
  std::filesystem::remove(wav);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  if (!file) throw std::runtime_error("cannot write the fixture " + path.string());
}

MediaFolder::MediaFolder() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "audio-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so afterwards pattern holds the real folder
  // name.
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
  // A fixed formula gives the same bytes on every run: 13, then 151, and so on. The remainder
  // stays below 251, so no byte is 0xFF, the value an MP3 frame header starts with.
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 251));
  WriteBytes(folder_ / "garbage.mp3", garbage);
  std::filesystem::copy_file(folder_ / "tone.wav", folder_ / "wave-inside.mp3");
  std::ifstream tone(folder_ / "tone.wav", std::ios::binary);
  // A WAV header takes at least 44 bytes, so 20 bytes end inside it, before any sound data.
  std::string head(20, '\0');
  tone.read(head.data(), static_cast<std::streamsize>(head.size()));
  WriteBytes(folder_ / "truncated.wav", head);
  std::ifstream music(folder_ / "music.mp3", std::ios::binary);
  std::string firstThird(static_cast<std::size_t>(std::filesystem::file_size(folder_ / "music.mp3") / 3), '\0');
  music.read(firstThird.data(), static_cast<std::streamsize>(firstThird.size()));
  WriteBytes(folder_ / "truncated.mp3", firstThird);
  std::filesystem::create_directory(folder_ / "folder.mp3");
  // Entering the folder comes last, so an exception in an earlier step leaves the working
  // directory as it was.
  std::filesystem::current_path(folder_);
}

MediaFolder::~MediaFolder() {
  // The error_code overloads keep file system errors from throwing out of the destructor, which
  // would end the program.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(folder_, ignored);
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tested before the clock, so even a zero timeout checks it once. A wait can
  // outlast its timeout by one pause and one call of done.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace audio_test
