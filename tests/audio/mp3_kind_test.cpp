// Which files may be MP3 and reach the decoder: anything but a file plainly of another kind.
#include "audio/mp3_kind.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foreign_media.h"
#include "tests/support/audio_fixtures.h"

namespace {

std::string ReadWhole(const char* name) {
  std::ifstream file(name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool MayBeMp3Bytes(const std::string& bytes) {
  return audio::MayBeMp3([&bytes](std::uint64_t offset, std::size_t count) {
    return offset >= bytes.size() ? std::string() : bytes.substr(offset, count);
  });
}

// An ID3v2.4 tag of `bodyBytes` bytes (size written in the tag's seven-bit bytes).
std::string Id3Tag(std::uint32_t bodyBytes) {
  std::string tag = std::string("ID3\x04\x00\x00", 6);
  for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(static_cast<char>((bodyBytes >> shift) & 0x7f));
  return tag + std::string(bodyBytes, '\0');
}

TEST(Mp3KindTest, OnlyFilesPlainlyOfAnotherKindAreRefused) {
  test_support::MediaFolder folder;
  const std::string mp3 = ReadWhole("music.mp3");
  const std::string wave = ReadWhole("tone.wav");
  ASSERT_GT(mp3.size(), 1000u);
  std::string sixChannels(1084, '\0');
  sixChannels.replace(1080, 4, "6CHN");
  struct Case {
    std::string what;
    std::string bytes;
    bool mayBeMp3;
  };
  std::vector<Case> cases = {
      {"a piece as lame writes it", mp3, true},
      {"behind one ID3v2 tag", Id3Tag(300) + mp3, true},
      {"behind two tags, the first with a footer",
       Id3Tag(20).replace(5, 1, 1, '\x10') + std::string(10, 'F') + Id3Tag(5) + mp3, true},
      // The decoder finds the first frame past these, or tells that there is none.
      {"stray bytes first", std::string(4, '\0') + mp3, true},
      {"cut from a stream in the middle of a frame", mp3.substr(100), true},
      {"stray bytes after a tag", Id3Tag(300) + "junk" + mp3, true},
      {"noise", std::string(5000, '\x5a'), true},
      {"a tag that runs past the end", Id3Tag(300).substr(0, 100), false},
      {"a tag size with its top bit set", Id3Tag(300).replace(6, 1, 1, '\x80') + mp3, false},
      {"nothing after the tags", Id3Tag(300), false},
      {"an empty file", "", false},
      {"a RIFF WAVE sound", wave, false},
      {"frames inside a RIFF WAVE file", wave.substr(0, 44) + mp3, false},
      {"a RIFF WAVE file behind a tag", Id3Tag(30) + wave.substr(0, 44) + mp3, false},
      {"an AIFF file", "FORM" + std::string(4, '\0') + "AIFF" + mp3, false},
      {"an MP4 file", std::string("\0\0\0\x20", 4) + "ftypM4A " + mp3, false},
      {"a six-channel module", sixChannels + mp3, false},
  };
  for (const test_support::ForeignKind kind : test_support::kForeignKinds) {
    cases.push_back({test_support::ForeignKindName(kind), test_support::ForeignFile(kind, mp3), false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MayBeMp3Bytes(c.bytes), c.mayBeMp3);
  }
}

}  // namespace
