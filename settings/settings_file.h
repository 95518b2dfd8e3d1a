// The INI file beside the executable that carries the menu's choices between runs.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "settings/choices.h"

namespace settings {

// The menu as the settings file sees it; the session implements it, tests fake it. A choice
// is its place in kChoices.
class SettingsMenu {
 public:
  virtual ~SettingsMenu() = default;
  // Whether the choice's first item ("Включена", for the scale "1x") carries the check mark. The
  // file stores 1 while the mark stands away from where it stands at first, 0 otherwise.
  virtual bool IsOn(std::size_t choice) const = 0;
  // Ticks one item of the choice's radio pair, which clears the other.
  virtual void Tick(std::size_t choice, bool on) = 0;
  // That item's command exactly as if the player had chosen it (it saves the settings itself).
  virtual void Choose(std::size_t choice, bool on) = 0;
};

// A write the system refused; its text is "Unable to write to <path>".
class SettingsWriteError : public std::runtime_error {
 public:
  explicit SettingsWriteError(const std::string& path);
};

// The game writes six short lines, and even a file kept with notes by hand holds a few kilobytes.
// One larger than this is something else in its place (a log, a dump): it is neither read nor
// rewritten, so nothing of it is lost. A save at this size still fits in a frame; at 1 MiB the
// reader's check alone takes several frames.
inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

// A profile value as an integer: decimal, or hexadecimal after "0x"/"0X"; anything else
// (empty, not a number, out of the 32-bit range) gives the default.
int ParseProfileInt(const std::string& text, int defaultValue);

// Reads every key of kChoices into its radio pair (any value but 0 moves the mark away from where it stands at first:
// for the five choices the menu always had, to the second item), the keys whose value runs a command last (so "Music",
// "Sound", "Hint", "Steps", "Symbols", then "Res": 1 runs the "1.5x" command), from one reading of the file; an
// oversized file leaves the defaults. Of a key given twice the first counts; a value in single or double quotes is
// read without them. Only a regular file is read: anything else leaves the defaults.
void LoadSettings(const std::string& path, SettingsMenu& menu);

// Writes the keys of kChoices ("Res", "Music", "Sound", "Hint", "Steps", and "Symbols" once it is 1 or stands in the
// file) in one replace of the whole file (through a link to its target; written over in place when its folder takes no
// new file) that leaves the bytes writing them in that order one by one would leave: only their values change and
// every other line stays byte for byte. Throws SettingsWriteError when the write is refused; nothing is written then. A
// file that exists but cannot be read, that is or would become larger than kMaxSettingsFileBytes, or that the reader
// and the writer would not see alike, is not written.
void SaveSettings(const std::string& path, const SettingsMenu& menu);

}  // namespace settings
