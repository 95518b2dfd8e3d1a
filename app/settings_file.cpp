// Reading and writing the player's menu choices in the INI file beside the executable.
#include "app/settings_file.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "app/settings_text.h"
#include "files/file_error.h"
#include "files/regular_file.h"
#include "files/replace_file.h"

namespace app {
namespace {

constexpr const char* kSection = "Main";

struct BooleanKey {
  const char* name;
  SettingsItem offItem;
};

// Read and written in this order; "Res" is handled apart (read last, written first).
constexpr std::array<BooleanKey, 4> kBooleanKeys{{
    {"Music", SettingsItem::N4},
    {"Sound", SettingsItem::N8},
    {"Hint", SettingsItem::N11},
    {"Steps", SettingsItem::N18},
}};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each write request reads the file afresh, changes the one key in place and replaces the whole
// file at once, so every other line stays, nothing waits in memory, and a crash mid-save leaves
// the old file or the new one, never a truncated one.
void WriteKey(const std::string& path, const char* key, int value) {
  const files::ReadResult current = files::ReadRegularFile(path);
  // A file that exists but cannot be read (or is no file at all) would be replaced by a file
  // holding one key: refuse the write instead of losing what the player keeps there.
  if (current.status == files::ReadStatus::kUnreadable) throw SettingsWriteError(path);
  const std::optional<std::string> edited = WithProfileValue(current.bytes, kSection, key, std::to_string(value));
  if (!edited) throw SettingsWriteError(path);
  try {
    files::ReplaceFileContents(path, *edited);
  } catch (const files::FileError&) {
    throw SettingsWriteError(path);
  }
}

}  // namespace

SettingsWriteError::SettingsWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path) {}

std::string SettingsPathFor(const std::string& executablePath) {
  const std::size_t nameStart = executablePath.find_last_of('/');
  const std::size_t dot = executablePath.find_last_of('.');
  const bool dotInName = dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
  return (dotInName ? executablePath.substr(0, dot) : executablePath) + ".INI";
}

int ParseProfileInt(const std::string& text, int defaultValue) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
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
  // A missing or unreadable file, or something that is no file (a pipe is never waited on),
  // leaves every key at its default.
  const files::ReadResult file = files::ReadRegularFile(path);
  const auto read = [&file](const char* key, int defaultValue) {
    const std::optional<std::string> text = ReadProfileValue(file.bytes, kSection, key);
    return text ? ParseProfileInt(*text, defaultValue) : defaultValue;
  };
  for (const BooleanKey& key : kBooleanKeys) {
    // A false value leaves the designed "on" item ticked.
    if (read(key.name, 0) != 0) menu.Tick(key.offItem);
  }
  // Read last: the scale command saves, and the save writes back the values just loaded.
  if (read("Res", 0) == 1) menu.N15x1Click();
}

void SaveSettings(const std::string& path, const SettingsMenu& menu) {
  WriteKey(path, "Res", menu.IsTicked(SettingsItem::N15x1) ? 1 : 0);
  for (const BooleanKey& key : kBooleanKeys) WriteKey(path, key.name, menu.IsTicked(key.offItem) ? 1 : 0);
}

}  // namespace app
