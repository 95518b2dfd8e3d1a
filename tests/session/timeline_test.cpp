// A turn played on the session's clock, the clock held by the test: the frames come one wait at a
// time and are those the blocking design drew; the player's words, the record entry, the board's
// input and whatever the player asks for meanwhile come where the design has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "session/board_cursor.h"
#include "tests/session/session_fixture.h"
#include "tests/support/planned_game.h"

namespace test_support {
namespace {

using session::Timer;

constexpr std::uint32_t kSeed = 7;

class TimelineTest : public SessionTest {
 protected:
  // Started, the intro ended and the first game grown on a free clock.
  SessionRig& Playing() {
    SessionRig& rig = Started(kQuietSettings);
    rig.session.EndIntro();
    return rig;
  }

  // The seeded first game's ball and the farthest cell it can walk to.
  static std::pair<Cell, Cell> LongestWalk() {
    const SameDice game(kSeed);
    std::pair<Cell, Cell> walk{};
    std::size_t longest = 0;
    for (int column = 0; column < engine::kColumns; ++column)
      for (int row = 0; row < engine::kRows; ++row) {
        if (game.game.State().board[column][row] == engine::kEmpty) continue;
        const std::vector<Cell> reach = Reachable(game.game.State().board, {column, row});
        if (reach.size() > longest) longest = reach.size(), walk = {{column, row}, reach.back()};
      }
    return walk;
  }

  // The longest walk started with the clock held: its first frame is on its wait.
  SessionRig& Walking() {
    const auto [ball, target] = LongestWalk();
    SessionRig& rig = Playing();
    ClickCell(ball);
    rig.frontEnd.holdClock = true;
    ClickCell(target);
    return rig;
  }

