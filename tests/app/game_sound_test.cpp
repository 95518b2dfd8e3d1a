// The session's loop check over the real player: the 500 ms tick restarts only the game piece that
// has played to its end, only with music on, and leaves a playing or stopped piece where it is.
#include "app/game_sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "audio/audio_device.h"
#include "audio/media_player.h"
#include "audio/sound_effects.h"
#include "session/session.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/session_doubles.h"
#include "tests/support/slow_output.h"

namespace {

using namespace std::chrono_literals;
using test_support::kPieceMs;
using test_support::WaitUntil;
using test_support::WavHeader;

// A game folder holding the fixture pieces (the working folder while the test runs), a session over
// the real player and effects, and a recording window.
class GameSoundTest : public testing::Test {
 protected:
  void Start(const char* settings) {
    std::ofstream("sharoryad.INI") << settings;
    session::StartOptions options;
    options.settingsPath = "sharoryad.INI";
    options.seed = 7;
    session_ = std::make_unique<session::Session>(options, frontEnd_, sound_);
    // The frames' waits are over at once.
    frontEnd_.clock = [this] { session_->ClockTick(); };
    session_->Start();
    session_->StartIntroMusic();
  }
  bool AtEnd() const { return sound_.MusicAtEnd(); }

  test_support::MediaFolder folder_;
  test_support::Journal journal_;
  test_support::RecordingFrontEnd frontEnd_{journal_};
  audio::MediaPlayer player_;
  audio::SoundEffects effects_;
  app::GameSound sound_{player_, effects_};
  std::unique_ptr<session::Session> session_;
};

TEST_F(GameSoundTest, LoopCheckRestartsOnlyTheFinishedGamePieceAndOnlyWithMusicOn) {
  struct Case {
    const char* piece;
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
    SCOPED_TRACE(std::string(c.piece) + (c.musicOn ? ", music on" : ", music off"));
    // The intro piece starts with the window, the game piece with "Включена".
    const bool intro = std::string(c.piece) == "intro.mp3";
    Start(intro ? "[Main]\n" : "[Main]\nMusic=1\n");
    if (!intro) session_->Choose(settings::kMusic, true);
    ASSERT_EQ(player_.FileName(), c.piece);
    ASSERT_TRUE(WaitUntil([&] { return AtEnd(); }, 3s));
    if (!c.musicOn) session_->Choose(settings::kMusic, false);
    session_->MusicCheckTick();
    test_support::Sleep(150ms);
    EXPECT_EQ(!AtEnd(), c.restarts);
    if (c.restarts) {
      EXPECT_LT(player_.Position(), kPieceMs / 2);
      EXPECT_TRUE(WaitUntil([&] { return AtEnd(); }, 3s));
    } else {
      EXPECT_EQ(player_.Position(), player_.Length());
    }
    EXPECT_TRUE(frontEnd_.errors.empty());
  }
}

TEST_F(GameSoundTest, LoopCheckLeavesAPlayingOrStoppedGamePieceWhereItIs) {
  Start("[Main]\nMusic=1\n");
  session_->Choose(settings::kMusic, true);
  test_support::Sleep(250ms);
  const int before = player_.Position();
  session_->MusicCheckTick();
  EXPECT_GE(player_.Position(), before);

  session_->Choose(settings::kMusic, false);
  const int stoppedAt = player_.Position();
  session_->MusicCheckTick();
  test_support::Sleep(200ms);
  EXPECT_EQ(player_.Position(), stoppedAt);
}

// After a failed open music is on and the player knows the name, but nothing is open: every tick
// of the loop check stays quiet.
TEST_F(GameSoundTest, AfterAFailedOpenTheLoopCheckIsSilent) {
  Start("[Main]\nMusic=1\n");
  std::filesystem::rename("music.mp3", "music.mp3.away");
  EXPECT_THROW(session_->Choose(settings::kMusic, true), std::runtime_error);
  std::filesystem::rename("music.mp3.away", "music.mp3");
  EXPECT_EQ(player_.FileName(), "music.mp3");
  for (int tick = 0; tick < 3; ++tick) EXPECT_NO_THROW(session_->MusicCheckTick());
  EXPECT_FALSE(player_.IsOpen());
}

// "Включена" with a game piece that cannot play ends with its box before the settings are saved,
// whatever the output does: here a sound server that never answers. The piece is checked on the
// spot; only its playing would wait for the output.
TEST_F(GameSoundTest, MusicOnWithAPieceThatCannotPlayIsToldBeforeTheSaveWhileTheOutputHangs) {
  std::ifstream lamePiece("music.mp3", std::ios::binary);
  const std::string mp3((std::istreambuf_iterator<char>(lamePiece)), std::istreambuf_iterator<char>());
  struct Case {
    const char* what;
    bool introEnded;
    std::string piece;
  };
  const Case cases[] = {
      {"during the intro, a piece cut before its first frame ends", false, mp3.substr(0, 100)},
      {"after the intro, a piece cut before its first frame ends", true, mp3.substr(0, 100)},
      {"after the intro, a WAV sound under the piece's name", true,
       std::string(WavHeader(22050, 1, 16, 4000)) + std::string(4000, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    audio::ShutdownAudioDevice();
    test_support::SlowOutput output(folder_.Path() / "output.fifo");
    test_support::WriteBytes("music.mp3", c.piece);
    const std::string before = "[Main]\nMusic=1\n";
    Start(before.c_str());
    session_->OpenSoundOutputInBackground();
    if (c.introEnded) session_->EndIntro();
    std::string error;
    // A command that waited for the output would still be waiting.
    ASSERT_TRUE(test_support::FinishesWithin(10s, [&] {
      try {
        session_->Choose(settings::kMusic, true);
      } catch (const std::exception& e) {
        error = e.what();
      }
    }));
    EXPECT_NE(error.find("Couldn't play 'music.mp3'"), std::string::npos) << error;
    std::ifstream ini("sharoryad.INI", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>()), before);
    EXPECT_FALSE(player_.IsOpen());
    EXPECT_FALSE(output.Rescued());
    session_.reset();
    player_.Close();
  }
}

}  // namespace
