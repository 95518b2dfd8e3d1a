// Effects on the output's effect channel: each new request cuts the one sounding; samples are kept
// per file version.
#include "audio/sound_effects.h"

#include <exception>
#include <utility>

#include "audio/effect_limits.h"
#include "audio/wave_sound.h"
#include "files/regular_file.h"

namespace audio {

SoundEffects::SoundEffects() : SoundEffects(SystemOutput()) {}

SoundEffects::SoundEffects(Output& output) : output_(output) {}

SoundEffects::~SoundEffects() { Halt(); }

void SoundEffects::Halt() noexcept {
  if (sounding_) output_.CutEffect();
  sounding_ = false;
}

SoundEffects::Loaded SoundEffects::Load(const std::string& fileName, const files::FileIdentity& seen) {
  Loaded effect{seen, nullptr};
  // Too big to be a short sound: refused without reading a byte.
  if (seen.size > kMaxEffectFileBytes) return effect;
  const files::OpenResult file = files::OpenRegularFile(fileName);
  if (file.status != files::ReadStatus::kRead) return effect;
  effect.identity = files::IdentityOf(file.info);
  effect.sound = ReadWave(file.file, effect.identity.size);
  return effect;
}

std::shared_ptr<const Sound> SoundEffects::Samples(const std::string& fileName) {
  const std::optional<files::FileIdentity> now = files::RegularFileIdentity(fileName);
  if (!now) {
    loaded_.erase(fileName);
    return nullptr;
  }
  const auto found = loaded_.find(fileName);
  if (found != loaded_.end() && found->second.identity == *now) return found->second.sound;
  Loaded effect = Load(fileName, *now);
  std::shared_ptr<const Sound> sound = effect.sound;
  loaded_[fileName] = std::move(effect);
  return sound;
}

void SoundEffects::PlayEffect(const std::string& fileName, bool soundOn) {
  if (!soundOn) return;
  // The new request cuts the old effect even when its own file cannot be played.
  Halt();
  // A step of a walk never waits for the output: an effect while it is still opening is silent.
  if (output_.Opening()) return;
  try {
    output_.Open();
    std::shared_ptr<const Sound> sound = Samples(fileName);
    if (sound == nullptr) return;
    output_.StartEffect(std::move(sound));
  } catch (const std::exception&) {
    return;
  }
  sounding_ = true;
}

}  // namespace audio
