// Effects on mixer channel 0: each new request halts the one sounding; samples are kept per file version.
#include "audio/sound_effects.h"

#include <exception>
#include <string_view>
#include <utility>

#include "audio/audio_device.h"
#include "audio/effect_limits.h"
#include "audio/sdl_library.h"
#include "audio/sdl_stream.h"
#include "files/regular_file.h"

namespace audio {
namespace {

constexpr int kEffectChannel = 0;

}  // namespace

SoundEffects::~SoundEffects() {
  Halt();
  for (auto& [name, effect] : loaded_) {
    if (effect.chunk != nullptr) Sdl().Mix_FreeChunk(effect.chunk);
  }
}

void SoundEffects::Halt() noexcept {
  if (sounding_) Sdl().Mix_HaltChannel(kEffectChannel);
  sounding_ = false;
}

void SoundEffects::Forget(const std::string& fileName) noexcept {
  const auto found = loaded_.find(fileName);
  if (found == loaded_.end()) return;
  if (found->second.chunk != nullptr) Sdl().Mix_FreeChunk(found->second.chunk);
  loaded_.erase(found);
}

SoundEffects::Loaded SoundEffects::Load(const std::string& fileName, const files::FileIdentity& seen) {
  ++loadCount_;
  Loaded effect{seen, nullptr};
  // Too big to be a short sound: refused without reading a byte.
  if (seen.size > kMaxEffectFileBytes) return effect;
  files::OpenResult file = files::OpenRegularFile(fileName);
  const files::FileIdentity opened = files::IdentityOf(file.info);
  SDL_RWops* source = SdlStream(std::move(file));
  if (source == nullptr) return effect;
  effect.identity = opened;
  std::string head(kEffectHeadBytes, '\0');
  head.resize(Sdl().SDL_RWread(source, head.data(), 1, head.size()));
  if (!IsPlausibleEffect(head, effect.identity.size) || Sdl().SDL_RWseek(source, 0, RW_SEEK_SET) != 0) {
    Sdl().SDL_RWclose(source);
    return effect;
  }
  effect.chunk = Sdl().Mix_LoadWAV_RW(source, 1);
  return effect;
}

Mix_Chunk* SoundEffects::Samples(const std::string& fileName) {
  const std::optional<files::FileIdentity> now = files::RegularFileIdentity(fileName);
  if (!now) {
    Forget(fileName);
    return nullptr;
  }
  const auto found = loaded_.find(fileName);
  if (found != loaded_.end() && found->second.identity == *now) return found->second.chunk;
  Forget(fileName);
  const Loaded effect = Load(fileName, *now);
  loaded_[fileName] = effect;
  return effect.chunk;
}

void SoundEffects::PlayEffect(const std::string& fileName, bool soundOn) {
  if (!soundOn) return;
  ++requestCount_;
  // The new request cuts the old effect even when its own file cannot be played.
  Halt();
  // A step of a walk never waits for the output: an effect while it is still opening is silent.
  if (AudioDeviceOpening()) return;
  try {
    EnsureAudioDevice();
  } catch (const std::exception&) {
    return;
  }
  Mix_Chunk* chunk = Samples(fileName);
  if (chunk == nullptr) return;
  if (Sdl().Mix_PlayChannelTimed(kEffectChannel, chunk, 0, -1) < 0) return;
  sounding_ = true;
  ++startedCount_;
  lastStarted_ = fileName;
}

std::string SoundEffects::NowPlaying() const {
  if (!sounding_ || Sdl().Mix_Playing(kEffectChannel) == 0) return {};
  return lastStarted_;
}

}  // namespace audio
