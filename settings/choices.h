// The player's five menu choices as the settings file knows them: key, default and how a value
// read back applies. The menu builds its radio pairs from the same rows, in the same order.
#pragma once

#include <array>
#include <cstddef>

namespace settings {

// Each choice is a radio pair of the menu; the file stores the check mark of the pair's second
// item, the one that switches the option off (for the scale, "1.5x"), as 1 or 0.
struct Choice {
  const char* key;
  int defaultValue;
  // False: any value but 0 ticks the "off" item. True: exactly 1 runs the "off" item's command,
  // after every other key, because that command saves and must write back the values just read.
  bool valueRunsCommand;
};

// In the order of the file's lines, which is also the menu's order.
inline constexpr std::array<Choice, 5> kChoices{{
    {"Res", 0, true},
    {"Music", 0, false},
    {"Sound", 0, false},
    {"Hint", 0, false},
    {"Steps", 0, false},
}};

// Where each choice stands in kChoices.
inline constexpr std::size_t kScale = 0;
inline constexpr std::size_t kMusic = 1;
inline constexpr std::size_t kSound = 2;
inline constexpr std::size_t kHint = 3;
inline constexpr std::size_t kSteps = 4;

}  // namespace settings
