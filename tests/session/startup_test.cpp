// Start-up: the order of its steps, the intro's piece once the window is shown, and the pieces
// that wait for a sound output still opening.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/session/session_fixture.h"
#include "tests/support/case_name.h"

namespace test_support {
namespace {

using session::Timer;
using StartupTest = SessionTest;

// The window's side of a command: an error the command raises reaches the error box.
template <class Command>
void AsTheWindowRuns(SessionRig& rig, Command command) {
  try {
    command();
  } catch (const std::exception& error) {
    rig.frontEnd.errors.push_back(error.what());
  }
}

TEST_F(StartupTest, TheWindowIsSetUpBeforeTheSettingsRunTheirCommands) {
  SessionRig& rig = Rig("[Main]\nRes=1\nMusic=1\n");
  rig.session.Start();
  // The scale's key runs the "1.5x" command last: it ticks, resizes and saves.
  const std::vector<std::string> expected{"scale 1x",       "timer Timer3 on", "timer Timer4 on",
                                          "tick Music off", "tick Res off",    "scale 1.5x"};
  ASSERT_GE(rig.journal.calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(rig.journal.calls.begin(), rig.journal.calls.begin() + 6), expected);
  EXPECT_EQ(rig.frontEnd.scale, session::Scale::OneAndHalf);
  EXPECT_FALSE(rig.frontEnd.ChoiceOn(settings::kMusic));
  EXPECT_TRUE(rig.frontEnd.errors.empty());
}

TEST_F(StartupTest, TheIntroPieceStartsOnlyOnceTheWindowIsShown) {
  SessionRig& rig = Rig(kDefaultSettings);
  rig.session.Start();
  EXPECT_TRUE(rig.frontEnd.ChoiceOn(settings::kMusic));
  EXPECT_TRUE(rig.sound.MusicPath().empty());
  EXPECT_TRUE(rig.journal.StartingWith("open").empty());

  // Shown: the output starts opening on its worker, then the piece is opened and played.
  rig.session.OpenSoundOutputInBackground();
  rig.session.StartIntroMusic();
  EXPECT_EQ(rig.journal.StartingWith("open"), (std::vector<std::string>{"open output", "open intro.mp3"}));
  EXPECT_TRUE(rig.journal.Has("play intro.mp3"));
  EXPECT_TRUE(rig.sound.MusicPlaying());
  EXPECT_TRUE(rig.frontEnd.TimerOn(Timer::Timer3));
  // A second showing starts nothing again.
  rig.session.StartIntroMusic();
  EXPECT_EQ(rig.journal.Count("open intro.mp3"), 1);
  EXPECT_TRUE(rig.frontEnd.errors.empty());
}

TEST_F(StartupTest, WithMusicOffTheOutputOpensWhenTheIntroEnds) {
  SessionRig& rig = Rig(kQuietSettings);
  rig.session.Start();
  rig.session.OpenSoundOutputInBackground();
  rig.session.StartIntroMusic();
  EXPECT_FALSE(rig.journal.Has("open output"));
  rig.session.EndIntro();
  // Before the new game, whose first step may beep.
  EXPECT_EQ(rig.journal.Count("open output"), 1);
  EXPECT_LT(rig.journal.IndexOf("open output"), rig.journal.IndexOf("hide intro"));
  EXPECT_EQ(rig.journal.StartingWith("open "), std::vector<std::string>{"open output"});
}

TEST_F(StartupTest, AMissingIntroPieceIsToldAndTheIntroGoesOn) {
  SessionRig& rig = Rig(kDefaultSettings);
  rig.sound.openErrors = {{"intro.mp3", "Cannot open intro.mp3"}};
  rig.session.Start();
  EXPECT_TRUE(rig.frontEnd.errors.empty());
  rig.session.StartIntroMusic();
  EXPECT_EQ(rig.frontEnd.errors, std::vector<std::string>{"Cannot open intro.mp3"});
  EXPECT_FALSE(rig.sound.MusicOpen());
  EXPECT_TRUE(rig.frontEnd.TimerOn(Timer::Timer3));
  EXPECT_TRUE(rig.frontEnd.introShown);
}

// "Выключена" chosen before the queued start of the intro piece has run finds it as it would at
// start-up: the piece opened and stopped, no error, nothing started later.
TEST_F(StartupTest, MusicOffBeforeTheIntroPieceStartsStopsItAsAtStartUp) {
  SessionRig& rig = Rig(kDefaultSettings);
  rig.session.Start();
  rig.journal.Clear();
  rig.session.Choose(settings::kMusic, false);
  EXPECT_EQ(rig.journal.calls,
            (std::vector<std::string>{"open intro.mp3", "play intro.mp3", "tick Music off", "stop intro.mp3"}));
  EXPECT_TRUE(rig.sound.MusicOpen());
  EXPECT_FALSE(rig.sound.MusicPlaying());
  EXPECT_NE(SettingsText().find("Music=1"), std::string::npos) << SettingsText();
  rig.journal.Clear();
  rig.session.StartIntroMusic();
  EXPECT_TRUE(rig.journal.calls.empty());
  EXPECT_TRUE(rig.frontEnd.errors.empty());
}

struct MissingPiecesCase {
  const char* name;
  bool byMenu;  // "Включена" chosen; otherwise the intro clicked away
  // Before the queued start of the intro piece has run, or once its box has been closed.
  bool beforeTheIntroPiece;
};

class MissingPiecesTest : public SessionTest, public ::testing::WithParamInterface<MissingPiecesCase> {};

// Neither piece is there and the output takes its time to open: the intro's box comes first and
// the game piece's when it is asked for, as with a quick output; nothing is left to tell later.
TEST_P(MissingPiecesTest, BothAreToldInOrderWhileTheOutputOpens) {
  const MissingPiecesCase& c = GetParam();
  SessionRig& rig = Rig(kDefaultSettings);
  rig.sound.openErrors = {{"intro.mp3", "Cannot open intro.mp3"}, {"music.mp3", "Cannot open music.mp3"}};
  rig.sound.outputOpening = true;
  rig.session.Start();
  rig.session.OpenSoundOutputInBackground();
  if (!c.beforeTheIntroPiece) {
    rig.session.StartIntroMusic();
    ASSERT_EQ(rig.frontEnd.errors.size(), 1u);
  }
  if (c.byMenu) {
    AsTheWindowRuns(rig, [&] { rig.session.Choose(settings::kMusic, true); });
  } else {
    AsTheWindowRuns(rig, [&] { rig.session.EndIntro(); });
  }
  EXPECT_EQ(rig.frontEnd.errors, (std::vector<std::string>{"Cannot open intro.mp3", "Cannot open music.mp3"}));
  EXPECT_FALSE(rig.sound.MusicOpen());

  rig.sound.outputOpening = false;
  rig.session.FinishOpeningMusic();
  EXPECT_FALSE(rig.sound.MusicWaitingForOutput());
  EXPECT_TRUE(rig.journal.StartingWith("ready").empty());
  EXPECT_EQ(rig.frontEnd.errors.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Startup, MissingPiecesTest,
                         ::testing::Values(MissingPiecesCase{"ClickOnTheIntro", false, false},
                                           MissingPiecesCase{"MusicOn", true, false},
                                           MissingPiecesCase{"ClickBeforeTheIntroPiece", false, true},
                                           MissingPiecesCase{"MusicOnBeforeTheIntroPiece", true, true}),
                         test_support::CaseName());

// Both pieces there, the output slow: the intro clicked away and the music switched off and on
// again while it opens. The watch runs meanwhile; once the output is open the last piece asked
// for is made ready, the watch stops, and the game piece plays.
TEST_F(StartupTest, PiecesAskedForWhileTheOutputOpensPlayOnceItHasOpened) {
  SessionRig& rig = Rig(kDefaultSettings);
  rig.sound.outputOpening = true;
  rig.session.Start();
  rig.session.OpenSoundOutputInBackground();
  rig.session.StartIntroMusic();
  EXPECT_TRUE(rig.frontEnd.TimerOn(Timer::SoundOutputWatch));
  rig.session.EndIntro();
  rig.session.Choose(settings::kMusic, false);
  rig.session.Choose(settings::kMusic, true);
  EXPECT_EQ(FileNameOf(rig.sound.MusicPath()), "music.mp3");
  EXPECT_TRUE(rig.sound.MusicWaitingForOutput());

  // A watch tick while the output is still opening changes nothing.
  rig.journal.Clear();
  rig.session.FinishOpeningMusic();
  EXPECT_TRUE(rig.journal.calls.empty());
  EXPECT_TRUE(rig.frontEnd.TimerOn(Timer::SoundOutputWatch));

  rig.sound.outputOpening = false;
  rig.session.FinishOpeningMusic();
  EXPECT_EQ(rig.journal.calls, (std::vector<std::string>{"timer SoundOutputWatch off", "ready music.mp3"}));
  EXPECT_FALSE(rig.sound.MusicWaitingForOutput());
  EXPECT_TRUE(rig.sound.MusicPlaying());
  EXPECT_TRUE(rig.frontEnd.errors.empty());
}

// An output that cannot open at all is told once, by the piece that waited for it.
TEST_F(StartupTest, AnOutputThatCannotOpenIsToldOnce) {
  SessionRig& rig = Rig(kDefaultSettings);
  rig.sound.outputOpening = true;
  rig.sound.outputError = "No audio device";
  rig.session.Start();
  rig.session.OpenSoundOutputInBackground();
  rig.session.StartIntroMusic();
  rig.session.EndIntro();
  EXPECT_TRUE(rig.frontEnd.errors.empty());

  rig.sound.outputOpening = false;
  rig.session.FinishOpeningMusic();
  EXPECT_EQ(rig.frontEnd.errors, (std::vector<std::string>{"No audio device"}));
  EXPECT_FALSE(rig.frontEnd.TimerOn(Timer::SoundOutputWatch));
  EXPECT_FALSE(rig.sound.MusicOpen());
}

}  // namespace
}  // namespace test_support
