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
};

}  // namespace audio
