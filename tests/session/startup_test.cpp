// Start-up: the order of its steps, what a damaged settings file leaves, and the intro's piece.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/session/session_doubles.h"
#include "tests/support/scratch_folder.h"

namespace sessiontest {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  session::StartOptions Options(const std::string& settings) {
    const std::string path = (folder_ / "sharoryad.INI").string();
    std::ofstream(path) << settings;
    session::StartOptions options;
    options.settingsPath = path;
    options.seed = 7;
    return options;
  }

  test_support::ScratchFolder folder_;
};

TEST_F(StartupTest, TheWindowIsSetUpBeforeTheSettingsRunTheirCommands) {
  SessionRig rig(Options("[Main]\nRes=1\nMusic=1\n"));
  rig.session.Start();
  // The scale's key runs the "1.5x" command last: it ticks, resizes and saves.
  const std::vector<std::string> expected{"scale 1x",       "timer Timer3 on", "timer Timer4 on",
                                          "tick Music off", "tick Res off",    "scale 1.5x"};
  ASSERT_GE(rig.journal.calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(rig.journal.calls.begin(), rig.journal.calls.begin() + 6), expected);
  EXPECT_EQ(rig.frontEnd.scale, session::Scale::OneAndHalf);
  EXPECT_TRUE(rig.frontEnd.ChoiceOff(settings::kMusic));
  EXPECT_TRUE(rig.frontEnd.errors.empty());
}

}  // namespace
}  // namespace sessiontest
