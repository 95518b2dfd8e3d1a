// Which files count as MP3: frame headers, ID3v2 tags before them, and every other kind refused.
#include "audio/mp3_kind.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foreign_media.h"
#include "tests/support/audio_fixtures.h"

namespace {

std::string ReadWhole(const char* name) {
  std::ifstream file(name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool IsMp3Bytes(const std::string& bytes) {
  return audio::IsMp3([&bytes](std::uint64_t offset, std::size_t count) {
    return offset >= bytes.size() ? std::string() : bytes.substr(offset, count);
  });
}

// An ID3v2.4 tag of `bodyBytes` bytes (size written in the tag's seven-bit bytes).
std::string Id3Tag(std::uint32_t bodyBytes) {
  std::string tag = std::string("ID3\x04\x00\x00", 6);
  for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(static_cast<char>((bodyBytes >> shift) & 0x7f));
  return tag + std::string(bodyBytes, '\0');
}

TEST(Mp3KindTest, MpegAudioIsAcceptedAndEveryOtherKindRefused) {
  test_support::MediaFolder folder;
  const std::string mp3 = ReadWhole("music.mp3");
  const std::string wave = ReadWhole("tone.wav");
  ASSERT_GT(mp3.size(), 1000u);
  // The first frame of the fixture: MPEG 2 layer III at 64 kbit/s and 22,050 Hz, 208 or 209 bytes.
  const std::size_t firstFrame = 72 * 64000 / 22050 + ((static_cast<unsigned char>(mp3[2]) >> 1) & 1);
  std::string badSecondHeader = mp3;
  badSecondHeader[firstFrame] = 'x';
  std::string reservedRate = mp3;
  reservedRate[2] = static_cast<char>(static_cast<unsigned char>(reservedRate[2]) | 0x0c);
  struct Case {
    std::string what;
    std::string bytes;
    bool mp3;
  };
  std::vector<Case> cases = {
      {"a piece as lame writes it", mp3, true},
      {"behind one ID3v2 tag", Id3Tag(300) + mp3, true},
      {"behind two tags, the first with a footer",
       Id3Tag(20).replace(5, 1, 1, '\x10') + std::string(10, 'F') + Id3Tag(5) + mp3, true},
      {"a piece of one frame", mp3.substr(0, firstFrame), true},
      {"a second frame that does not follow the first", badSecondHeader, false},
      {"a reserved sample rate", reservedRate, false},
      {"a tag that runs past the end", Id3Tag(300).substr(0, 100), false},
      {"a tag size with its top bit set", Id3Tag(300).replace(6, 1, 1, '\x80') + mp3, false},
      {"an empty file", "", false},
      {"a RIFF WAVE sound", wave, false},
      {"a frame inside a RIFF WAVE file", wave.substr(0, 44) + mp3, false},
  };
  for (const test_support::ForeignKind kind : test_support::kForeignKinds) {
    cases.push_back({test_support::ForeignKindName(kind), test_support::ForeignFile(kind, mp3), false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsMp3Bytes(c.bytes), c.mp3);
  }
}

}  // namespace
