// Reading INI values with SimpleIni and changing one value in place with a line-preserving writer.
#include "app/settings_text.h"

#define SI_CONVERT_ICU
// The parser's code is compiled in here rather than taken from the system's shared copy: that one
// also sets up the C++ standard streams at load, which the game never uses, and touches about
// 0.6 MB of memory doing so.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace app {
namespace {

// SimpleIni reads the values but cannot write one back without normalising the whole file: it
// drops lines without "=", a comment after the last entry and all but one of duplicate keys, and
// moves spacing and blank lines. So writing is ours, reading stays with it, and every write is
// checked against what it reads (see WithProfileValue).
void LoadInto(CSimpleIniA& ini, std::string_view text) {
  ini.SetMultiKey(true);  // every duplicate is kept, and GetValue gives the first
  // Quotes are ours to strip (see Unquoted): the parser knows only the double ones.
  ini.SetQuotes(false);
  ini.LoadData(text.data(), text.size());
}

// A value between two equal quotes, single or double, is read without them, once: "'1'" in
// double quotes reads as '1'. A lone quote or two different ones stay as they are.
std::string Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

bool SameName(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

// Every value the reader sees, by section and key (names in lower case), in file order.
using ProfileContents = std::map<std::pair<std::string, std::string>, std::vector<std::string>>;

ProfileContents ContentsOf(std::string_view text) {
  CSimpleIniA ini;
  LoadInto(ini, text);
  ProfileContents contents;
  CSimpleIniA::TNamesDepend sections;
  ini.GetAllSections(sections);
  for (const auto& section : sections) {
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(section.pItem, keys);
    for (const auto& key : keys) {
      CSimpleIniA::TNamesDepend values;
      ini.GetAllValues(section.pItem, key.pItem, values);
      auto& list = contents[{Lower(section.pItem), Lower(key.pItem)}];
      for (const auto& value : values) list.push_back(Unquoted(value.pItem));
    }
  }
  return contents;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One line of the file as the reader classifies it; positions are offsets into the text.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;   // where its line break starts
  std::size_t next = 0;  // where the next line starts
  // A bad section is a line that opens a section without closing it: the reader then files the
  // entries after it under a section of garbage until the next good one. A dangling bracket is a
  // "[" with nothing after it: the reader reads the section's name from the next line with text.
  enum class Kind { kOther, kSection, kBadSection, kDanglingBracket, kEntry } kind = Kind::kOther;
  std::string name;              // the section's or the key's
  std::size_t valueBegin = 0;    // the value without the blanks around it
  std::size_t valueEnd = 0;
};

// Lines end at "\r\n", "\n" or "\r", as for the reader; it sees nothing past a zero byte.
std::vector<Line> SplitLines(std::string_view text, std::size_t start) {
  std::vector<Line> lines;
  std::size_t at = start;
  while (at < text.size()) {
    Line line;
    line.begin = at;
    while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
    line.end = at;
    if (at < text.size()) at += (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
    line.next = at;
    lines.push_back(line);
  }
  return lines;
}

// The section's name runs from `nameBegin` to the "]" on the same line, without the blanks around it.
void ClassifySectionName(std::string_view text, Line& line, std::size_t nameBegin) {
  const std::size_t close = text.find(']', nameBegin);
  if (close == std::string_view::npos || close >= line.end) {
    line.kind = Line::Kind::kBadSection;
    return;
  }
  std::size_t nameEnd = close;
  while (nameEnd > nameBegin && IsBlank(text[nameEnd - 1])) --nameEnd;
  line.kind = Line::Kind::kSection;
  line.name = text.substr(nameBegin, nameEnd - nameBegin);
}

void Classify(std::string_view text, Line& line) {
  std::size_t first = line.begin;
  while (first < line.end && IsBlank(text[first])) ++first;
  if (first == line.end || text[first] == ';' || text[first] == '#') return;
  if (text[first] == '[') {
    std::size_t nameBegin = first + 1;
    while (nameBegin < line.end && IsBlank(text[nameBegin])) ++nameBegin;
    if (nameBegin == line.end) {
      line.kind = Line::Kind::kDanglingBracket;
      return;
    }
    ClassifySectionName(text, line, nameBegin);
    return;
  }
  const std::size_t equals = text.find('=', first);
  if (equals == std::string_view::npos || equals >= line.end || equals == first) return;
  std::size_t keyEnd = equals;
  while (keyEnd > first && IsBlank(text[keyEnd - 1])) --keyEnd;
  line.kind = Line::Kind::kEntry;
  line.name = text.substr(first, keyEnd - first);
  line.valueBegin = equals + 1;
  while (line.valueBegin < line.end && IsBlank(text[line.valueBegin])) ++line.valueBegin;
  line.valueEnd = line.end;
  while (line.valueEnd > line.valueBegin && IsBlank(text[line.valueEnd - 1])) --line.valueEnd;
}

// The text with the change made, before it is checked.
std::string Edit(std::string_view text, std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view visible = text.substr(0, std::min(text.size(), text.find('\0')));
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  std::vector<Line> lines = SplitLines(visible, visible.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0);
  for (Line& line : lines) Classify(visible, line);
  // A dangling bracket takes the next line with text as its section's name, whatever it holds.
  const Line* trailingBracket = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != Line::Kind::kDanglingBracket) continue;
    lines[i].kind = Line::Kind::kOther;
    std::size_t next = i + 1;
    while (next < lines.size() && visible.substr(lines[next].begin, lines[next].end - lines[next].begin)
                                          .find_first_not_of(" \t") == std::string_view::npos) {
      ++next;
    }
    if (next == lines.size()) {
      trailingBracket = &lines[i];
      break;
    }
    Line& named = lines[next];
    named.name.clear();
    ClassifySectionName(visible, named, visible.find_first_not_of(" \t", named.begin));
    i = next;
  }

  const std::size_t firstBreak = visible.find_first_of("\r\n");
  const std::string_view lineBreak =
      firstBreak != std::string_view::npos && visible.substr(firstBreak, 2) == "\r\n" ? "\r\n" : "\n";
  const std::string entry = std::string(key) + "=" + std::string(value);

  // The first entry of the key in any block of the section, as the reader takes the first.
  bool inSection = false;
  for (const Line& line : lines) {
    if (line.kind == Line::Kind::kSection) inSection = SameName(line.name, section);
    if (line.kind == Line::Kind::kBadSection) inSection = false;
    if (inSection && line.kind == Line::Kind::kEntry && SameName(line.name, key)) {
      std::string edited(text);
      edited.replace(line.valueBegin, line.valueEnd - line.valueBegin, value);
      return edited;
    }
  }

  // A missing key goes after the last entry of the section's first block.
  const Line* anchor = nullptr;
  for (const Line& line : lines) {
    if (line.kind == Line::Kind::kSection || line.kind == Line::Kind::kBadSection) {
      if (anchor != nullptr) break;
      if (line.kind == Line::Kind::kSection && SameName(line.name, section)) anchor = &line;
    } else if (anchor != nullptr && line.kind == Line::Kind::kEntry) {
      anchor = &line;
    }
  }
  std::string edited(text);
  if (anchor != nullptr) {
    const bool hasBreak = anchor->next > anchor->end;
    const std::string added = hasBreak ? entry + std::string(lineBreak) : std::string(lineBreak) + entry;
    edited.insert(anchor->next, added);
    return edited;
  }
  // A new section goes at the end, but before a last dangling bracket, which would take it.
  const std::size_t at = trailingBracket != nullptr ? trailingBracket->begin : visible.size();
  const bool needsBreak = at > 0 && visible[at - 1] != '\n' && visible[at - 1] != '\r';
  std::string added = needsBreak ? std::string(lineBreak) : std::string();
  added += "[" + std::string(section) + "]" + std::string(lineBreak) + entry + std::string(lineBreak);
  edited.insert(at, added);
  return edited;
}

}  // namespace

std::optional<std::string> ReadProfileValue(std::string_view text, const char* section, const char* key) {
  CSimpleIniA ini;
  LoadInto(ini, text);
  const char* value = ini.GetValue(section, key, nullptr);
  if (value == nullptr) return std::nullopt;
  return Unquoted(value);
}

std::optional<std::string> WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                                            std::string_view value) {
  std::string edited = Edit(text, section, key, value);
  // The writer and the reader must agree: the reader sees the new value as the key's first one,
  // and every other value of the file exactly as before.
  ProfileContents expected = ContentsOf(text);
  std::vector<std::string>& values = expected[{Lower(section), Lower(key)}];
  if (values.empty()) {
    values.emplace_back(value);
  } else {
    values.front() = value;
  }
  if (ContentsOf(edited) != expected) return std::nullopt;
  return edited;
}

}  // namespace app
