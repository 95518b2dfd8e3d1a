// The board keys a screen reader's bridge copies: each copy is played or dropped by when its
// original reached the window, against the turns that ended since.
#include "app/key_copies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// One thing the window sees, written as in the game's key log: "original Left" (the platform's
// key at the window), "went on Left" (it reached the board itself), "copy Left" (the bridge's
// copy at the board), "off" and "on" (board input switched).
struct CopiesCase {
  std::string name;
  std::vector<std::string> steps;
  std::vector<std::string> played;  // the copies played, in order; the others were dropped
};
void PrintTo(const CopiesCase& c, std::ostream* out) { *out << c.name; }

app::KeyCopies::Key KeyNamed(const std::string& name) {
  // Key codes as the toolkit's: only their difference matters here.
  if (name == "Space") return {0x20, 0, 65, false};
  if (name == "Left") return {0x01000012, 0, 113, false};
  if (name == "Up") return {0x01000013, 0, 111, false};
  if (name == "HeldLeft") return {0x01000012, 0, 113, true};
  ADD_FAILURE() << "no key " << name;
  return {};
}

class KeyCopiesTest : public ::testing::TestWithParam<CopiesCase> {};

TEST_P(KeyCopiesTest, CopiesOfKeysPressedBeforeInputCameBackAreDropped) {
  app::KeyCopies copies;
  std::vector<std::string> played;
  for (const std::string& step : GetParam().steps) {
    const auto keyAfter = [&](const std::string& prefix) { return KeyNamed(step.substr(prefix.size())); };
    if (step == "off" || step == "on") {
      copies.SetInput(step == "on");
    } else if (step.starts_with("original ")) {
      copies.OriginalArrived(keyAfter("original "));
    } else if (step.starts_with("went on ")) {
      copies.OriginalWentOn(keyAfter("went on "));
    } else if (step.starts_with("copy ")) {
      if (!copies.CopyIsStale(keyAfter("copy "))) played.push_back(step.substr(5));
    } else {
      ADD_FAILURE() << "no step " << step;
    }
  }
  EXPECT_EQ(played, GetParam().played);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyCopiesTest,
    ::testing::Values(
        // No screen reader: every key goes straight on, and a key sent by the program itself (not
        // the platform's) pairs with nothing and is played.
        CopiesCase{"WithoutAReaderNothingIsDropped",
                   {"original Space", "went on Space", "off", "on", "original Left", "went on Left", "copy Left"},
                   {"Left"}},
        // The arrow came 30 ms after the Space, before the reader had answered for the Space.
        CopiesCase{"ArrowPressedAfterTheSpaceThatStartsAWalk",
                   {"original Space", "original Left", "copy Space", "off", "on", "copy Left"},
                   {"Space"}},
        CopiesCase{
            "SeveralKeysPressedAfterTheSpace",
            {"original Space", "original Left", "original Up", "copy Space", "off", "on", "copy Left", "copy Up"},
            {"Space"}},
        CopiesCase{
            "KeysPressedBeforeTheSpaceArePlayedInOrder",
            {"original Left", "original Up", "original Space", "copy Left", "copy Up", "copy Space", "off", "on"},
            {"Left", "Up", "Space"}},
        CopiesCase{"KeyPressedAfterInputCameBackIsPlayed",
                   {"original Space", "copy Space", "off", "on", "original Left", "copy Left"},
                   {"Space", "Left"}},
        CopiesCase{"KeyArrivingWhileInputIsOffIsDroppedWhenItsCopyComesAfter",
                   {"original Space", "copy Space", "off", "original Left", "on", "copy Left"},
                   {"Space"}},
        CopiesCase{"CopyBeforeInputIsBackIsLeftToTheBoard", {"off", "original Left", "copy Left", "on"}, {"Left"}},
        // Input switched on while it was on (a new game) ends no turn.
        CopiesCase{"InputOnWithoutATurnDropsNothing", {"original Left", "on", "copy Left"}, {"Left"}},
        // The reader kept the first Up for itself: its copy never comes, and it is passed over.
        CopiesCase{"KeyKeptByTheReaderIsPassedOver",
                   {"original Up", "original Left", "copy Left", "off", "on", "original Up", "copy Up"},
                   {"Left", "Up"}},
        // A held arrow's repeat pairs with its own original, not with the first press.
        CopiesCase{"RepeatPairsWithItsOwnOriginal",
                   {"original Left", "copy Left", "off", "on", "original HeldLeft", "copy HeldLeft"},
                   {"Left", "HeldLeft"}},
        // The original that went on to the board gets no copy: a later copy of the same key pairs
        // with the next original.
        CopiesCase{"KeyThatWentOnWaitsForNoCopy",
                   {"original Space", "original Left", "went on Left", "copy Space", "off", "on", "original Left",
                    "copy Left"},
                   {"Space", "Left"}}),
    test_support::CaseName());

}  // namespace
