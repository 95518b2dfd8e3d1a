// RIFF/WAVE with one "fmt " and one "data" chunk, 16-bit PCM mono.
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace media {
namespace {

// Builds the whole file in memory, a 44-byte header followed by the samples, and then writes it
// out in one go. Numbers are split into bytes by shifting, lowest byte first, so the result does
// not depend on the byte order of the machine.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

// Low half first: 0x12345678 becomes 78 56 34 12.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFFu);
  PutU16(out, value >> 16);
}

// Byte by byte: GCC 12 at -O2 misreads a ranged insert from a string literal as an overflow.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  // Stops before the fifth element, the literal's terminating zero.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  const auto dataBytes = static_cast<std::uint32_t>(samples.size()) * kBytesPerSample;
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: the 44 header bytes less the first 8, plus the data. 1323
  // samples give 2646 data bytes and 2682 here.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, rate);
  PutU32(out, rate * kBytesPerSample);
  PutU16(out, kBytesPerSample);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float sample : samples) {
    // Must precede the conversion: 1.2 would become 39320, which does not fit 16 bits.
    const float clipped = std::clamp(sample, -1.0f, 1.0f);
    const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
    PutU16(out, static_cast<std::uint16_t>(value));
  }
  return out;
}

void WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  const std::vector<std::uint8_t> bytes = EncodeWav(samples, sampleRate);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Checked after closing because buffered bytes may only reach the disk then; a failed open or
  // write also shows here.
  if (!file) throw std::runtime_error("Cannot write " + path);
}

}  // namespace media
