// Short sound effects (a beep per step, a zap per removed ball) on one mixer channel.
#pragma once

#include <string>

struct Mix_Chunk;

namespace audio {

// One effect sounds at a time: a new one cuts the one playing. A missing or unreadable effect file
// is silent and never an error. The counters let a test observe what was asked and started.
class SoundEffects {
 public:
  SoundEffects() = default;
  ~SoundEffects();
  SoundEffects(const SoundEffects&) = delete;
  SoundEffects& operator=(const SoundEffects&) = delete;

  // Asynchronous: starts the named sound (a file in the working directory) and returns at once.
  // With soundOn false it does nothing at all.
  void PlayEffect(const std::string& fileName, bool soundOn);

  // Calls made with sound on, whether or not their file could be played.
  int RequestCount() const { return requestCount_; }
  // Effects that really started on the channel.
  int StartedCount() const { return startedCount_; }
  const std::string& LastStarted() const { return lastStarted_; }
  // Name of the effect sounding right now; empty when the channel is silent.
  std::string NowPlaying() const;

 private:
  void Release() noexcept;

  Mix_Chunk* chunk_ = nullptr;
  int requestCount_ = 0;
  int startedCount_ = 0;
  std::string lastStarted_;
};

}  // namespace audio
