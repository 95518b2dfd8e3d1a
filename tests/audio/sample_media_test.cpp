// The synthesised sample media: lengths, levels, determinism and the committed files in media/.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "audio/media_player.h"
#include "pieces.h"
#include "wav_file.h"

namespace {

// Both the synthesis and the conversion of seconds to sample indexes in Level use this rate, so
// the two must stay equal for its windows to fall where the tests mean them.
constexpr int kRate = 22050;

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

// Root mean square level over the window [from, to) seconds.
double Level(const media::Track& track, double from, double to) {
  // The end is clamped to the last sample, because lengths in seconds can round past it. At this
  // rate 0.5 s becomes index 11025. An empty window gives 0 instead of dividing by zero.
  const auto& samples = track.Samples();
  const auto first = static_cast<std::size_t>(from * kRate);
  const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
  double sum = 0.0;
  for (std::size_t i = first; i < last; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

struct PieceCase {
  const char* name;
  // Takes the sample rate and synthesises the piece anew at each call, which the determinism test
  // relies on.
  media::Track (*make)(int);
  double minSeconds;
  double maxSeconds;
};

const PieceCase kPieces[] = {
    {"intro", media::IntroFanfare, 6.0, 10.0},
    {"music", media::GameMusic, 30.0, 60.0},
    {"beep", media::Beep, 0.04, 0.09},
    {"zap", media::Zap, 0.1, 0.2},
};

TEST(SamplePieces, LastTheirLengthsSoundThroughoutAndNeverClip) {
  for (const PieceCase& piece : kPieces) {
    SCOPED_TRACE(piece.name);
    const media::Track track = piece.make(kRate);
    EXPECT_GE(track.Seconds(), piece.minSeconds);
    EXPECT_LE(track.Seconds(), piece.maxSeconds);
    const float peak = Peak(track.Samples());
    // The lower bound catches a piece that is too quiet, the upper one keeps headroom below 1.0,
    // where EncodeWav starts to clip.
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 0.9f);
    // No silent gap: every tenth of the piece, but the fading last one, carries sound.
    const double tenth = track.Seconds() / 10.0;
    // The level is averaged over the whole tenth, so in a 40 s piece a pause much shorter than 4 s
    // can still pass.
    for (int part = 0; part < 9; ++part) EXPECT_GT(Level(track, part * tenth, (part + 1) * tenth), 0.02) << part;
  }
}

TEST(SamplePieces, AreTheSameOnEveryRun) {
  for (const PieceCase& piece : kPieces) {
    SCOPED_TRACE(piece.name);
    // The vectors are compared float by float without tolerance, so state carried over from the
    // first call into the second would show.
    EXPECT_EQ(piece.make(kRate).Samples(), piece.make(kRate).Samples());
  }
}

// The zap falls in pitch: its first half crosses zero far more often than its second.
TEST(SamplePieces, TheZapFalls) {
  const media::Track zap = media::Zap(kRate);
  const auto& s = zap.Samples();
  // Counts sign changes between neighbours, with zero taken as positive. Both halves last equally
  // long, so the counts compare their pitch directly.
  auto crossings = [&](std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i) count += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return count;
  };
  EXPECT_GT(crossings(0, s.size() / 2), 3 * crossings(s.size() / 2, s.size()));
}

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // Little-endian whatever the host. The top byte is widened to unsigned first, since shifting it
  // as an int could reach the sign bit. The caller ensures that four bytes are there.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(WavFile, HeaderDescribes16BitMonoPcmAndSamplesAreClippedAndRounded) {
  const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 2.5f, -3.0f, 0.5f};
  const std::vector<std::uint8_t> bytes = media::EncodeWav(samples, 22050);
  // Fatal on a mismatch, because the reads below index up to byte 55 of the expected 56.
  ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(U32At(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  struct Field {
    std::size_t offset;
    std::uint32_t value;
    int width;
  };
  // Derived values: 22050 samples of 2 bytes make 44100 bytes a second, and 6 samples make 12
  // bytes of data. The width matters: four bytes read at offset 20 would mix in the channel count
  // and give 65537.
  const Field fields[] = {{16, 16, 4},    {20, 1, 2}, {22, 1, 2},  {24, 22050, 4},
                          {28, 44100, 4}, {32, 2, 2}, {34, 16, 2}, {40, 12, 4}};
  for (const Field& field : fields) {
    const std::uint32_t value =
        field.width == 4 ? U32At(bytes, field.offset) : (bytes[field.offset] | bytes[field.offset + 1] << 8);
    EXPECT_EQ(value, field.value) << "offset " << field.offset;
  }
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  // Full scale is 32767 on both sides, so -32768 never appears; 0.5 gives 16383.5, which rounds to
  // 16384.
  const std::int16_t expected[] = {0, 32767, -32767, 32767, -32767, 16384};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    std::int16_t value = 0;
    std::memcpy(&value, &bytes[44 + 2 * i], 2);
    EXPECT_EQ(value, expected[i]) << i;
  }
}

// The files committed for `make run` are the ones the game can open, with the lengths asked for.
TEST(CommittedMedia, MusicOpensWithItsLength) {
  struct Case {
    const char* file;
    int minMs;
    int maxMs;
  };
  for (const Case& c : {Case{"intro.mp3", 6000, 10000}, Case{"music.mp3", 30000, 60000}}) {
    SCOPED_TRACE(c.file);
    audio::MediaPlayer player;
    player.SetFileName(std::string(SHARORYAD_MEDIA_DIR) + "/" + c.file);
    // The length is asked for only once the piece is open; a failure here ends the test, leaving
    // any later file untried.
    ASSERT_NO_THROW(player.Open());
    EXPECT_GE(player.Length(), c.minMs);
    EXPECT_LE(player.Length(), c.maxMs);
  }
}

TEST(CommittedMedia, EffectsAreShort16BitWaves) {
  struct Case {
    const char* file;
    double minSeconds;
    double maxSeconds;
  };
  for (const Case& c : {Case{"beep.wav", 0.04, 0.09}, Case{"zap.wav", 0.1, 0.2}}) {
    SCOPED_TRACE(c.file);
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const std::string path = std::string(SHARORYAD_MEDIA_DIR) + "/" + c.file;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(wavFormat.format, AUDIO_S16LSB);
    // Bytes over bytes per second, the 2.0 being the size of a 16-bit sample: 2205 bytes of mono
    // at 22050 Hz last 0.05 s.
    const double seconds = static_cast<double>(length) / (2.0 * wavFormat.channels * wavFormat.freq);
    SDL_FreeWAV(buffer);
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
  }
}

}  // namespace
