// Writing 16-bit PCM mono WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media {

// Samples in -1..1 (clipped), written as little-endian 16-bit mono PCM. Throws std::runtime_error
// naming the path when the file cannot be written.
void WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

// The bytes of such a file, for writers that need them in memory.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace media
