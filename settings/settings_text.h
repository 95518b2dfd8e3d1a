// The settings file's text: values read the way the profile functions read them, and values
// changed with every other byte of the file kept.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The value of a key as the INI reader sees it: section and key names in any case, spaces around
// the value dropped, a value in single or double quotes without them, and of a key given twice
// the first. Empty when the section or the key is missing.
std::optional<std::string> ReadProfileValue(std::string_view text, const char* section, const char* key);

// The same for several keys of one section, from one reading of the text, in the keys' order.
std::vector<std::optional<std::string>> ReadProfileValues(std::string_view text, const char* section,
                                                          std::span<const char* const> keys);

struct ProfileEntry {
  std::string_view key;
  std::string_view value;
};

// The text with the key's value replaced where the reader finds it (the first of duplicates),
// or, when the key is missing, a "key=value" line added after the last entry of the section's
// first block, or the section and the line added at the end. Every other line, comments, blank
// lines, unknown sections and lines without "=" included, stays byte for byte.
// Empty when the reader would not read the result back as exactly that one change (a file so
// odd that the two disagree): then the caller writes nothing rather than lose anything.
std::optional<std::string> WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                                            std::string_view value);

// Several keys of one section (each named once) changed in one pass: the same bytes as changing
// them one at a time in their order, checked against the reader once for all of them.
std::optional<std::string> WithProfileValues(std::string_view text, std::string_view section,
                                             std::span<const ProfileEntry> entries);

}  // namespace settings
