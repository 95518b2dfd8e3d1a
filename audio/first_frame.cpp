// MPEG audio and ADTS frame headers, read far enough to know a frame's stream and length.
#include "audio/first_frame.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace audio {
namespace {

constexpr std::size_t kMpegHeaderBytes = 4;
constexpr std::size_t kAdtsHeaderBytes = 7;
// How far a free-format frame's end is looked for: 640 kbit/s, the highest rate encoders write in
// free format, at MPEG 2.5's 8,000 Hz.
constexpr std::size_t kLongestFreeFrame = 72 * 640'000 / 8'000;

struct Header {
  FrameKind kind;
  // The bits that stay the same in every frame of one stream.
  std::uint32_t stream;
  // Bytes from this header to the next; 0 in free format, where the header does not say.
  std::size_t length;
};

std::uint32_t Bits(std::string_view bytes, std::size_t at) {
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < 4; ++i) word = (word << 8) | static_cast<unsigned char>(bytes[at + i]);
  return word;
}

// Kilobits a second by bit rate index 1 to 14: MPEG 1 layers I, II, III, then MPEG 2 and 2.5
// layer I, and their layers II and III.
constexpr std::array<std::array<int, 14>, 5> kBitRates = {{
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
}};
// By sample rate index, for MPEG 1; MPEG 2 halves them, MPEG 2.5 quarters them.
constexpr std::array<int, 3> kSampleRates = {44100, 48000, 32000};

std::optional<Header> MpegHeader(std::uint32_t word) {
  if ((word >> 21) != 0x7ff) return std::nullopt;
  const unsigned version = (word >> 19) & 3u;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
  const unsigned layerBits = (word >> 17) & 3u;
  const unsigned bitRate = (word >> 12) & 15u;
  const unsigned sampleRate = (word >> 10) & 3u;
  if (version == 1 || layerBits == 0 || bitRate == 15 || sampleRate == 3) return std::nullopt;
  const int layer = 4 - static_cast<int>(layerBits);
  const FrameKind kind = layer == 1 ? FrameKind::LayerI : layer == 2 ? FrameKind::LayerII : FrameKind::LayerIII;
  Header header{kind, word & 0xfffe0c00u, 0};
  if (bitRate == 0) {
    header.stream |= word & 0x000000c0u;  // a free-format stream keeps its channel mode too
    return header;
  }
  const bool mpeg1 = version == 3;
  const std::size_t row = mpeg1 ? static_cast<std::size_t>(layer - 1) : (layer == 1 ? 3 : 4);
  const long bitsPerSecond = kBitRates[row][bitRate - 1] * 1000L;
  const long rate = kSampleRates[sampleRate] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  const long padding = (word >> 9) & 1u;
  long bytes = 0;
  if (layer == 1) {
    bytes = (12 * bitsPerSecond / rate + padding) * 4;
  } else {
    bytes = ((layer == 3 && !mpeg1) ? 72 : 144) * bitsPerSecond / rate + padding;
  }
  header.length = static_cast<std::size_t>(bytes);
  return header;
}

// ADTS: twelve sync bits, then the version bit and the layer bits 00 that no MPEG frame has.
std::optional<Header> AdtsHeader(std::string_view bytes, std::size_t at) {
  if (bytes.size() - at < kAdtsHeaderBytes) return std::nullopt;
  const std::uint32_t word = Bits(bytes, at);
  if ((word & 0xfff60000u) != 0xfff00000u) return std::nullopt;
  const unsigned sampleRate = (word >> 10) & 15u;
  if (sampleRate > 12) return std::nullopt;
  const std::size_t length = ((word & 3u) << 11) |
                             (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 4])) << 3) |
                             (static_cast<unsigned char>(bytes[at + 5]) >> 5);
  if (length < kAdtsHeaderBytes) return std::nullopt;
  return Header{FrameKind::Adts, word & 0xfff83c00u, length};
}

std::optional<Header> HeaderAt(std::string_view bytes, std::size_t at) {
  if (bytes.size() - at < kMpegHeaderBytes) return std::nullopt;
  if (std::optional<Header> mpeg = MpegHeader(Bits(bytes, at))) return mpeg;
  return AdtsHeader(bytes, at);
}

// Free format or not is part of the stream too.
bool SameStream(std::string_view bytes, std::size_t next, const Header& header) {
  const std::optional<Header> following = HeaderAt(bytes, next);
  return following && following->kind == header.kind && following->stream == header.stream &&
         (following->length == 0) == (header.length == 0);
}

// In free format the next header of the stream gives the frame's length, and the frame after it
// must have that length too, give or take the padding slot (four bytes in layer I, one in the
// others), or end the file.
bool IsFreeFormatFrame(std::string_view bytes, std::size_t at, const Header& header, bool wholeRest) {
  const std::size_t slot = header.kind == FrameKind::LayerI ? 4 : 1;
  const std::size_t last = std::min(bytes.size(), at + kLongestFreeFrame + kMpegHeaderBytes);
  for (std::size_t next = at + kMpegHeaderBytes; next + kMpegHeaderBytes <= last; ++next) {
    if (static_cast<unsigned char>(bytes[next]) != 0xff || !SameStream(bytes, next, header)) continue;
    const std::size_t length = next - at;
    for (std::size_t after = next + length - slot; after <= next + length + slot; after += slot) {
      if ((after == bytes.size() && wholeRest) || (after < bytes.size() && SameStream(bytes, after, header)))
        return true;
    }
    return false;
  }
  return false;
}

bool IsFrame(std::string_view bytes, std::size_t at, const Header& header, bool wholeRest) {
  if (header.length == 0) return IsFreeFormatFrame(bytes, at, header, wholeRest);
  const std::size_t next = at + header.length;
  if (next == bytes.size()) return wholeRest;
  return next < bytes.size() && SameStream(bytes, next, header);
}

}  // namespace

FrameKind FirstFrameKind(std::string_view bytes, bool wholeRest, std::size_t searched) {
  for (std::size_t at = 0; at < searched && at < bytes.size(); ++at) {
    if (static_cast<unsigned char>(bytes[at]) != 0xff) continue;
    const std::optional<Header> header = HeaderAt(bytes, at);
    if (header && IsFrame(bytes, at, *header, wholeRest)) return header->kind;
  }
  return FrameKind::None;
}

}  // namespace audio
