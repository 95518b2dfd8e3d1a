// StartMusic, StopMusic and the 500 ms loop check that restarts only the game piece, only with music on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "audio/media_player.h"
#include "audio/music.h"
#include "tests/support/audio_fixtures.h"

namespace {

using namespace std::chrono_literals;
using audio::MediaPlayer;
using audio::MusicAtEnd;
using test_support::kPieceMs;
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

TEST_F(MusicTest, LoopCheckRestartsOnlyTheFinishedGamePieceAndOnlyWithMusicOn) {
  struct Case {
    const char* fileName;
    bool musicOn;
    bool restarts;
  };
  const Case cases[] = {
      {"music.mp3", true, true},
      {"music.mp3", false, false},
      {"intro.mp3", true, false},
      {"intro.mp3", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fileName) + (c.musicOn ? ", music on" : ", music off"));
    audio::StartMusic(player_, c.fileName);
    ASSERT_TRUE(WaitUntil([&] { return MusicAtEnd(player_); }, 3s));
    audio::MusicLoopCheck(player_, c.musicOn);
    test_support::Sleep(150ms);
    EXPECT_EQ(!MusicAtEnd(player_), c.restarts);
    if (c.restarts) {
      EXPECT_LT(player_.Position(), kPieceMs / 2);
      EXPECT_TRUE(WaitUntil([&] { return MusicAtEnd(player_); }, 3s));
    } else {
      EXPECT_EQ(player_.Position(), player_.Length());
    }
  }
}

TEST_F(MusicTest, LoopCheckLeavesAPlayingOrStoppedGamePieceWhereItIs) {
  audio::StartMusic(player_, "music.mp3");
  test_support::Sleep(250ms);
  const int before = player_.Position();
  audio::MusicLoopCheck(player_, true);
  EXPECT_GE(player_.Position(), before);

  audio::StopMusic(player_);
  const int stoppedAt = player_.Position();
  audio::MusicLoopCheck(player_, true);
  test_support::Sleep(200ms);
  EXPECT_EQ(player_.Position(), stoppedAt);
}

// After a failed open the name is set and music is on, but nothing is open: every tick of the
// loop check and every end-of-intro question stay quiet.
TEST_F(MusicTest, AfterAFailedOpenTheChecksAreSilentAndNotAtEnd) {
  for (const char* name : {"music.mp3", "intro.mp3"}) {
    SCOPED_TRACE(name);
    std::filesystem::rename(name, std::string(name) + ".away");
    EXPECT_THROW(audio::StartMusic(player_, name), std::runtime_error);
    std::filesystem::rename(std::string(name) + ".away", name);
    EXPECT_EQ(player_.FileName(), name);
    for (int tick = 0; tick < 3; ++tick) {
      EXPECT_NO_THROW(audio::MusicLoopCheck(player_, true));
      EXPECT_FALSE(MusicAtEnd(player_));
    }
    EXPECT_FALSE(player_.IsOpen());
  }
}

}  // namespace
