// Small media files made by the tests themselves, in a temporary working folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

// Lengths of the fixture pieces, in milliseconds.
inline constexpr int kPieceMs = 600;
inline constexpr int kLongEffectMs = 1500;
inline constexpr int kBeepMs = 60;
inline constexpr int kZapMs = 150;

// A fresh temporary folder that becomes the working directory for the object's lifetime, holding
// "intro.mp3" and "music.mp3" (kPieceMs each), "tone.wav" (kPieceMs), "long.wav", "beep.wav",
// "zap.wav", and the bad media: "missing.mp3" (absent), "empty.mp3", "garbage.mp3",
// "wave-inside.mp3" (WAV bytes under an MP3 name), "truncated.wav", and a folder "folder.mp3";
// also "truncated.mp3", the first third of "music.mp3", whose header still promises the whole.
class MediaFolder {
 public:
  MediaFolder();
  ~MediaFolder();
  MediaFolder(const MediaFolder&) = delete;
  MediaFolder& operator=(const MediaFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

// A sine tone at full-ish level, as 16-bit mono WAV at 22050 Hz.
void WriteToneWav(const std::filesystem::path& path, int milliseconds, double frequency);
// Runs a program of the system (an encoder: lame, sox) with `args`, the first being its name;
// throws when it cannot run or fails.
void RunTool(std::vector<std::string> args);
// The same tone encoded with lame.
void WriteToneMp3(const std::filesystem::path& path, int milliseconds, double frequency);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// The bytes of a RIFF WAVE header (PCM), with `extraChunk` (already framed) placed before "fmt ",
// announcing `dataBytes` of sound; the sound itself is not included.
std::string WavHeader(std::uint32_t rate, std::uint16_t channels, std::uint16_t bitsPerSample, std::uint32_t dataBytes,
                      const std::string& extraChunk = {});

// What can stand under a media file's name instead of a file.
enum class SpecialFile { Fifo, LinkToZero, LinkToRandom };
// Replaces `path` (whatever it was) by the special file; "FIFO" and the device names for traces.
void MakeSpecialFile(const std::filesystem::path& path, SpecialFile kind);
const char* SpecialFileName(SpecialFile kind);

// Runs `call` on a thread of its own and waits up to `limit` for it; false when it is still
// running then. A call stuck on a pipe or a device cannot be stopped, so it is left behind.
bool FinishesWithin(std::chrono::milliseconds limit, std::function<void()> call);

// Polls every 10 ms until `done` holds or the timeout passes; returns whether it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
void Sleep(std::chrono::milliseconds duration);

// The error text a call raises, or "" when it raises nothing.
template <class Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

}  // namespace test_support
