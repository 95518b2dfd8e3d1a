// The session's music commands over the real player: starting a piece, stopping it and the
// end-of-piece question.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/game_sound.h"
#include "audio/media_player.h"
#include "audio/sound_effects.h"
#include "tests/support/audio_fixtures.h"

namespace {

using namespace std::chrono_literals;
using test_support::ErrorOf;
using test_support::WaitUntil;

class GameSoundMusicTest : public testing::Test {
 protected:
  test_support::MediaFolder folder_;
  audio::MediaPlayer player_;
  audio::SoundEffects effects_;
  app::GameSound sound_{player_, effects_};
};

TEST_F(GameSoundMusicTest, StartMusicOpensAndPlaysFromTheBeginningEvenWhenThePieceIsPlaying) {
  sound_.StartMusic("music.mp3");
  EXPECT_EQ(sound_.MusicPath(), "music.mp3");
  EXPECT_TRUE(player_.IsOpen());
  test_support::Sleep(350ms);
  const int advanced = player_.Position();
  ASSERT_GT(advanced, 200);

  sound_.StartMusic("music.mp3");
  EXPECT_LT(player_.Position(), advanced);
  EXPECT_TRUE(WaitUntil([&] { return player_.Position() > 0; }, 1s));
}

// Music switched off and on again starts the piece over; a pause left from the stop must not keep
// the new piece silent.
TEST_F(GameSoundMusicTest, StartMusicAfterStopMusicPlaysTheNewPieceFromItsBeginning) {
  sound_.StartMusic("intro.mp3");
  test_support::Sleep(200ms);
  sound_.StopMusic();
  const int stoppedAt = player_.Position();
  EXPECT_GT(stoppedAt, 0);

  sound_.StartMusic("music.mp3");
  EXPECT_EQ(sound_.MusicPath(), "music.mp3");
  EXPECT_TRUE(WaitUntil([&] { return sound_.MusicAtEnd(); }, 3s));
}

// Music off since start-up: nothing was ever opened, so stopping raises the device error and the
// piece is not at its end.
TEST_F(GameSoundMusicTest, WithNothingOpenStopMusicRaisesTheDeviceErrorAndNothingIsAtItsEnd) {
  EXPECT_EQ(ErrorOf([&] { sound_.StopMusic(); }), "No MCI device open");
  EXPECT_FALSE(sound_.MusicAtEnd());
}

// After a failed open the name is set, but nothing is open: every end-of-piece question stays quiet.
TEST_F(GameSoundMusicTest, AfterAFailedOpenTheChecksAreSilentAndNotAtEnd) {
  for (const char* name : {"music.mp3", "intro.mp3"}) {
    SCOPED_TRACE(name);
    std::filesystem::rename(name, std::string(name) + ".away");
    EXPECT_THROW(sound_.StartMusic(name), std::runtime_error);
    std::filesystem::rename(std::string(name) + ".away", name);
    EXPECT_EQ(sound_.MusicPath(), name);
    for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(sound_.MusicAtEnd());
    EXPECT_FALSE(player_.IsOpen());
    EXPECT_EQ(ErrorOf([&] { sound_.StopMusic(); }), "No MCI device open");
  }
}

}  // namespace
