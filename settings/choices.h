// The player's menu choices as the settings file knows them: key, default and how a value read
// back applies. The menu builds its radio pairs from the same rows, in the same order.
#pragma once

#include <array>
#include <cstddef>

namespace settings {

// Each choice is a radio pair of the menu, its "on" item first. The file stores, as 1 or 0,
// whether the pair's mark stands away from where it stands at first: the five choices of the
// menu as it always was start on, so their key holds the mark of the "off" item (for the scale,
// "1.5x"); the symbols on the balls start off, so theirs holds the mark of "Включены".
struct Choice {
  const char* key;
  int defaultValue;
  // False: any value but 0 moves the mark. True: exactly 1 runs the "off" item's command, after
  // every other key, because that command saves and must write back the values just read.
  bool valueRunsCommand;
  // Whether the "on" item is ticked at first.
  bool onAtFirst;
  // The key is written once it holds 1 or stands in the file already, so that a player who never
  // moves the mark keeps the file the game always wrote.
  bool writtenOnceMoved;
};

// In the order of the file's lines, which is also the menu's order.
inline constexpr std::array<Choice, 6> kChoices{{
    {"Res", 0, true, true, false},
    {"Music", 0, false, true, false},
    {"Sound", 0, false, true, false},
    {"Hint", 0, false, true, false},
    {"Steps", 0, false, true, false},
    {"Symbols", 0, false, false, true},
}};

// Where each choice stands in kChoices.
inline constexpr std::size_t kScale = 0;
inline constexpr std::size_t kMusic = 1;
inline constexpr std::size_t kSound = 2;
inline constexpr std::size_t kHint = 3;
inline constexpr std::size_t kSteps = 4;
inline constexpr std::size_t kSymbols = 5;

// Whether the choice's mark stands on its "on" item, given whether the mark has moved.
inline constexpr bool OnWhenMoved(std::size_t choice, bool moved) { return kChoices[choice].onAtFirst != moved; }

}  // namespace settings
