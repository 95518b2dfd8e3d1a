// The INI file beside the executable that carries the five menu choices between runs.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace settings {

// The radio items whose check marks the settings file reads and writes. Each boolean key stores
// the item that switches its option *off*; the scale key stores the 1.5x item.
enum class SettingsItem { N15x1, N4, N8, N11, N18 };

// The menu as the settings file sees it; the main window implements it, tests fake it.
class SettingsMenu {
 public:
  virtual ~SettingsMenu() = default;
  virtual bool IsTicked(SettingsItem item) const = 0;
  // Ticks the item, which clears the other item of its radio pair.
  virtual void Tick(SettingsItem item) = 0;
  // The 1.5x scale command exactly as if the player had chosen it (it saves the settings itself).
  virtual void N15x1Click() = 0;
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

// Reads "Music", "Sound", "Hint", "Steps" into the "off" items, then "Res" (1 runs N15x1Click),
// from one reading of the file; an oversized file leaves the defaults.
// Of a key given twice the first counts; a value in single or double quotes is read without them. Only a
// regular file is read: anything else leaves the defaults.
void LoadSettings(const std::string& path, SettingsMenu& menu);

// Writes "Res", "Music", "Sound", "Hint", "Steps", in one replace of the whole file (through a link
// to its target; written over in place when its folder takes no new file) that leaves the bytes writing them in that order one by one would leave: only
// their values change and every other line stays byte for byte. Throws SettingsWriteError when
// the write is refused; nothing is written then. A file that exists but cannot be read, that is
// or would become larger than kMaxSettingsFileBytes, or that the reader and the writer would not see alike, is
// not written.
void SaveSettings(const std::string& path, const SettingsMenu& menu);

}  // namespace settings
