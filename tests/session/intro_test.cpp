// The intro: the trumpeter frames and their timing, its end by a click or by the end of the piece
// it waits for, and a new game meanwhile.
#include "engine/intro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/session/session_fixture.h"
#include "tests/support/case_name.h"

namespace test_support {
namespace {

using session::Timer;

class IntroTest : public SessionTest {
 protected:
  // Timer3's interval as the window has it: the designed one until the session changes it.
  int IntroInterval() const {
    const int set = rig_->frontEnd.TimerInterval(Timer::Timer3);
    return set == 0 ? engine::kIntroFirstIntervalMs : set;
  }
  // Over: the picture has left the board and its timer is off.
  bool IntroOver() const { return !rig_->frontEnd.introShown && !rig_->frontEnd.TimerOn(Timer::Timer3); }
  int IntroFramesDrawn() const { return static_cast<int>(rig_->journal.StartingWith("intro frame").size()); }
};

TEST_F(IntroTest, StartShowsTheTitleAloneWithItsTimerRunning) {
  SessionRig& rig = Started(kQuietSettings);
  EXPECT_TRUE(rig.frontEnd.TimerOn(Timer::Timer3));
  EXPECT_EQ(IntroInterval(), engine::kIntroFirstIntervalMs);
  EXPECT_EQ(rig.frontEnd.lastIntroFrame, engine::kIntroNoFrame);
  EXPECT_EQ(IntroFramesDrawn(), 0);
  EXPECT_TRUE(rig.frontEnd.introShown);
  EXPECT_TRUE(BallsShown(rig.frontEnd).empty());
}

TEST_F(IntroTest, FramesIntervalsAndTheLoopPauseFollowTheTicks) {
  SessionRig& rig = Started(kQuietSettings);
  struct Tick {
    int frame;
    int intervalAfter;
    bool paused;
  };
  std::vector<Tick> ticks;
  for (int frame = 0; frame <= 9; ++frame) ticks.push_back({frame, 80, false});
  for (int loop = 0; loop < 3; ++loop) {
    ticks.push_back({7, 180, true});
    ticks.push_back({8, 180, false});
    ticks.push_back({9, 180, false});
  }
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE("tick " + std::to_string(i));
    const Tick& tick = ticks[i];
    rig.journal.Clear();
    const int pausedBefore = rig.frontEnd.pausedMs;
    rig.session.IntroTick();
    EXPECT_EQ(rig.frontEnd.lastIntroFrame, tick.frame);
    EXPECT_EQ(IntroInterval(), tick.intervalAfter);
    EXPECT_EQ(rig.frontEnd.pausedMs - pausedBefore, tick.paused ? 400 : 0);
    // The trumpeters draw breath before the loop's first frame is shown, not after it.
    const std::string frame = "intro frame " + std::to_string(tick.frame);
    if (tick.paused) {
      EXPECT_LT(rig.journal.IndexOf("pause 400"), rig.journal.IndexOf(frame));
    }
    EXPECT_EQ(rig.journal.Count(frame), 1);
    // Music is off, so the intro never ends by itself.
    EXPECT_FALSE(IntroOver());
  }
  EXPECT_TRUE(BallsShown(rig.frontEnd).empty());
}

TEST_F(IntroTest, AClickBeforeTheFirstTickEndsItWithoutAFrame) {
  SessionRig& rig = Started(kQuietSettings);
  rig.session.EndIntro();
  EXPECT_TRUE(IntroOver());
  EXPECT_EQ(IntroFramesDrawn(), 0);
  EXPECT_EQ(BallsShown(rig.frontEnd).size(), 3u);
  EXPECT_EQ(rig.frontEnd.score, 0);
}

TEST_F(IntroTest, ANewGameDuringTheIntroIsStartedAfreshAtItsEnd) {
  SessionRig& rig = Started(kQuietSettings);
  rig.session.NewGame();
  // The game is on the hidden board; the picture still covers it and the intro goes on.
  ASSERT_EQ(BallsShown(rig.frontEnd).size(), 3u);
  EXPECT_TRUE(rig.frontEnd.introShown);
  EXPECT_TRUE(rig.frontEnd.TimerOn(Timer::Timer3));
  rig.session.IntroTick();
  EXPECT_EQ(rig.frontEnd.lastIntroFrame, 0);

  // Played a little under the picture: one ball moved to an empty neighbour, three more came.
  const Cell ball = BallsShown(rig.frontEnd).front();
  const Cell target{ball.column, ball.row == 0 ? 1 : ball.row - 1};
  ClickCell(ball);
  ClickCell(target);
  ASSERT_EQ(BallsShown(rig.frontEnd).size(), 6u);

  rig.journal.Clear();
  rig.session.EndIntro();
  EXPECT_TRUE(IntroOver());
  // The end of the intro started the game afresh: three new balls, no points, and the frame
  // the intro stopped at is the last one drawn.
  EXPECT_EQ(BallsShown(rig.frontEnd).size(), 3u);
  EXPECT_EQ(rig.frontEnd.score, 0);
  EXPECT_EQ(IntroFramesDrawn(), 0);
  EXPECT_EQ(rig.frontEnd.lastIntroFrame, 0);
}

TEST_F(IntroTest, MusicOnWithNeitherPieceStillAnimatesAndEndsOnAClick) {
  SessionRig& rig = Rig(kDefaultSettings);
  rig.sound.openErrors = {{"intro.mp3", "Cannot open intro.mp3"}, {"music.mp3", "Cannot open music.mp3"}};
  rig.session.Start();
  rig.session.StartIntroMusic();
  EXPECT_TRUE(rig.frontEnd.ChoiceOn(settings::kMusic));
  EXPECT_EQ(rig.frontEnd.errors, std::vector<std::string>{"Cannot open intro.mp3"});
  EXPECT_FALSE(rig.sound.MusicOpen());
  for (int tick = 0; tick < 13; ++tick) rig.session.IntroTick();
  EXPECT_EQ(rig.frontEnd.lastIntroFrame, 9);
  EXPECT_EQ(IntroInterval(), 180);
  EXPECT_EQ(rig.frontEnd.errors.size(), 1u);
  EXPECT_FALSE(IntroOver());

  // The click ends it; the game piece is missing too, which is shown once, when the new board has
  // grown and the piece is to start.
  rig.frontEnd.holdClock = true;
  rig.session.EndIntro();
  EXPECT_EQ(rig.frontEnd.errors.size(), 1u);
  rig.PlayOut();
  EXPECT_EQ(rig.frontEnd.errors, (std::vector<std::string>{"Cannot open intro.mp3", "Cannot open music.mp3"}));
  EXPECT_GT(rig.journal.IndexOf("error Cannot open music.mp3"), rig.journal.IndexOf("pause 50"));
  EXPECT_TRUE(IntroOver());
  EXPECT_EQ(BallsShown(rig.frontEnd).size(), 3u);
  // Nothing open: the loop check stays silent.
  for (int tick = 0; tick < 3; ++tick) EXPECT_NO_THROW(rig.session.MusicCheckTick());
  EXPECT_EQ(rig.frontEnd.errors.size(), 2u);
}

struct EndRuleCase {
  const char* name;
  const char* settings;
  // During the intro: "" nothing, "off" music switched off once the piece ended, "on" switched on
  // at once.
  std::string command;
  bool ends;
  // The piece whose end the intro waits for.
  std::string watched;
};

class IntroEndRuleTest : public IntroTest, public ::testing::WithParamInterface<EndRuleCase> {};

TEST_P(IntroEndRuleTest, TheIntroEndsWithThePieceItWaitsFor) {
  const EndRuleCase& c = GetParam();
  SessionRig& rig = Started(c.settings);
  if (c.command == "on") rig.session.Choose(settings::kMusic, true);
  EXPECT_EQ(FileNameOf(rig.sound.MusicPath()), c.watched);

  // While the piece sounds, a tick only draws.
  rig.session.IntroTick();
  EXPECT_EQ(rig.frontEnd.lastIntroFrame, 0);
  EXPECT_FALSE(IntroOver());
  EXPECT_TRUE(BallsShown(rig.frontEnd).empty());
  if (!c.watched.empty()) {
    EXPECT_TRUE(rig.sound.MusicPlaying());
    rig.sound.atEnd = true;
  }
  if (c.command == "off") rig.session.Choose(settings::kMusic, false);

  // The tick after the end still draws its frame first.
  rig.journal.Clear();
  rig.session.IntroTick();
  EXPECT_EQ(rig.frontEnd.lastIntroFrame, 1);
  EXPECT_EQ(rig.journal.IndexOf("intro frame 1"), 0);
  EXPECT_EQ(IntroOver(), c.ends);
  EXPECT_EQ(BallsShown(rig.frontEnd).size(), c.ends ? 3u : 0u);
  if (c.ends) {
    // The game piece starts from its beginning.
    const std::vector<std::string> music = rig.journal.StartingWith("open");
    EXPECT_EQ(music, std::vector<std::string>{"open music.mp3"});
    EXPECT_EQ(FileNameOf(rig.sound.MusicPath()), "music.mp3");
    EXPECT_TRUE(rig.sound.MusicPlaying());
    EXPECT_FALSE(rig.sound.MusicAtEnd());
  } else {
    EXPECT_TRUE(rig.frontEnd.introShown);
  }
  EXPECT_TRUE(rig.frontEnd.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Music, IntroEndRuleTest,
                         ::testing::Values(EndRuleCase{"OnTheFanfaresEnd", kDefaultSettings, "", true, "intro.mp3"},
                                           EndRuleCase{"SwitchedOff", kDefaultSettings, "off", false, "intro.mp3"},
                                           EndRuleCase{"SwitchedOnTheGamePiecesEnd", kQuietSettings, "on", true,
                                                       "music.mp3"},
                                           EndRuleCase{"OffFromTheStart", kQuietSettings, "", false, ""}),
                         test_support::CaseName());

}  // namespace
}  // namespace test_support
