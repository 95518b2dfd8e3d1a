// Opens SDL's audio subsystem and one output device once, with the silent "dummy" driver as
// fallback; the device's callback mixes the game's music and effect.
#include "audio/audio_device.h"

#include <atomic>
#include <stdexcept>
#include <thread>

#include "audio/mixer.h"
#include "audio/output.h"
#include "audio/sdl_library.h"

namespace audio {
namespace {

// About 23 ms at the output's rate: an effect starts that soon after its request.
constexpr int kBlockFrames = 1024;

// Never destroyed: the device's thread may still call into it while the process exits.
Mixer& TheMixer() {
  static Mixer* const mixer = new Mixer;
  return *mixer;
}

void MixInto(void* mixer, Uint8* stream, int bytes) {
  const auto frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * kOutputChannels);
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

SDL_AudioDeviceID device = 0;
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
  SDL_AudioSpec wanted{};
  wanted.freq = kOutputRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = kBlockFrames;
  wanted.callback = MixInto;
  wanted.userdata = &TheMixer();
  // No change allowed: SDL converts to whatever the device really takes, so the mixer always
  // works in the one format its sounds were converted to.
  device = Sdl().SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Sdl().SDL_PauseAudioDevice(device, 0);
  return true;
}

bool OpenDevice() {
  // SDL would otherwise turn Ctrl+C and SIGTERM into quit events that nobody here reads, and the
  // game could no longer be ended by a signal.
  Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!TryOpen(nullptr) && !TryOpen("dummy")) return false;
  const char* name = Sdl().SDL_GetCurrentAudioDriver();
  driverName = name != nullptr ? name : "";
  return true;
}

class SdlOutput final : public Output {
 public:
  bool Opening() const override { return AudioDeviceOpening(); }
  void Open() override { EnsureAudioDevice(); }
  void StartEffect(std::shared_ptr<const Sound> sound) override { TheMixer().StartEffect(std::move(sound)); }
  void CutEffect() override { TheMixer().CutEffect(); }
  bool EffectSounding() const override { return TheMixer().EffectSounding(); }
  void PlayMusic(std::shared_ptr<MusicSource> piece, bool fromStart) override {
    TheMixer().PlayMusic(std::move(piece), fromStart);
  }
  void PauseMusic() override { TheMixer().PauseMusic(); }
  void RemoveMusic(const MusicSource* piece) override { TheMixer().RemoveMusic(piece); }
  bool MusicSounding() const override { return TheMixer().MusicSounding(); }
  std::int64_t MusicFrames() const override { return TheMixer().MusicFrames(); }
};

}  // namespace

Output& SystemOutput() {
  // Never destroyed, like the mixer: a player may outlive the statics of this file.
  static SdlOutput* const output = new SdlOutput;
  return *output;
}

std::runtime_error MediaError() {
  const char* error = Sdl().SDL_GetError();
  return std::runtime_error(error != nullptr && *error != '\0' ? error : "Unknown error code");
}

void OpenAudioDeviceInBackground() {
  // A worker that exists owns the device until it is joined: ask about it first.
  if (background.worker.joinable() || device != 0) return;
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
  if (device != 0) return;
  if (!OpenDevice()) throw MediaError();
}

std::string AudioDriverName() { return driverName; }

void ShutdownAudioDevice() noexcept {
  background.Finish();
  if (device == 0) return;
  Sdl().SDL_CloseAudioDevice(device);
  Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  Sdl().SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  TheMixer().Clear();
  device = 0;
  driverName.clear();
}

}  // namespace audio
