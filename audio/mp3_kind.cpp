// MPEG audio frame headers and ID3v2 tags, read far enough to know where the first frames lie.
#include "audio/mp3_kind.h"

#include <optional>

namespace audio {
namespace {

constexpr std::size_t kTagHeaderBytes = 10;
constexpr std::size_t kFrameHeaderBytes = 4;
// A piece with more tags than this before its sound is no piece the game was given.
constexpr int kMaxTags = 8;

struct FrameHeader {
  int version = 0;  // bits as written: 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
  int layer = 0;    // bits as written: 1 layer III, 2 layer II, 3 layer I
  int sampleRate = 0;
  std::uint64_t bytes = 0;
};

unsigned Byte(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Bit rates in kbit/s by index 1..14, for MPEG 1 layers I, II, III and MPEG 2/2.5 layers I and II/III.
constexpr int kBitRates[5][14] = {
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};

// A header of computable length: free-format and reserved values are refused.
std::optional<FrameHeader> ParseFrameHeader(const std::string& bytes) {
  if (bytes.size() < kFrameHeaderBytes || Byte(bytes, 0) != 0xFF || (Byte(bytes, 1) & 0xE0) != 0xE0)
    return std::nullopt;
  FrameHeader header;
  header.version = static_cast<int>((Byte(bytes, 1) >> 3) & 3);
  header.layer = static_cast<int>((Byte(bytes, 1) >> 1) & 3);
  const unsigned bitRateIndex = Byte(bytes, 2) >> 4;
  const unsigned rateIndex = (Byte(bytes, 2) >> 2) & 3;
  const unsigned padding = (Byte(bytes, 2) >> 1) & 1;
  if (header.version == 1 || header.layer == 0 || bitRateIndex == 0 || bitRateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  const bool mpeg1 = header.version == 3;
  const int table = mpeg1 ? 3 - header.layer : (header.layer == 3 ? 3 : 4);
  const std::uint64_t bitRate = static_cast<std::uint64_t>(kBitRates[table][bitRateIndex - 1]) * 1000;
  header.sampleRate = kSampleRates[rateIndex] >> (mpeg1 ? 0 : header.version == 2 ? 1 : 2);
  const auto rate = static_cast<std::uint64_t>(header.sampleRate);
  if (header.layer == 3) {
    header.bytes = (12 * bitRate / rate + padding) * 4;
  } else {
    const std::uint64_t perSlot = header.layer == 1 && !mpeg1 ? 72 : 144;
    header.bytes = perSlot * bitRate / rate + padding;
  }
  return header;
}

// Where the sound starts: past the ID3v2 tags at the beginning, if any.
std::optional<std::uint64_t> SoundStart(const ReadAt& read) {
  std::uint64_t at = 0;
  for (int tag = 0; tag <= kMaxTags; ++tag) {
    const std::string header = read(at, kTagHeaderBytes);
    if (header.size() < kTagHeaderBytes || header.compare(0, 3, "ID3") != 0) return at;
    std::uint64_t size = 0;
    for (std::size_t i = 6; i < kTagHeaderBytes; ++i) {
      if ((Byte(header, i) & 0x80) != 0) return std::nullopt;  // tag sizes keep the top bit clear
      size = (size << 7) | Byte(header, i);
    }
    const bool footer = (Byte(header, 5) & 0x10) != 0;
    at += kTagHeaderBytes + size + (footer ? kTagHeaderBytes : 0);
  }
  return std::nullopt;
}

}  // namespace

bool IsMp3(const ReadAt& read) {
  const std::optional<std::uint64_t> start = SoundStart(read);
  if (!start) return false;
  const std::optional<FrameHeader> first = ParseFrameHeader(read(*start, kFrameHeaderBytes));
  if (!first) return false;
  const std::string after = read(*start + first->bytes, kFrameHeaderBytes);
  if (after.empty()) return true;  // a piece of one frame
  const std::optional<FrameHeader> second = ParseFrameHeader(after);
  return second && second->version == first->version && second->layer == first->layer &&
         second->sampleRate == first->sampleRate;
}

}  // namespace audio
