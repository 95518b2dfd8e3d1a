// Reading a RIFF WAVE header far enough to bound the sound it holds.
#include "audio/effect_limits.h"

#include <algorithm>

namespace audio {
namespace {

std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

std::uint16_t Le16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

struct Format {
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t bitsPerSample = 0;
};

bool FormatWithinBounds(const Format& format) {
  return format.channels >= 1 && format.channels <= 8 && format.bitsPerSample >= 1 && format.bitsPerSample <= 64 &&
         format.rate >= kMinEffectRate && format.rate <= kMaxEffectRate;
}

}  // namespace

bool IsPlausibleEffect(std::string_view head, std::int64_t fileSize) {
  if (fileSize <= 0 || fileSize > kMaxEffectFileBytes) return false;
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return false;
  Format format;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= head.size()) {
    const std::string_view id = head.substr(at, 4);
    const std::uint32_t size = Le32(head, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > head.size()) return false;
      format.channels = Le16(head, body + 2);
      format.rate = Le32(head, body + 4);
      format.bitsPerSample = Le16(head, body + 14);
      if (!FormatWithinBounds(format)) return false;
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return false;
      // A length past the end of the file (streams write 0xFFFFFFFF) counts what is really there.
      const auto available =
          static_cast<std::uint64_t>(fileSize) - std::min<std::uint64_t>(body, static_cast<std::uint64_t>(fileSize));
      const std::uint64_t dataBytes = std::min<std::uint64_t>(size, available);
      // Compressed data (ADPCM's 4 bits a sample) decodes to more samples, never fewer.
      const double frames = static_cast<double>(dataBytes) * 8.0 / (format.bitsPerSample * format.channels);
      return frames / format.rate <= kMaxEffectSeconds;
    }
    // Chunks are padded to an even length.
    at = body + size + (size & 1u);
  }
  return false;
}

}  // namespace audio
