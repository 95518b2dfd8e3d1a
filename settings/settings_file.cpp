// Reading and writing the player's menu choices in the INI file beside the executable.
#include "settings/settings_file.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "files/file_error.h"
#include "files/overwrite_file.h"
#include "files/regular_file.h"
#include "files/replace_file.h"
#include "settings/settings_text.h"

namespace settings {
namespace {

constexpr const char* kSection = "Main";

bool IsSpaceAroundNumber(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The file as a save or a load sees it; one bigger than the limit is no settings file of ours.
struct SettingsText {
  files::ReadStatus status;
  std::string bytes;
  bool tooLarge;
};

SettingsText ReadSettingsText(const std::string& path) {
  files::ReadResult file = files::ReadRegularFile(path, kMaxSettingsFileBytes + 1);
  const bool tooLarge = file.bytes.size() > kMaxSettingsFileBytes;
  return {file.status, tooLarge ? std::string() : std::move(file.bytes), tooLarge};
}

// Replacing the file needs a new file beside it. A folder the player may not write to (a game
// folder shared by several players) takes none, yet a settings file there that the player may
// write was always saved: it is then written over in place, as a last resort.
void WriteSettingsText(const std::string& path, const std::string& bytes, bool exists) {
  try {
    files::ReplaceFileContents(path, bytes);
    return;
  } catch (const files::FileError& error) {
    const bool folderRefused = error.Error() == EACCES || error.Error() == EPERM;
    if (!exists || !folderRefused) throw SettingsWriteError(path);
  }
  // A file the player may not write refuses here as it did above.
  try {
    files::OverwriteFileContents(path, bytes);
  } catch (const files::FileError&) {
    throw SettingsWriteError(path);
  }
}

}  // namespace

SettingsWriteError::SettingsWriteError(const std::string& path) : std::runtime_error("Unable to write to " + path) {}

int ParseProfileInt(const std::string& text, int defaultValue) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpaceAroundNumber(text[begin])) ++begin;
  while (end > begin && IsSpaceAroundNumber(text[end - 1])) --end;
  if (begin == end) return defaultValue;

  if (end - begin > 2 && text[begin] == '0' && (text[begin + 1] == 'x' || text[begin + 1] == 'X')) {
    std::uint64_t value = 0;
    for (std::size_t i = begin + 2; i < end; ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) return defaultValue;
      value = value * 16 + static_cast<std::uint64_t>(digit);
      if (value > std::numeric_limits<std::uint32_t>::max()) return defaultValue;
    }
    // Hexadecimal text spells the 32 bits of the value, so 0xFFFFFFFF is -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }

  bool negative = false;
  if (text[begin] == '+' || text[begin] == '-') {
    negative = text[begin] == '-';
    ++begin;
    if (begin == end) return defaultValue;
  }
  std::int64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return defaultValue;
    value = value * 10 + (text[i] - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return defaultValue;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return defaultValue;
  return static_cast<int>(value);
}

void LoadSettings(const std::string& path, SettingsMenu& menu) {
  // A missing, unreadable or oversized file, or something that is no file (a pipe is never waited
  // on), leaves every key at its default.
  const SettingsText file = ReadSettingsText(path);
  std::array<const char*, kChoices.size()> names{};
  for (std::size_t i = 0; i < kChoices.size(); ++i) names[i] = kChoices[i].key;
  const std::vector<std::optional<std::string>> values = ReadProfileValues(file.bytes, kSection, names);
  const auto number = [&values](std::size_t i) {
    return values[i] ? ParseProfileInt(*values[i], kChoices[i].defaultValue) : kChoices[i].defaultValue;
  };
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    // A false value leaves the mark where it stands at first.
    if (!kChoices[i].valueRunsCommand && number(i) != 0) menu.Tick(i, OnWhenMoved(i, true));
  }
  // Read last: the command saves, and the save writes back the values just loaded.
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    if (kChoices[i].valueRunsCommand && number(i) == 1) menu.Choose(i, false);
  }
}

// The keys go in one replace of the file, byte for byte what writing them one after the other
// would leave: every other line stays, and a crash mid-save leaves the old file or the new one,
// never a truncated one. The file is read and edited once, so a save costs one reading and one
// write whatever the command.
void SaveSettings(const std::string& path, const SettingsMenu& menu) {
  const SettingsText current = ReadSettingsText(path);
  // A file that exists but cannot be read (or is no file at all) would be replaced by a file
  // holding five keys, and an oversized one is not ours to rewrite: refuse the write instead of
  // losing what the player keeps there.
  if (current.status == files::ReadStatus::kUnreadable || current.tooLarge) throw SettingsWriteError(path);
  std::array<const char*, kChoices.size()> names{};
  for (std::size_t i = 0; i < kChoices.size(); ++i) names[i] = kChoices[i].key;
  const std::vector<std::optional<std::string>> stored = ReadProfileValues(current.bytes, kSection, names);
  std::vector<ProfileEntry> entries;
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    const bool moved = menu.IsOn(i) != kChoices[i].onAtFirst;
    if (kChoices[i].writtenOnceMoved && !moved && !stored[i]) continue;
    entries.push_back({kChoices[i].key, moved ? "1" : "0"});
  }
  const std::optional<std::string> edited = WithProfileValues(current.bytes, kSection, entries);
  // Grown past the limit, the file would no longer be read at the next start.
  if (!edited || edited->size() > kMaxSettingsFileBytes) throw SettingsWriteError(path);
  WriteSettingsText(path, *edited, current.status == files::ReadStatus::kRead);
}

}  // namespace settings
