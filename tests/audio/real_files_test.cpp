// Every kind of file a player may put under a music or effect name, made by the encoders players
// use (lame, sox; ffmpeg's in files/) or, where no encoder makes the case, by hand: what each does
// in the game. A piece plays to its length, or to where frames of another layer begin, or gives
// the damaged-piece box; an effect sounds or stays silent. Every file is judged within a fraction
// of a second and without a word from a decoder on the terminal, and no piece is louder than the
// tone it was made from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "audio/media_player.h"
#include "audio/sound_effects.h"
#include "recording_output.h"
#include "start_piece.h"
#include "tests/support/audio_fixtures.h"

namespace {

namespace fs = std::filesystem;
using test_support::RunTool;
using test_support::WavHeader;
using test_support::WriteBytes;

// Every piece is made from this tone: two seconds of CD-quality stereo.
constexpr int kToneMs = 2000;
constexpr const char* kTone = "tone.wav";
// What no piece made from the tone may reach.
constexpr int kLoudestSample = 3 * 32768 / 4;
constexpr int kBeepMs = 200;
constexpr const char* kBeep = "beep.wav";

std::string ReadWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Lame(const std::vector<std::string>& options, const std::string& to, const std::string& from = kTone) {
  std::vector<std::string> args = {"lame", "--quiet"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(from);
  args.push_back(to);
  RunTool(args);
}

void Sox(const std::string& to, const std::vector<std::string>& options = {}) {
  std::vector<std::string> args = {"sox", "-V1", "-R", kTone};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(to);
  RunTool(args);
}

void PutBe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xffu);
}

void PutLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xffu);
}

std::string Le(std::uint32_t value, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
  return bytes;
}

// An ID3v2.4 tag header announcing `bodyBytes` (at most 2^28 - 1).
std::string Id3Header(std::uint32_t bodyBytes) {
  std::string tag("ID3\x04\x00\x00", 6);
  for (int shift = 21; shift >= 0; shift -= 7) tag.push_back(static_cast<char>((bodyBytes >> shift) & 0x7f));
  return tag;
}

// Where frame `index` of a 128 kbit/s MPEG 1 layer III piece at 44,100 Hz starts (417 bytes, one
// more when padded).
std::size_t FrameOffset(const std::string& mp3, int index) {
  std::size_t at = 0;
  for (int i = 0; i < index; ++i) at += 417 + ((static_cast<unsigned char>(mp3[at + 2]) >> 1) & 1u);
  return at;
}

// The piece with `middle` put between two frames halfway through.
void WriteWithMiddle(const std::string& mp3, const std::string& middle, const fs::path& to, std::uint64_t gap = 0) {
  const std::size_t half = FrameOffset(mp3, 40);
  WriteBytes(to, mp3.substr(0, half) + middle);
  // A gap leaves a hole in the file: a tag body of 256 MB that takes no room on the disk.
  std::ofstream file(to, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(half + middle.size() + gap));
  file << mp3.substr(half);
}

// An APEv2 tag of one item, with its header and footer, as taggers append it.
std::string ApeTag() {
  // The key ends with a zero byte.
  const std::string item = Le(5, 4) + Le(0, 4) + "Title" + std::string(1, '\0') + "Piece";
  const auto part = [&](std::uint32_t flags) {
    return std::string("APETAGEX") + Le(2000, 4) + Le(static_cast<std::uint32_t>(item.size() + 32), 4) + Le(1, 4) +
           Le(flags, 4) + std::string(8, '\0');
  };
  return part(0xa0000000u) + item + part(0x80000000u);
}

// A first frame carrying a Fraunhofer VBRI header in place of lame's own, as Fraunhofer's
// encoders write it: lame makes no such file.
std::string WithVbriHeader(std::string mp3) {
  const std::size_t at = 4 + 32;  // MPEG 1 stereo: past the side information
  std::string vbri = "VBRI" + std::string("\x00\x01\x04\x71\x00\x50", 6);
  vbri += std::string(8, '\0');
  PutBe32(vbri, 10, static_cast<std::uint32_t>(mp3.size()));
  PutBe32(vbri, 14, 78);
  vbri += std::string("\x00\x00\x00\x01\x00\x02\x00\x01", 8);  // no table of contents
  mp3.replace(at, vbri.size(), vbri);
  return mp3;
}

