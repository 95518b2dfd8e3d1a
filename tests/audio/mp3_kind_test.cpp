// Which files may be MP3 and reach the decoder: anything but a file plainly of another kind or one
// whose first frame is of another layer or AAC.
#include "audio/mp3_kind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foreign_media.h"
#include "tests/support/audio_fixtures.h"

namespace {

std::string ReadWhole(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool MayBeMp3Bytes(const std::string& bytes) {
  return audio::MayBeMp3([&bytes](std::uint64_t offset, std::size_t count) {
    return offset >= bytes.size() ? std::string() : bytes.substr(offset, count);
  });
}

// The folder's tone through lame with `options`.
std::string Lame(std::vector<std::string> options) {
  options.insert(options.begin(), {"lame", "--quiet"});
  options.insert(options.end(), {"tone.wav", "lame.mp3"});
  test_support::RunTool(options);
  return ReadWhole("lame.mp3");
}

// The folder's tone in MPEG layer II, through sox and twolame.
std::string Twolame() {
  test_support::RunTool({"sox", "-V1", "-R", "tone.wav", "-t", "mp2", "twolame.mp2"});
  return ReadWhole("twolame.mp2");
}

std::string Adts() { return ReadWhole(SHARORYAD_AUDIO_FILES_DIR "/aac.adts"); }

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
  const std::string layer2 = Twolame();
  const std::string adts = Adts();
  // 192 bytes at 128 kbit/s and 32,000 Hz: its length leads to the next header.
  const std::string layer1Frame = std::string("\xff\xff\x48\xc0", 4) + std::string(188, '\0');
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
      // Only layer III is MP3: the first frame tells whether the piece is refused; frames of
      // another layer later on end the piece as it plays.
      {"layer II", layer2, false},
      {"layer II behind a tag", Id3Tag(300) + layer2, false},
      {"layer I", layer1Frame + layer1Frame + layer1Frame, false},
      {"a lone layer I frame that ends the file", layer1Frame, false},
      {"layer II frames, then layer III", layer2 + mp3, false},
      {"layer III frames, then layer II", mp3 + layer2, true},
      {"AAC in ADTS frames", adts, false},
      {"AAC in ADTS frames behind a tag", Id3Tag(300) + adts, false},
      // A header is a frame only where its length leads to the next one's.
      {"a layer I header in stray bytes", layer1Frame.substr(0, 100) + mp3, true},
      {"a layer I header followed by a layer III frame", layer1Frame + mp3, true},
      {"an ADTS header in stray bytes", adts.substr(0, 100) + mp3, true},
  };
  for (const test_support::ForeignKind kind : test_support::kForeignKinds) {
    cases.push_back({test_support::ForeignKindName(kind), test_support::ForeignFile(kind, mp3), false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MayBeMp3Bytes(c.bytes), c.mayBeMp3);
  }
}

// Cut anywhere in its first frames, as a piece cut from a stream may be, each file is still told by
// its frames and not by a sync pattern in a frame's data or in lame's own header.
TEST(Mp3KindTest, FilesCutInTheirFirstFramesKeepTheirKind) {
  test_support::MediaFolder folder;
  struct File {
    std::string what;
    std::string bytes;
    bool mayBeMp3;
  };
  const std::vector<File> files = {
      {"MPEG 1, 128 kbit/s", Lame({"--resample", "44.1", "-b", "128"}), true},
      {"MPEG 1, VBR", Lame({"--resample", "48", "-V", "2"}), true},
      {"MPEG 1, free format", Lame({"--resample", "32", "--freeformat", "-b", "100"}), true},
      {"MPEG 2, 64 kbit/s", Lame({"-b", "64"}), true},
      {"MPEG 2.5, 8 kbit/s", Lame({"--resample", "8", "-b", "8"}), true},
      {"MPEG 2.5, free format", Lame({"--resample", "11.025", "--freeformat", "-b", "24"}), true},
      {"layer II", Twolame(), false},
      {"AAC in ADTS frames", Adts(), false},
  };
  for (const File& file : files) {
    SCOPED_TRACE(file.what);
    // Several frames of each: 72 bytes at 8 kbit/s, 1,500 at most.
    const std::size_t cuts = std::min<std::size_t>(file.bytes.size() / 2, 5000);
    ASSERT_GT(cuts, 300u);
    for (std::size_t cut = 0; cut < cuts; ++cut) {
      if (MayBeMp3Bytes(file.bytes.substr(cut)) != file.mayBeMp3) ADD_FAILURE() << "cut at " << cut;
    }
  }
}

}  // namespace
