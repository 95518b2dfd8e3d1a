// Opens SDL's audio subsystem and SDL_mixer's output once, with the silent "dummy" driver as fallback.
#include "audio/audio_device.h"

#include <atomic>
#include <stdexcept>
#include <thread>

#include "audio/sdl_library.h"

namespace audio {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
// Effects own mixer channel 0; music has its own stream and needs none.
constexpr int kMixerChannels = 1;

bool deviceOpen = false;
std::string driverName;

// The background open; joined before anything else touches the output.
struct BackgroundOpen {
  std::thread worker;
  std::atomic<bool> working{false};
  ~BackgroundOpen() { Finish(); }
  void Finish() {
    if (worker.joinable()) worker.join();
  }
};
BackgroundOpen background;

bool TryOpen(const char* driver) {
  // Override: a driver named in the environment would otherwise win over the fallback.
  if (driver != nullptr) Sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Sdl().Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool OpenDevice();

}  // namespace

std::runtime_error MediaError() {
  const char* error = Sdl().SDL_GetError();
  return std::runtime_error(error != nullptr && *error != '\0' ? error : "Unknown error code");
}

namespace {

bool OpenDevice() {
  // SDL would otherwise turn Ctrl+C and SIGTERM into quit events that nobody here reads, and the
  // game could no longer be ended by a signal.
  Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // MP3 needs its decoder loaded; WAV is built in. A missing decoder shows later as the open's error.
  Sdl().Mix_Init(MIX_INIT_MP3);
  if (!TryOpen(nullptr) && !TryOpen("dummy")) return false;
  Sdl().Mix_AllocateChannels(kMixerChannels);
  const char* name = Sdl().SDL_GetCurrentAudioDriver();
  driverName = name != nullptr ? name : "";
  deviceOpen = true;
  return true;
}

}  // namespace

void OpenAudioDeviceInBackground() {
  // A worker that exists owns deviceOpen until it is joined: ask about it first.
  if (background.worker.joinable() || deviceOpen) return;
  // A failure here is not reported: SDL keeps its error text per thread, so the caller's own
  // retry in EnsureAudioDevice() is what tells it.
  background.working = true;
  background.worker = std::thread([] {
    try {
      OpenDevice();
    } catch (...) {
      // The library itself could not be loaded: the caller's retry reports it.
    }
    background.working = false;
  });
}

bool AudioDeviceOpening() { return background.working; }

void EnsureAudioDevice() {
  background.Finish();
  if (deviceOpen) return;
  if (!OpenDevice()) throw MediaError();
}

std::string AudioDriverName() { return driverName; }

void ShutdownAudioDevice() noexcept {
  background.Finish();
  if (!deviceOpen) return;
  Sdl().Mix_CloseAudio();
  Sdl().Mix_Quit();
  Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  Sdl().SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  deviceOpen = false;
  driverName.clear();
}

}  // namespace audio
