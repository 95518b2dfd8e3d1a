// Short sound effects (a beep per step, a zap per removed ball) on the output's one effect channel.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "audio/output.h"
#include "files/file_identity.h"

namespace audio {

// One effect sounds at a time: a new one cuts the one playing. A missing, unreadable or implausible
// effect file (see effect_limits.h) is silent and never an error. Each file is read and converted
// once, and again only when it changes, so a step of a walk never waits for the disk or a decoder.
class SoundEffects {
 public:
  // Plays on the process's sound output, or on `output` (which must outlive the effects).
  SoundEffects();
  explicit SoundEffects(Output& output);
  ~SoundEffects();
  SoundEffects(const SoundEffects&) = delete;
  SoundEffects& operator=(const SoundEffects&) = delete;

  // Asynchronous: starts the named sound (a file in the working directory) and returns at once.
  // With soundOn false it does nothing at all; while the output is still opening it is silent.
  void PlayEffect(const std::string& fileName, bool soundOn);

  // Kept only for callers outside the audio code that still count what was asked and started;
  // tests here watch the output instead.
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
    std::shared_ptr<const Sound> sound;
  };

  // The samples for the file as it is now, loading it when it is new or has changed.
  std::shared_ptr<const Sound> Samples(const std::string& fileName);
  Loaded Load(const std::string& fileName, const files::FileIdentity& seen);
  void Halt() noexcept;

  Output& output_;
  std::map<std::string, Loaded> loaded_;
  bool sounding_ = false;
  int requestCount_ = 0;
  int startedCount_ = 0;
  int loadCount_ = 0;
  std::string lastStarted_;
};

}  // namespace audio