  std::size_t Pauses() const { return rig_->journal.StartingWith("pause ").size(); }
};

TEST_F(TimelineTest, AWalkShowsTheSameFramesOneWaitAtATimeAndIsToldWhenItHasPlayed) {
  const auto [ball, target] = LongestWalk();
  // The same turn on a free clock, as the design drew it in one go.
  SessionRig& free = Playing();
  ClickCell(ball);
  free.journal.Clear();
  free.frontEnd.told.clear();
  ClickCell(target);
  const std::vector<std::string> designed = free.journal.calls;
  const std::vector<std::string> told = free.frontEnd.told;
  ASSERT_GE(std::count(designed.begin(), designed.end(), "pause 50"), 3 * 8);

  SessionRig& rig = Playing();
  ClickCell(ball);
  rig.journal.Clear();
  rig.frontEnd.told.clear();
  rig.frontEnd.holdClock = true;
  ClickCell(target);
  EXPECT_EQ(Pauses(), 1u) << "the first frame, then its wait";
  EXPECT_FALSE(rig.frontEnd.boardInput) << "input goes off at once";
  EXPECT_TRUE(rig.frontEnd.told.empty()) << "nothing is told before it is seen";
  // Asked meanwhile, the board tells the game the picture shows: the ball is not there yet.
  EXPECT_TRUE(rig.session.CellWords(target.column, target.row).starts_with("пусто"))
      << rig.session.CellWords(target.column, target.row);
  std::size_t waits = 1;
  while (rig.frontEnd.waiting) {
    EXPECT_EQ(Pauses(), waits);
    EXPECT_FALSE(rig.frontEnd.boardInput);
    EXPECT_TRUE(rig.frontEnd.told.empty());
    rig.EndWait();
    ++waits;
  }
  EXPECT_EQ(rig.journal.calls, designed);
  EXPECT_EQ(rig.frontEnd.told, told);
  EXPECT_TRUE(rig.frontEnd.boardInput);
  EXPECT_NE(rig.session.CellWords(target.column, target.row).find(" шар"), std::string::npos);
}

TEST_F(TimelineTest, WhatComesDuringAWaitRunsOnceTheTurnHasPlayedInTheOrderItCame) {
  SessionRig& rig = Walking();
  ASSERT_TRUE(rig.frontEnd.waiting);
  const std::size_t before = rig.journal.calls.size();
  // The board's own input is off: a release and its keys are dropped, not kept for later.
  ClickCell(LongestWalk().first);
  rig.session.PressKey(session::BoardKey::Right);
  rig.session.PressKey(session::BoardKey::Activate);
  // Menu commands, the window's own included, wait for the turn.
  rig.session.Choose(settings::kHint, false);
  rig.session.MenuCommand([&] { rig.journal.Add("rules dialog"); });
  rig.session.NewGame();
  EXPECT_EQ(rig.journal.calls.size(), before);

  rig.PlayOut();
  const int inputOn = rig.journal.IndexOf("input on");
  const int hintOff = rig.journal.IndexOf("tick Hint off");
  const int dialog = rig.journal.IndexOf("rules dialog");
  ASSERT_GE(inputOn, 0);
  EXPECT_GT(hintOff, inputOn);
  EXPECT_GT(dialog, hintOff);
  // The new game's first drawing comes after the dialog; the cursor never showed.
  const auto newGame = std::find_if(rig.journal.calls.begin() + dialog, rig.journal.calls.end(),
                                    [](const std::string& call) { return call.starts_with("sprite "); });
  EXPECT_NE(newGame, rig.journal.calls.end());
  EXPECT_TRUE(rig.journal.StartingWith("cursor (").empty()) << "a dropped key showed the cursor";
  EXPECT_EQ(rig.frontEnd.told.back().rfind("Новая игра", 0), 0u) << rig.frontEnd.told.back();
  EXPECT_FALSE(rig.frontEnd.ChoiceOn(settings::kHint));
}

TEST_F(TimelineTest, ClosingDuringAWalkEndsItAtOnce) {
  SessionRig& rig = Walking();
  rig.session.NewGame();
  rig.session.Close();
  const std::size_t closed = rig.journal.calls.size();
  rig.PlayOut();
  EXPECT_EQ(rig.journal.calls.size(), closed) << "nothing played or run after the close";
  EXPECT_FALSE(rig.frontEnd.boardInput);
}

TEST_F(TimelineTest, TheRecordEntryOpensWhereTheFullBoardIsShownAndTheReportFollowsTheTurn) {
  const Plan plan = PlanGame(kSeed, PlanEnd::kRecord);
  ASSERT_TRUE(plan.endsWithRecord);
  SessionRig& rig = Playing();
  for (std::size_t i = 0; i + 1 < plan.clicks.size(); ++i) {
    ClickCell(plan.clicks[i]);
    if (rig.frontEnd.TimerOn(Timer::Timer2)) rig.session.RemovalTick();
  }
  rig.journal.Clear();
  rig.frontEnd.told.clear();
  const Cell last = plan.clicks.back();
  std::string wordsWhileAsked;
  rig.frontEnd.whileAskingName = [&] { wordsWhileAsked = rig.session.CellWords(last.column, last.row); };
  rig.frontEnd.holdClock = true;
  ClickCell(last);
  EXPECT_FALSE(rig.journal.Has("ask name")) << "not before the frames that fill the board";
  rig.PlayOut();

  const int askName = rig.journal.IndexOf("ask name");
  const int lastPause = static_cast<int>(rig.journal.calls.rend() -
                                         std::find(rig.journal.calls.rbegin(), rig.journal.calls.rend(), "pause 50")) -
                        1;
  ASSERT_GE(askName, 0);
  EXPECT_GT(askName, lastPause) << "after the last growth frame";
  EXPECT_GT(rig.journal.IndexOf("show records"), askName);
  EXPECT_GT(rig.journal.IndexOf("input on"), rig.journal.IndexOf("show records"));
  EXPECT_NE(wordsWhileAsked.find(" шар"), std::string::npos) << wordsWhileAsked;
  ASSERT_FALSE(rig.frontEnd.told.empty());
  EXPECT_NE(rig.frontEnd.told.back().find("Игра окончена"), std::string::npos) << rig.frontEnd.told.back();
}

TEST_F(TimelineTest, TheBreathHoldsTheIntroTicksAndAClickUntilFrameSevenIsDrawn) {
  SessionRig& rig = Started(kQuietSettings);
  for (int tick = 0; tick < engine::kIntroFrameCount; ++tick) rig.session.IntroTick();
  rig.frontEnd.holdClock = true;
  rig.journal.Clear();
  rig.session.IntroTick();
  EXPECT_EQ(rig.journal.calls, (std::vector<std::string>{"interval Timer3 180", "pause 400"}));
  // Timer3 falls due twice during the breath, and the player clicks the picture.
  rig.session.IntroTick();
  rig.session.IntroTick();
  rig.session.EndIntro();
  EXPECT_EQ(rig.frontEnd.lastIntroFrame, 9);
  EXPECT_TRUE(rig.frontEnd.introShown);
  rig.PlayOut();
  // Frame 7 ends the breath, the held tick draws one frame more, then the click ends the intro.
  EXPECT_EQ(rig.journal.StartingWith("intro frame"), (std::vector<std::string>{"intro frame 7", "intro frame 8"}));
  EXPECT_GT(rig.journal.IndexOf("hide intro"), rig.journal.IndexOf("intro frame 8"));
  EXPECT_FALSE(rig.frontEnd.introShown);
}

}  // namespace
}  // namespace test_support
