// Effects on mixer channel 0: each new request halts the one sounding and frees its samples.
#include "sound_effects.h"

#include <SDL_mixer.h>

#include <exception>

#include "audio_device.h"

namespace audio {
namespace {

constexpr int kEffectChannel = 0;

}  // namespace

SoundEffects::~SoundEffects() { Release(); }

void SoundEffects::Release() noexcept {
  if (chunk_ == nullptr) return;
  Mix_HaltChannel(kEffectChannel);
  Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

void SoundEffects::PlayEffect(const std::string& fileName, bool soundOn) {
  if (!soundOn) return;
  ++requestCount_;
  // The new request cuts the old effect even when its own file cannot be played.
  Release();
  try {
    EnsureAudioDevice();
  } catch (const std::exception&) {
    return;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(fileName.c_str());
  if (chunk == nullptr) return;
  if (Mix_PlayChannel(kEffectChannel, chunk, 0) < 0) {
    Mix_FreeChunk(chunk);
    return;
  }
  chunk_ = chunk;
  ++startedCount_;
  lastStarted_ = fileName;
}

std::string SoundEffects::NowPlaying() const {
  if (chunk_ == nullptr || Mix_Playing(kEffectChannel) == 0) return {};
  return lastStarted_;
}

}  // namespace audio
