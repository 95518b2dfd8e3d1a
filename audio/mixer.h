// The mixing of the one music stream and the one effect channel into the output's frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "audio/output.h"

namespace audio {

// Called from the output's thread (Mix) and from the game's (everything else); each call holds
// the lock, so the music is never changed or rewound halfway through a block.
class Mixer {
 public:
  // Fills `frames` frames: the music, if it plays, and the effect on top, clipped to 16 bits.
  void Mix(std::int16_t* out, std::size_t frames);

  void StartEffect(std::shared_ptr<const Sound> sound);
  void CutEffect();
  bool EffectSounding() const;

  void PlayMusic(std::shared_ptr<MusicSource> piece, bool fromStart);
  void PauseMusic();
  void RemoveMusic(const MusicSource* piece);
  bool MusicSounding() const;
  std::int64_t MusicFrames() const;

  // Forgets the music and the effect, as an output that closes.
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const Sound> effect_;
  std::size_t effectAt_ = 0;  // in samples, not frames
  std::shared_ptr<MusicSource> music_;
  bool musicPaused_ = false;
  bool musicEnded_ = false;
  std::int64_t musicFrames_ = 0;
};

}  // namespace audio
