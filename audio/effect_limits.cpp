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

std::optional<EffectData> JudgeEffect(std::string_view head, std::int64_t fileSize) {
  if (fileSize <= 0 || fileSize > kMaxEffectFileBytes) return std::nullopt;
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<Format> format;
  std::size_t at = 12;
  while (at + 8 <= head.size()) {
    const std::string_view id = head.substr(at, 4);
    const std::uint32_t size = Le32(head, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt " && !format) {
      // SDL reads the whole chunk into memory: it must lie within the head.
      if (size < 16 || size > head.size() - body) return std::nullopt;
      format = Format{Le16(head, body + 2), Le32(head, body + 4), Le16(head, body + 14)};
      if (!FormatWithinBounds(*format)) return std::nullopt;
    } else if (id == "data") {
      if (!format) return std::nullopt;
      // A length past the end of the file (streams write 0xFFFFFFFF) counts what is really there.
      const auto available =
          static_cast<std::uint64_t>(fileSize) - std::min<std::uint64_t>(body, static_cast<std::uint64_t>(fileSize));
      const auto dataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, available));
      // Compressed data (ADPCM's 4 bits a sample) decodes to more samples, never fewer.
      const double frames = static_cast<double>(dataBytes) * 8.0 / (format->bitsPerSample * format->channels);
      if (frames / format->rate > kMaxEffectSeconds) return std::nullopt;
      return EffectData{at + 4, dataBytes};
    }
    // Chunks are padded to an even length.
    at = body + size + (size & 1u);
  }
  return std::nullopt;
}

}  // namespace audio
