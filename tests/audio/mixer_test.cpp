// The mixing of one music stream and one effect channel, block by block, without a device.
#include "audio/mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using audio::kOutputChannels;
using audio::Mixer;
using audio::Sound;

// A piece of `frames` frames, every sample `level`.
class LevelPiece final : public audio::MusicSource {
 public:
  LevelPiece(std::size_t frames, std::int16_t level) : frames_(frames), level_(level) {}
  std::size_t Read(std::int16_t* out, std::size_t frames) override {
    const std::size_t count = std::min(frames, frames_ - at_);
    std::fill(out, out + count * kOutputChannels, level_);
    at_ += count;
    return count;
  }
  void Rewind() override {
    at_ = 0;
    ++rewinds;
  }
  int LengthMs() const override { return 0; }
  int rewinds = 0;

 private:
  std::size_t frames_;
  std::int16_t level_;
  std::size_t at_ = 0;
};

std::shared_ptr<const Sound> Effect(std::size_t frames, std::int16_t level) {
  return std::make_shared<Sound>(frames * kOutputChannels, level);
}

// One block of `frames` frames; its left channel.
std::vector<std::int16_t> MixBlock(Mixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> block(frames * kOutputChannels, 12345);
  mixer.Mix(block.data(), frames);
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i < block.size(); i += kOutputChannels) left.push_back(block[i]);
  return left;
}

TEST(MixerTest, SilenceWhenNothingPlays) {
  Mixer mixer;
  EXPECT_EQ(MixBlock(mixer, 4), std::vector<std::int16_t>(4, 0));
  EXPECT_FALSE(mixer.EffectSounding());
  EXPECT_FALSE(mixer.MusicSounding());
}

// The effect lies on top of the music; loud sums are clipped, never wrapped around.
TEST(MixerTest, TheEffectIsAddedToTheMusicAndClipped) {
  struct Case {
    std::int16_t music;
    std::int16_t effect;
    std::int16_t heard;
  };
  for (const Case& c : {Case{1000, 200, 1200}, Case{30000, 10000, 32767}, Case{-30000, -10000, -32768}}) {
    SCOPED_TRACE(c.heard);
    Mixer mixer;
    mixer.PlayMusic(std::make_shared<LevelPiece>(100, c.music), true);
    mixer.StartEffect(Effect(2, c.effect));
    EXPECT_EQ(MixBlock(mixer, 4), (std::vector<std::int16_t>{c.heard, c.heard, c.music, c.music}));
  }
}

// A new effect starts from its beginning and the old one is gone for good, also after a cut.
TEST(MixerTest, ANewEffectReplacesTheOneSoundingAndACutOneNeverResumes) {
  Mixer mixer;
  mixer.StartEffect(Effect(10, 100));
  EXPECT_EQ(MixBlock(mixer, 2), std::vector<std::int16_t>(2, 100));
  mixer.StartEffect(Effect(3, 7));
  EXPECT_EQ(MixBlock(mixer, 4), (std::vector<std::int16_t>{7, 7, 7, 0}));
  EXPECT_FALSE(mixer.EffectSounding());
  mixer.StartEffect(Effect(10, 100));
  mixer.CutEffect();
  EXPECT_FALSE(mixer.EffectSounding());
  EXPECT_EQ(MixBlock(mixer, 4), std::vector<std::int16_t>(4, 0));
}

// A piece counts its frames while it plays, keeps them over a pause, ends by itself, and starts
// over from its beginning when asked.
TEST(MixerTest, MusicPlaysPausesResumesEndsAndRestarts) {
  Mixer mixer;
  auto piece = std::make_shared<LevelPiece>(10, 50);
  mixer.PlayMusic(piece, true);
  MixBlock(mixer, 4);
  EXPECT_EQ(mixer.MusicFrames(), 4);
  mixer.PauseMusic();
  EXPECT_EQ(MixBlock(mixer, 4), std::vector<std::int16_t>(4, 0));
  EXPECT_EQ(mixer.MusicFrames(), 4);
  EXPECT_TRUE(mixer.MusicSounding());
  mixer.PlayMusic(piece, false);
  EXPECT_EQ(piece->rewinds, 1);
  EXPECT_EQ(MixBlock(mixer, 8), (std::vector<std::int16_t>{50, 50, 50, 50, 50, 50, 0, 0}));
  EXPECT_EQ(mixer.MusicFrames(), 10);
  EXPECT_FALSE(mixer.MusicSounding());
  mixer.PlayMusic(piece, true);
  EXPECT_EQ(piece->rewinds, 2);
  EXPECT_EQ(mixer.MusicFrames(), 0);
  EXPECT_TRUE(mixer.MusicSounding());
  EXPECT_EQ(MixBlock(mixer, 2), std::vector<std::int16_t>(2, 50));
}

// Only the piece on the stream is taken off it: closing an older player leaves the music alone.
TEST(MixerTest, RemovingAnotherPieceLeavesTheMusicPlaying) {
  Mixer mixer;
  auto playing = std::make_shared<LevelPiece>(10, 50);
  const LevelPiece other(10, 9);
  mixer.PlayMusic(playing, true);
  mixer.RemoveMusic(&other);
  EXPECT_EQ(MixBlock(mixer, 2), std::vector<std::int16_t>(2, 50));
  mixer.RemoveMusic(playing.get());
  EXPECT_FALSE(mixer.MusicSounding());
  EXPECT_EQ(MixBlock(mixer, 2), std::vector<std::int16_t>(2, 0));
}

}  // namespace
