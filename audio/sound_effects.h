// Short sound effects (a beep per step, a zap per removed ball) on one mixer channel.
#pragma once

#include <map>
#include <string>

#include "files/file_identity.h"

struct Mix_Chunk;

namespace audio {

// One effect sounds at a time: a new one cuts the one playing. A missing, unreadable or implausible
// effect file (see effect_limits.h) is silent and never an error. Each file is read and converted
// once, and again only when it changes, so a step of a walk never waits for the disk or a decoder.
// The counters let a test observe what was asked and started.
class SoundEffects {
 public:
  SoundEffects() = default;
  ~SoundEffects();
  SoundEffects(const SoundEffects&) = delete;
  SoundEffects& operator=(const SoundEffects&) = delete;

  // Asynchronous: starts the named sound (a file in the working directory) and returns at once.
  // With soundOn false it does nothing at all; while the output is still opening it is silent.
  void PlayEffect(const std::string& fileName, bool soundOn);

  // Calls made with sound on, whether or not their file could be played.
  int RequestCount() const { return requestCount_; }
  // Effects that really started on the channel.
  int StartedCount() const { return startedCount_; }
  const std::string& LastStarted() const { return lastStarted_; }
  // Name of the effect sounding right now; empty when the channel is silent.
  std::string NowPlaying() const;
  // Times an effect file was read from disk and converted (a file refused unread counts too).
  int LoadCount() const { return loadCount_; }

 private:
  // One version of an effect file and its samples; no samples when it is to stay silent.
  struct Loaded {
    files::FileIdentity identity;
    Mix_Chunk* chunk = nullptr;
  };

  // The samples for the file as it is now, loading it when it is new or has changed.
  Mix_Chunk* Samples(const std::string& fileName);
  Loaded Load(const std::string& fileName, const files::FileIdentity& seen);
  void Forget(const std::string& fileName) noexcept;
  void Halt() noexcept;

  std::map<std::string, Loaded> loaded_;
  bool sounding_ = false;
  int requestCount_ = 0;
  int startedCount_ = 0;
  int loadCount_ = 0;
  std::string lastStarted_;
};

}  // namespace audio
