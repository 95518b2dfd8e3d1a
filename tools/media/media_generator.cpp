// Writes the game's sample media (intro.mp3, music.mp3, beep.wav, zap.wav) into a folder.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "pieces.h"
#include "wav_file.h"

extern char** environ;

namespace {

constexpr int kMusicRate = 22050;
constexpr int kEffectRate = 22050;
constexpr const char* kMp3Bitrate = "64";

// Runs lame directly (no shell), so a folder name can never become part of a command.
bool EncodeMp3(const std::string& wavPath, const std::string& mp3Path) {
  std::vector<std::string> args = {"lame", "--quiet", "-m", "m", "-b", kMp3Bitrate, "--noreplaygain", wavPath, mp3Path};
  // The pointers lead into the strings of args, which must stay alive and unchanged until the
  // spawn; the closing null marks the end of the list.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Searches PATH for lame and passes on this process's environment. The call reports failure
  // through its return value, so anything but 0 means there is no child to wait for.
  if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // A child killed by a signal counts as failed, like a non-zero exit code.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WriteMusic(const std::filesystem::path& folder, const std::string& name, const media::Track& track) {
  const std::filesystem::path wav = folder / (name + ".wav");
  const std::filesystem::path mp3 = folder / (name + ".mp3");
  media::WriteWav(wav.string(), track.Samples(), track.SampleRate());
  const bool encoded = EncodeMp3(wav.string(), mp3.string());
  // Removed before the result is checked, so the intermediate WAV goes away when the encoding
  // failed as well.
  std::filesystem::remove(wav);
  if (!encoded) throw std::runtime_error("lame could not encode " + mp3.string());
  std::printf("%s  %.2f s\n", mp3.string().c_str(), track.Seconds());
}

void WriteEffect(const std::filesystem::path& folder, const std::string& name, const media::Track& track) {
  const std::filesystem::path wav = folder / (name + ".wav");
  media::WriteWav(wav.string(), track.Samples(), track.SampleRate());
  std::printf("%s  %.3f s\n", wav.string().c_str(), track.Seconds());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The effects come first and need no encoder, so both are already in the folder if lame turns
    // out to be missing.
    WriteEffect(folder, "beep", media::Beep(kEffectRate));
    WriteEffect(folder, "zap", media::Zap(kEffectRate));
    WriteMusic(folder, "intro", media::IntroFanfare(kMusicRate));
    WriteMusic(folder, "music", media::GameMusic(kMusicRate));
  } catch (const std::exception& error) {
    // A failed encoding or folder creation arrives here as an exception and ends the run with code
    // 1.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
