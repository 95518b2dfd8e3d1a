// Which headers make a plausible sound effect: the bounds on size, rate and length, and the chunk walk.
#include "audio/effect_limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/audio_fixtures.h"

namespace {

using audio::JudgeEffect;
using audio::kMaxEffectFileBytes;
using test_support::WavHeader;

// The file as a test gives it: its first bytes and its size on disk.
struct Case {
  const char* what;
  std::string head;
  std::int64_t fileSize;
  bool plausible;
};

std::int64_t SizeWithData(const std::string& header, std::int64_t dataBytes) {
  return static_cast<std::int64_t>(header.size()) + dataBytes;
}

TEST(EffectLimitsTest, BoundsOnRateLengthAndSizeAndTheShapeOfTheHeader) {
  const std::string beep = WavHeader(22050, 1, 16, 2646);
  const std::string list = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
  const std::string listed = WavHeader(22050, 1, 16, 2646, list);
  const std::string thirtySeconds = WavHeader(8000, 1, 8, 240'000);
  const std::string overThirty = WavHeader(8000, 1, 8, 240'008);
  const std::string streamed = WavHeader(44100, 2, 16, 0xffffffffu);
  const std::string noFormat = std::string("RIFF\x10\0\0\0WAVE", 12) + "data" + std::string(4, '\0');
  // SDL decodes with the first format chunk and ignores any other: a second one claiming a high
  // rate must not make eight minutes at 4,000 Hz look like a short sound, nor a low one make a
  // short sound look long.
  const std::string lowFormat = WavHeader(4000, 1, 8, 0).substr(12, 24);
  const std::string highFormat = WavHeader(192000, 1, 8, 0).substr(12, 24);
  const std::string lowThenHigh = WavHeader(4000, 1, 8, 2'000'000).insert(36, highFormat);
  const std::string highThenLow = WavHeader(192000, 1, 8, 2'000'000).insert(36, lowFormat);
  // SDL reads the whole format chunk into memory, whatever size it declares.
  std::string hugeFormat = beep;
  hugeFormat.replace(16, 4, std::string("\xf0\xff\xff\x7f", 4));
  const Case cases[] = {
      {"a short beep", beep, SizeWithData(beep, 2646), true},
      {"an odd-sized chunk before the format, padded", listed, SizeWithData(listed, 2646), true},
      {"30 s at 8 kHz, 8-bit mono", thirtySeconds, SizeWithData(thirtySeconds, 240'000), true},
      {"just over 30 s", overThirty, SizeWithData(overThirty, 240'008), false},
      {"a streamed length, counted from the file", streamed, SizeWithData(streamed, 176'400), true},
      {"the lowest rate", WavHeader(4000, 1, 16, 100), 144, true},
      {"below the lowest rate", WavHeader(3999, 1, 16, 100), 144, false},
      {"1 Hz", WavHeader(1, 1, 16, 100), 144, false},
      {"the highest rate", WavHeader(192000, 2, 24, 600), 644, true},
      {"above the highest rate", WavHeader(192001, 2, 24, 600), 644, false},
      {"no channels", WavHeader(22050, 0, 16, 100), 144, false},
      {"no bits", WavHeader(22050, 1, 0, 100), 144, false},
      {"a file over the size limit", beep, kMaxEffectFileBytes + 1, false},
      {"an empty file", "", 0, false},
      {"not RIFF", "RIFX" + beep.substr(4), SizeWithData(beep, 2646), false},
      {"RIFF but not WAVE", beep.substr(0, 8) + "AVI " + beep.substr(12), SizeWithData(beep, 2646), false},
      {"data before any format", noFormat, 20, false},
      {"the header cut short", beep.substr(0, 30), 30, false},
      {"a second format chunk at a higher rate", lowThenHigh, SizeWithData(lowThenHigh, 2'000'000), false},
      {"a second format chunk at a lower rate", highThenLow, SizeWithData(highThenLow, 2'000'000), true},
      {"a format chunk past the header", hugeFormat, SizeWithData(beep, 2646), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(JudgeEffect(c.head, c.fileSize).has_value(), c.plausible);
  }
}

// What is handed to SDL says where the data's size is written and how much is really there.
TEST(EffectLimitsTest, TheDataIsCountedFromWhatTheFileHolds) {
  const std::string listed = WavHeader(22050, 1, 16, 2646, "LIST" + std::string("\x02\0\0\0ab", 6));
  const std::string streamed = WavHeader(44100, 2, 16, 0xffffffffu);
  struct Row {
    const char* what;
    std::string head;
    std::int64_t fileSize;
    std::size_t sizeAt;
    std::uint32_t bytes;
  };
  const Row rows[] = {
      {"as declared", listed, SizeWithData(listed, 2646), listed.size() - 4, 2646},
      {"a size that lies, 0xFFFFFFFF", streamed, SizeWithData(streamed, 1000), streamed.size() - 4, 1000},
      {"a file cut short", listed, SizeWithData(listed, 100), listed.size() - 4, 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::optional<audio::EffectData> data = JudgeEffect(row.head, row.fileSize);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->sizeAt, row.sizeAt);
    EXPECT_EQ(data->bytes, row.bytes);
  }
}

}  // namespace