// A RIFF WAVE file with two "fmt " chunks and 8,388,352 bytes of data, the first chunk's body
// `firstFormat`: with 8-bit PCM at 4,000 Hz, its 68 header bytes are the ones the bug was found with.
std::string TwoFormats(const std::string& firstFormat) {
  // 64-bit samples of eight channels at 192,000 Hz: 8 MB of them last 0.7 s.
  const std::string second = Le(1, 2) + Le(8, 2) + Le(192000, 4) + Le(12'288'000, 4) + Le(64, 2) + Le(64, 2);
  std::string bytes = "RIFF" + Le(0, 4) + "WAVE" + "fmt " + Le(static_cast<std::uint32_t>(firstFormat.size()), 4) +
                      firstFormat + "fmt " + Le(16, 4) + second + "data" + Le(8'388'352, 4);
  PutLe32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8 + 8'388'352));
  return bytes + std::string(8'388'352, '\x80');
}

// Layer II of a tone at 48,000 Hz, 64 kbit/s, made by twolame (in `scratch`) and marked joint
// stereo with the bound at subband 16, past the sideband limit of that rate: libmpg123's layer II
// decoder remarks on every such frame on the terminal, and what it decodes is noise at full scale.
std::string BoundPastSidebandLimit(const std::string& scratch) {
  RunTool({"sox", "-V1", "-R", "-n", "-r", "48000", "-c", "2", "-C", "64", "-t", "mp2", scratch, "synth", "2", "sine",
           "440"});
  std::string mp2 = ReadWhole(scratch);
  for (std::size_t at = 0; at + 4 <= mp2.size() && static_cast<unsigned char>(mp2[at]) == 0xff;
       at += 192 + ((static_cast<unsigned char>(mp2[at + 2]) >> 1) & 1u)) {
    mp2[at + 3] = static_cast<char>((mp2[at + 3] & 0x0f) | 0x70);  // joint stereo, bound 16
  }
  return mp2;
}

enum class Kind { Music, Effect };

struct Row {
  const char* what;
  Kind kind;
  // Makes the file under `name` in the working folder, from the tone and the beep.
  std::function<void(const std::string& name)> make;
  // The length it plays to; 0 for the damaged-piece box or a silent effect.
  int playsMs;
};

class RealFilesTest : public testing::Test {
 protected:
  RealFilesTest() {
    RunTool({"sox", "-V1", "-R", "-n", "-r", "44100", "-c", "2", "-b", "16", kTone, "synth", "2", "sine", "440", "sine",
             "660", "gain", "-6"});
    RunTool({"sox", "-V1", "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", kBeep, "synth", "0.2", "sine", "880"});
    Lame({"-b", "128"}, "plain.mp3");
    plain_ = ReadWhole("plain.mp3");
  }

  test_support::MediaFolder folder_;
  std::string plain_;
};

struct Played {
  int ms = 0;    // of sound, before the piece ends
  int peak = 0;  // the loudest sample's magnitude
};

Played PlayThrough(audio::MusicSource& piece) {
  std::vector<std::int16_t> block(1024 * audio::kOutputChannels);
  std::int64_t frames = 0;
  int peak = 0;
  for (std::size_t got = 1024; got == 1024; frames += static_cast<std::int64_t>(got)) {
    got = piece.Read(block.data(), 1024);
    for (std::size_t i = 0; i < got * audio::kOutputChannels; ++i) peak = std::max(peak, std::abs(int{block[i]}));
  }
  return {static_cast<int>(frames * 1000 / audio::kOutputRate), peak};
}

// What the game's standard error receives while `call` runs.
std::string StderrOf(const std::function<void()>& call) {
  std::fflush(stderr);
  const int saved = dup(2);
  FILE* capture = std::tmpfile();
  dup2(fileno(capture), 2);
  call();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::string text(static_cast<std::size_t>(std::ftell(capture)), '\0');
  std::rewind(capture);
  if (!text.empty()) text.resize(std::fread(text.data(), 1, text.size(), capture));
  std::fclose(capture);
  return text;
}

