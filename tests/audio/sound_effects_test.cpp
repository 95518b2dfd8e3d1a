// Effects: only with sound on, each new one cuts the one sounding, bad files are silent.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "audio_fixtures.h"
#include "media_player.h"
#include "music.h"
#include "sound_effects.h"

namespace {

using namespace std::chrono_literals;
using audio::SoundEffects;
using audio_test::MediaFolder;
using audio_test::WaitUntil;

class SoundEffectsTest : public testing::Test {
 protected:
  MediaFolder folder_;
  SoundEffects effects_;
};

TEST_F(SoundEffectsTest, SoundOffDoesNothingAtAll) {
  effects_.PlayEffect("long.wav", true);
  ASSERT_EQ(effects_.NowPlaying(), "long.wav");
  for (const char* name : {"beep.wav", "zap.wav", "missing.wav"}) effects_.PlayEffect(name, false);
  EXPECT_EQ(effects_.RequestCount(), 1);
  EXPECT_EQ(effects_.StartedCount(), 1);
  // The effect already sounding is not cut by a request made with sound off.
  EXPECT_EQ(effects_.NowPlaying(), "long.wav");
}

TEST_F(SoundEffectsTest, AnEffectPlaysAsynchronouslyAndEnds) {
  const auto before = std::chrono::steady_clock::now();
  effects_.PlayEffect("zap.wav", true);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
  EXPECT_EQ(effects_.NowPlaying(), "zap.wav");
  EXPECT_EQ(effects_.LastStarted(), "zap.wav");
  EXPECT_TRUE(WaitUntil([&] { return effects_.NowPlaying().empty(); }, 2s));
}

TEST_F(SoundEffectsTest, ANewEffectCutsTheOneSoundingAndTheOldOneNeverResumes) {
  effects_.PlayEffect("long.wav", true);
  audio_test::Sleep(100ms);
  effects_.PlayEffect("beep.wav", true);
  EXPECT_EQ(effects_.NowPlaying(), "beep.wav");
  ASSERT_TRUE(WaitUntil([&] { return effects_.NowPlaying().empty(); }, 1s));
  audio_test::Sleep(100ms);
  EXPECT_EQ(effects_.NowPlaying(), "");
  EXPECT_EQ(effects_.StartedCount(), 2);
}

// A removal of five balls asks for five zaps in a row; only the last one is left sounding.
TEST_F(SoundEffectsTest, ZapsInARowEachStartAndOnlyTheLastSounds) {
  for (int ball = 0; ball < 5; ++ball) effects_.PlayEffect("zap.wav", true);
  EXPECT_EQ(effects_.RequestCount(), 5);
  EXPECT_EQ(effects_.StartedCount(), 5);
  EXPECT_EQ(effects_.NowPlaying(), "zap.wav");
  EXPECT_TRUE(WaitUntil([&] { return effects_.NowPlaying().empty(); }, 2s));
}

TEST_F(SoundEffectsTest, BadEffectFilesAreSilentNeverAnErrorAndStillCutTheOneSounding) {
  for (const char* name : {"missing.wav", "empty.mp3", "garbage.mp3", "truncated.wav", "folder.mp3", ""}) {
    SCOPED_TRACE(name);
    effects_.PlayEffect("long.wav", true);
    ASSERT_EQ(effects_.NowPlaying(), "long.wav");
    const int started = effects_.StartedCount();
    EXPECT_NO_THROW(effects_.PlayEffect(name, true));
    EXPECT_EQ(effects_.StartedCount(), started);
    EXPECT_EQ(effects_.LastStarted(), "long.wav");
    EXPECT_EQ(effects_.NowPlaying(), "");
  }
}

TEST_F(SoundEffectsTest, EffectsNeitherStopNorPauseTheMusic) {
  audio::MediaPlayer player;
  audio::StartMusic(player, "music.mp3");
  for (int step = 0; step < 4; ++step) {
    effects_.PlayEffect("beep.wav", true);
    audio_test::Sleep(60ms);
  }
  EXPECT_GT(player.Position(), 150);
  EXPECT_TRUE(WaitUntil([&] { return audio::MusicAtEnd(player); }, 3s));
}

}  // namespace
