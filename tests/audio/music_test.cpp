// StartMusic, StopMusic and the end-of-piece test over the real player.
#include "audio/music.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "audio/media_player.h"
#include "tests/support/audio_fixtures.h"

namespace {

using namespace std::chrono_literals;
using audio::MediaPlayer;
using audio::MusicAtEnd;
using test_support::MediaFolder;
using test_support::WaitUntil;

class MusicTest : public testing::Test {
 protected:
  MediaFolder folder_;
  MediaPlayer player_;
};

TEST_F(MusicTest, StartMusicOpensAndPlaysFromTheBeginningEvenWhenThePieceIsPlaying) {
  audio::StartMusic(player_, "music.mp3");
  EXPECT_EQ(player_.FileName(), "music.mp3");
  EXPECT_TRUE(player_.IsOpen());
  test_support::Sleep(350ms);
  const int advanced = player_.Position();
  ASSERT_GT(advanced, 200);

  audio::StartMusic(player_, "music.mp3");
  EXPECT_LT(player_.Position(), advanced);
  EXPECT_TRUE(WaitUntil([&] { return player_.Position() > 0; }, 1s));
}

// Music switched off and on again starts the piece over; a pause left from the stop must not keep
// the new piece silent.
TEST_F(MusicTest, StartMusicAfterStopMusicPlaysTheNewPieceFromItsBeginning) {
  audio::StartMusic(player_, "intro.mp3");
  test_support::Sleep(200ms);
  audio::StopMusic(player_);
  const int stoppedAt = player_.Position();
  EXPECT_GT(stoppedAt, 0);

  audio::StartMusic(player_, "music.mp3");
  EXPECT_EQ(player_.FileName(), "music.mp3");
  EXPECT_TRUE(WaitUntil([&] { return MusicAtEnd(player_); }, 3s));
}

// After a failed open the name is set, but nothing is open: every end-of-piece question stays quiet.
TEST_F(MusicTest, AfterAFailedOpenTheChecksAreSilentAndNotAtEnd) {
  for (const char* name : {"music.mp3", "intro.mp3"}) {
    SCOPED_TRACE(name);
    std::filesystem::rename(name, std::string(name) + ".away");
    EXPECT_THROW(audio::StartMusic(player_, name), std::runtime_error);
    std::filesystem::rename(std::string(name) + ".away", name);
    EXPECT_EQ(player_.FileName(), name);
    for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(MusicAtEnd(player_));
    EXPECT_FALSE(player_.IsOpen());
  }
}

}  // namespace
