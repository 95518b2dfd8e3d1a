// Reading a RIFF WAVE file whole into the output's format.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/output.h"
#include "files/descriptor.h"

namespace audio {

// The sound of the open file of `size` bytes, converted to the output's format by SDL's own
// audio stream. Nothing when the file is no plausible sound (see effect_limits.h: only a short
// RIFF WAVE sound is ever handed to the decoder) or does not decode. Never throws for the file's
// sake; throws std::runtime_error only when the audio library cannot be loaded.
std::shared_ptr<const Sound> ReadWave(const files::Descriptor& file, std::int64_t size);

// Whether the header of the open file of `size` bytes makes it a plausible sound, as ReadWave()
// judges it before decoding; uses no audio library.
bool IsPlausibleWave(const files::Descriptor& file, std::int64_t size);

}  // namespace audio
