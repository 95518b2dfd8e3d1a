// A move played through the session: the board takes no input while the ball walks, the walk waits
// the step delay between its steps, and a removal that scores reaches the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/session/game_driver.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/session_doubles.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 7;

class PlayedTurnTest : public ::testing::Test {
 protected:
  PlayedTurnTest() : previous_(fs::current_path()) {
    fs::current_path(folder_.Path());
    std::ofstream(folder_.Path() / "sharoryad.INI") << "[Main]\nMusic=1\n";
    session::StartOptions options;
    options.settingsPath = (folder_.Path() / "sharoryad.INI").string();
    options.seed = kSeed;
    rig_.emplace(options);
    rig_->session.Start();
    driver_.emplace(*rig_, kSeed);
    driver_->EndIntro();
  }
  ~PlayedTurnTest() override { fs::current_path(previous_); }

  test_support::ScratchFolder folder_;
  fs::path previous_;
  std::optional<SessionRig> rig_;
  std::optional<GameDriver> driver_;
};

TEST_F(PlayedTurnTest, TheWalkWaitsTheStepDelayWithTheBoardClosedToInput) {
  Journal& journal = rig_->journal;
  journal.Clear();
  ASSERT_TRUE(driver_->Move(false));

  const std::vector<std::string> pauses = journal.StartingWith("pause ");
  ASSERT_FALSE(pauses.empty());
  EXPECT_TRUE(std::all_of(pauses.begin(), pauses.end(), [](const std::string& p) { return p == "pause 50"; }));
  const auto first = std::find(journal.calls.begin(), journal.calls.end(), "pause 50");
  const auto last = std::find(journal.calls.rbegin(), journal.calls.rend(), "pause 50").base();
  // Input goes off before the first step and comes back only after the last one.
  EXPECT_NE(std::find(journal.calls.begin(), first, "input off"), first);
  EXPECT_EQ(std::find(first, journal.calls.end(), "input off"), journal.calls.end());
  EXPECT_NE(std::find(last, journal.calls.end(), "input on"), journal.calls.end());
  EXPECT_EQ(std::find(first, last, "input on"), last);
  EXPECT_TRUE(rig_->frontEnd.boardInput);
}

TEST_F(PlayedTurnTest, ARemovalThatScoresReachesThePanelAfterTheRemovalTimer) {
  rig_->journal.Clear();
  ASSERT_TRUE(driver_->PlayUntilScore(1));
  const Journal& journal = rig_->journal;
  // The run is removed by Timer2's tick, which switches itself off, and then the score is drawn.
  const int timerOn = journal.IndexOf("timer Timer2 on");
  const int timerOff = journal.IndexOf("timer Timer2 off");
  ASSERT_GE(timerOn, 0);
  EXPECT_GT(timerOff, timerOn);
  const int score = driver_->State().Score;
  EXPECT_GE(score, 10);
  EXPECT_EQ(rig_->frontEnd.score, score);
  EXPECT_GT(journal.IndexOf("score " + std::to_string(score)), timerOff);
  EXPECT_EQ(journal.Count("effect zap.wav"), score / 2);
}

}  // namespace
}  // namespace test_support
