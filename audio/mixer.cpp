// Mixing the music and the effect into one block of output frames.
#include "audio/mixer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace audio {

void Mixer::Mix(std::int16_t* out, std::size_t frames) {
  const std::size_t samples = frames * kOutputChannels;
  // Silence first: the effect is added onto this block, which no music may have filled.
  std::fill(out, out + samples, std::int16_t{0});
  const std::lock_guard lock(mutex_);
  if (music_ != nullptr && !musicPaused_ && !musicEnded_) {
    const std::size_t read = std::min(music_->Read(out, frames), frames);
    musicFrames_ += static_cast<std::int64_t>(read);
    // A short read ends the piece for good, so it is not read again until PlayMusic() clears the
    // flag; the rest of the block is silenced whatever the source left there.
    if (read < frames) {
      musicEnded_ = true;
      std::fill(out + read * kOutputChannels, out + samples, std::int16_t{0});
    }
  }
  if (effect_ == nullptr) return;
  // In samples. The subtraction cannot wrap, since an effect is dropped once effectAt_ reaches its
  // size.
  const std::size_t count = std::min(samples, effect_->size() - effectAt_);
  for (std::size_t i = 0; i < count; ++i) {
    // Summed as int: 30000 + 10000 gives 40000, which is clamped to 32767 instead of wrapping to a
    // negative sample.
    const int sum = out[i] + (*effect_)[effectAt_ + i];
    out[i] = static_cast<std::int16_t>(
        std::clamp(sum, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
  }
  effectAt_ += count;
  if (effectAt_ >= effect_->size()) effect_.reset();
}

void Mixer::StartEffect(std::shared_ptr<const Sound> sound) {
  const std::lock_guard lock(mutex_);
  // An empty sound counts as none, so EffectSounding() stays false for it.
  effect_ = sound != nullptr && !sound->empty() ? std::move(sound) : nullptr;
  effectAt_ = 0;
}

void Mixer::CutEffect() {
  const std::lock_guard lock(mutex_);
  effect_.reset();
  effectAt_ = 0;
}

bool Mixer::EffectSounding() const {
  const std::lock_guard lock(mutex_);
  return effect_ != nullptr;
}

void Mixer::PlayMusic(std::shared_ptr<MusicSource> piece, bool fromStart) {
  const std::lock_guard lock(mutex_);
  // Resuming the same piece keeps its place and its frame count; a different piece is rewound even
  // without fromStart.
  if (fromStart || piece != music_) {
    piece->Rewind();
    musicFrames_ = 0;
  }
  music_ = std::move(piece);
  musicPaused_ = false;
  musicEnded_ = false;
}

void Mixer::PauseMusic() {
  const std::lock_guard lock(mutex_);
  musicPaused_ = true;
}

void Mixer::RemoveMusic(const MusicSource* piece) {
  const std::lock_guard lock(mutex_);
  // Another piece may have taken the stream since; it plays on.
  if (music_.get() != piece) return;
  music_.reset();
  musicFrames_ = 0;
}

bool Mixer::MusicSounding() const {
  const std::lock_guard lock(mutex_);
  return music_ != nullptr && !musicEnded_;
}

std::int64_t Mixer::MusicFrames() const {
  const std::lock_guard lock(mutex_);
  return musicFrames_;
}

void Mixer::Clear() {
  const std::lock_guard lock(mutex_);
  effect_.reset();
  effectAt_ = 0;
  music_.reset();
  musicFrames_ = 0;
}

}  // namespace audio