TEST_F(RealFilesTest, EachFileDoesWhatThePlayerIsPromised) {
  const std::string& plain = plain_;
  const std::vector<Row> rows = {
      // MP3 as players bring it: each plays to its length.
      {"lame, 128 kbit/s", Kind::Music, [](const std::string&) {}, kToneMs},
      {"lame, VBR with a Xing/LAME header", Kind::Music,
       [](const std::string& n) {
         Lame({"-V", "4"}, n);
       },
       kToneMs},
      {"lame, free format", Kind::Music,
       [](const std::string& n) {
         Lame({"--freeformat", "-b", "100"}, n);
       },
       kToneMs},
      {"lame, MPEG 2 at 22,050 Hz", Kind::Music,
       [](const std::string& n) {
         Lame({"--resample", "22.05", "-b", "32"}, n);
       },
       kToneMs},
      {"lame, MPEG 2.5 at 8,000 Hz", Kind::Music,
       [](const std::string& n) {
         Lame({"--resample", "8", "-b", "8"}, n);
       },
       kToneMs},
      {"lame, mono", Kind::Music,
       [](const std::string& n) {
         Lame({"-m", "m", "-b", "64"}, n);
       },
       kToneMs},
      {"lame, an ID3v1 tag at the end", Kind::Music,
       [](const std::string& n) {
         Lame({"--id3v1-only", "--tt", "Piece"}, n);
       },
       kToneMs},
      {"sox through libmp3lame", Kind::Music, [](const std::string& n) { Sox(n); }, kToneMs},
      {"an APE tag at the end", Kind::Music, [&](const std::string& n) { WriteBytes(n, plain + ApeTag()); }, kToneMs},
      {"a VBRI header", Kind::Music, [&](const std::string& n) { WriteBytes(n, WithVbriHeader(plain)); }, kToneMs},
      {"cut from a stream, starting in the middle of a frame", Kind::Music,
       [&](const std::string& n) { WriteBytes(n, plain.substr(100)); }, kToneMs},
      {"four stray bytes before the first frame", Kind::Music,
       [&](const std::string& n) { WriteBytes(n, std::string(4, '\0') + plain); }, kToneMs},
      {"stray bytes between an ID3v2 tag and the first frame", Kind::Music,
       [&](const std::string& n) { WriteBytes(n, Id3Header(20) + std::string(20, '\0') + "junk" + plain); }, kToneMs},
      // A header claiming 2^27 frames: the length must not wrap below zero.
      {"a Xing header claiming 2^27 frames", Kind::Music,
       [](const std::string& n) {
         Lame({"-V", "4"}, n);
         std::string mp3 = ReadWhole(n);
         const std::size_t xing = mp3.find("Xing");
         ASSERT_NE(xing, std::string::npos);
         PutBe32(mp3, xing + 8, 1u << 27);
         WriteBytes(n, mp3);
       },
       kToneMs},
      // These rows are here for what a hostile file did to the window; the fuzz inputs are too
      // small to find them. Eight tags of 256 MB each in front, a 2 GB file with holes: the
      // decoder read every tag's body on the window's thread.
      {"eight ID3v2 tags of 256 MB in front, a sparse 2 GB file", Kind::Music,
       [&](const std::string& n) {
         WriteBytes(n, "");
         std::ofstream file(n, std::ios::binary | std::ios::in | std::ios::out);
         std::streamoff at = 0;
         for (int tag = 0; tag < 8; ++tag, at += 10 + 0x0fffffff) {
           file.seekp(at);
           file << Id3Header(0x0fffffff);
         }
         file.seekp(at);
         file << plain;
       },
       kToneMs},
      // The same tag in the middle of the piece: read on the audio thread, inside the mixer's lock.
      {"an ID3v2 tag of 256 MB in the middle", Kind::Music,
       [&](const std::string& n) { WriteWithMiddle(plain, Id3Header(0x0fffffff), n, 0x0fffffff); }, kToneMs},
      // Layer III of another rate and channel count plays on, in the first frame's format.
      {"lame's mono frames at 22,050 Hz, then its stereo frames at 44,100 Hz", Kind::Music,
       [&](const std::string& n) {
         Lame({"-m", "m", "--resample", "22.05", "-b", "32"}, n);
         WriteBytes(n, ReadWhole(n) + plain);
       },
       2 * kToneMs},
      // Frames of another layer partway through end the piece: the game's piece then starts over.
      {"lame's frames, then twolame's layer II frames", Kind::Music,
       [&](const std::string& n) {
         Sox(n, {"-t", "mp2"});
         WriteBytes(n, plain + ReadWhole(n));
       },
       kToneMs},
      {"lame's frames, then layer II frames whose bound lies past the sideband limit", Kind::Music,
       [&](const std::string& n) { WriteBytes(n, plain + BoundPastSidebandLimit(n)); }, kToneMs},
      // Cutting the delay a header claims, the decoder would decode the frames it covers unseen.
      {"lame's header claiming the longest delay, two of its frames, then layer II frames", Kind::Music,
       [&](const std::string& n) {
         std::string mp3 = plain.substr(0, FrameOffset(plain, 3));
         const std::size_t lame = mp3.find("LAME");
         ASSERT_NE(lame, std::string::npos);
         mp3[lame + 21] = '\xff';  // 4,095 samples: the delay's twelve bits, then the padding's
         mp3[lame + 22] = static_cast<char>(mp3[lame + 22] | 0xf0);
         WriteBytes(n, mp3 + BoundPastSidebandLimit(n));
       },
       0},
      // Not MP3, or no sound at all: the damaged-piece box, and no decoder ever sees another kind.
      // MPEG audio of the other layers is not MP3, and libmpg123's layer II decoder has remarks
      // of its own on the terminal.
      {"sox through twolame: layer II", Kind::Music,
       [](const std::string& n) {
         Sox(n, {"-t", "mp2"});
       },
       0},
      {"twolame's frames, then lame's", Kind::Music,
       [&](const std::string& n) {
         Sox(n, {"-t", "mp2"});
         WriteBytes(n, ReadWhole(n) + plain);
       },
       0},
      {"layer II, joint stereo bound past the sideband limit", Kind::Music,
       [](const std::string& n) { WriteBytes(n, BoundPastSidebandLimit(n)); }, 0},
      // No encoder Debian ships writes layer I: silent frames at 32 kHz, 128 kbit/s, 192 bytes each.
      {"layer I", Kind::Music,
       [](const std::string& n) {
         std::string frames;
         for (int i = 0; i < 170; ++i) frames += std::string("\xff\xff\x48\xc0", 4) + std::string(188, '\0');
         WriteBytes(n, frames);
       },
       0},
      // libmpg123 takes ADTS frames for layer I and plays bursts of full-scale noise from them.
      {"AAC in ADTS frames, by ffmpeg", Kind::Music,
       [](const std::string& n) { WriteBytes(n, ReadWhole(SHARORYAD_AUDIO_FILES_DIR "/aac.adts")); }, 0},
      {"AAC in ADTS frames behind an ID3v2 tag", Kind::Music,
       [](const std::string& n) {
         WriteBytes(n, Id3Header(100) + std::string(100, '\0') + ReadWhole(SHARORYAD_AUDIO_FILES_DIR "/aac.adts"));
       },
       0},
      {"AAC in ADTS frames, cut from a stream in the middle of a frame", Kind::Music,
       [](const std::string& n) { WriteBytes(n, ReadWhole(SHARORYAD_AUDIO_FILES_DIR "/aac.adts").substr(100)); }, 0},
      {"a WAV sound under the piece's name", Kind::Music,
       [](const std::string& n) {
         Sox(n, {"-t", "wav"});
       },
       0},
      {"Ogg Vorbis", Kind::Music,
       [](const std::string& n) {
         Sox(n, {"-t", "ogg"});
       },
       0},
      {"FLAC", Kind::Music,
       [](const std::string& n) {
         Sox(n, {"-t", "flac"});
       },
       0},
      {"AIFF", Kind::Music,
       [](const std::string& n) {
         Sox(n, {"-t", "aiff"});
       },
       0},
      {"MP3 frames inside a RIFF WAVE file", Kind::Music,
       [&](const std::string& n) {
         WriteBytes(n, WavHeader(44100, 2, 16, static_cast<std::uint32_t>(plain.size())) + plain);
       },
       0},
      {"white noise", Kind::Music,
       [](const std::string& n) {
         RunTool({"sox", "-V1", "-R", "-n", "-r", "44100", "-c", "2", "-b", "16", "-t", "raw", n, "synth", "1",
                  "whitenoise"});
       },
       0},
      {"a piece cut before its first frame ends", Kind::Music,
       [&](const std::string& n) { WriteBytes(n, plain.substr(0, 100)); }, 0},
      {"an empty file", Kind::Music, [](const std::string& n) { WriteBytes(n, ""); }, 0},
      // Effects.
      {"a beep made by sox", Kind::Effect, [](const std::string&) {}, kBeepMs},
      {"a beep whose data size says 0xFFFFFFFF", Kind::Effect,
       [](const std::string& n) {
         std::string wave = ReadWhole(kBeep);
         PutLe32(wave, wave.find("data") + 4, 0xffffffffu);
         WriteBytes(n, wave);
       },
       kBeepMs},
      // SDL decodes with the first "fmt " chunk: 8 MB at 4,000 Hz lasts 35 minutes, whatever the
      // second chunk says. Moving a ball froze the window for seconds and took gigabytes.
      {"two fmt chunks, 8-bit PCM at 4,000 Hz first", Kind::Effect,
       [](const std::string& n) {
         WriteBytes(n, TwoFormats(Le(1, 2) + Le(1, 2) + Le(4000, 4) + Le(4000, 4) + Le(1, 2) + Le(8, 2)));
       },
       0},
      {"two fmt chunks, IMA ADPCM at 4,000 Hz first", Kind::Effect,
       [](const std::string& n) {
         WriteBytes(n, TwoFormats(Le(0x11, 2) + Le(1, 2) + Le(4000, 4) + Le(2000, 4) + Le(256, 2) + Le(4, 2) +
                                  Le(2, 2) + Le(505, 2)));
       },
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string name = row.kind == Kind::Music ? "music.mp3" : "effect.wav";
    fs::remove(name);
    ASSERT_NO_FATAL_FAILURE(row.make(name));
    if (!fs::exists(name)) fs::copy_file(row.kind == Kind::Music ? "plain.mp3" : kBeep, name);
    test_support::RecordingOutput output;
    std::string error;
    int played = 0;
    int peak = 0;
    const auto started = std::chrono::steady_clock::now();
    const std::string chatter = StderrOf([&] {
      if (row.kind == Kind::Effect) {
        audio::SoundEffects effects(output);
        effects.PlayEffect(name, true);
        if (!output.Started().empty())
          played =
              static_cast<int>(std::lround(test_support::RecordingOutput::Milliseconds(*output.Started().front())));
        return;
      }
      audio::MediaPlayer player(output);
      try {
        test_support::StartPiece(player, name);
      } catch (const std::exception& e) {
        error = e.what();
        return;
      }
      EXPECT_GT(player.Length(), 0);
      ASSERT_NE(output.Music(), nullptr);
      const Played piece = PlayThrough(*output.Music());
      played = piece.ms;
      peak = piece.peak;
    });
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(chatter, "");
    EXPECT_LT(seconds, 1.5);
    if (row.playsMs == 0) {
      EXPECT_EQ(played, 0);
      if (row.kind == Kind::Music) {
        EXPECT_NE(error.find("Couldn't play 'music.mp3'"), std::string::npos) << error;
      }
      continue;
    }
    EXPECT_EQ(error, "");
    // Without the encoder's header the decoder cannot drop its delay and padding: up to three
    // frames more, 72 ms each at MPEG 2.5's 8,000 Hz.
    EXPECT_NEAR(played, row.playsMs, 220);
    // The tone is at half of full scale, and decoded it overshoots that by a tenth at most: a
    // decoder that makes noise of a frame reaches full scale.
    if (row.kind == Kind::Music) {
      EXPECT_LT(peak, kLoudestSample);
    }
  }
}

}  // namespace
