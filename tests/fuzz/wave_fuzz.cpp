// Fuzz target: any bytes as an effect's WAV file, read whole as the effects read it: judged by its
// header, decoded by SDL, converted to the output's format. Nothing read is longer than the limit.
#include <cstdint>
#include <memory>

#include "audio/effect_limits.h"
#include "audio/output.h"
#include "audio/wave_sound.h"
#include "fuzz_check.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  files::Descriptor file = MemoryFile(data, size);
  if (file.get() < 0) return 0;
  const bool plausible = audio::IsPlausibleWave(file, static_cast<std::int64_t>(size));
  const std::shared_ptr<const audio::Sound> sound = audio::ReadWave(file, static_cast<std::int64_t>(size));
  if (sound == nullptr) return 0;
  FUZZ_CHECK(plausible);
  FUZZ_CHECK(!sound->empty() && sound->size() % audio::kOutputChannels == 0);
  // A little over the limit: the conversion's rounding, never a sound that was judged too long.
  const auto limitSamples =
      static_cast<std::size_t>(audio::kMaxEffectSeconds * audio::kOutputRate * audio::kOutputChannels) + 4096;
  FUZZ_CHECK(sound->size() <= limitSamples);
  return 0;
}
