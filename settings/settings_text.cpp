// Reading INI values with SimpleIni and changing one value in place with a line-preserving writer.
#include "settings/settings_text.h"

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

namespace settings {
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

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerChar);
  return lower;
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}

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

bool IsSpaceInLine(char c) { return c == ' ' || c == '\t'; }

// One line of the file as the reader classifies it; positions are offsets into the text.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;   // where its line break starts
  std::size_t next = 0;  // where the next line starts
  // A bad section is a line that opens a section without closing it: the reader then files the
  // entries after it under a section of garbage until the next good one. A dangling bracket is a
  // "[" with nothing after it: the reader reads the section's name from the next line with text.
  enum class Kind { kOther, kSection, kBadSection, kDanglingBracket, kEntry } kind = Kind::kOther;
  std::string_view name;       // the section's or the key's, within the text
  std::size_t valueBegin = 0;  // the value without the blanks around it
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
  while (nameEnd > nameBegin && IsSpaceInLine(text[nameEnd - 1])) --nameEnd;
  line.kind = Line::Kind::kSection;
  line.name = text.substr(nameBegin, nameEnd - nameBegin);
}

void Classify(std::string_view text, Line& line) {
  std::size_t first = line.begin;
  while (first < line.end && IsSpaceInLine(text[first])) ++first;
  if (first == line.end || text[first] == ';' || text[first] == '#') return;
  if (text[first] == '[') {
    std::size_t nameBegin = first + 1;
    while (nameBegin < line.end && IsSpaceInLine(text[nameBegin])) ++nameBegin;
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
  while (keyEnd > first && IsSpaceInLine(text[keyEnd - 1])) --keyEnd;
  line.kind = Line::Kind::kEntry;
  line.name = text.substr(first, keyEnd - first);
  line.valueBegin = equals + 1;
  while (line.valueBegin < line.end && IsSpaceInLine(text[line.valueBegin])) ++line.valueBegin;
  line.valueEnd = line.end;
  while (line.valueEnd > line.valueBegin && IsSpaceInLine(text[line.valueEnd - 1])) --line.valueEnd;
}

// The file's lines as the reader sees them, classified once for every key a save writes.
struct Layout {
  std::string_view visible;  // the reader sees nothing past a zero byte
  std::vector<Line> lines;
  const Line* trailingBracket = nullptr;  // a last dangling bracket, which would take a section added after it
  std::string_view lineBreak;             // the file's own, for the lines we add
};

Layout Analyse(std::string_view text) {
  Layout layout;
  layout.visible = text.substr(0, std::min(text.size(), text.find('\0')));
  const std::string_view visible = layout.visible;
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  std::vector<Line>& lines = layout.lines;
  lines = SplitLines(visible, visible.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0);
  for (Line& line : lines) Classify(visible, line);
  // A dangling bracket takes the next line with text as its section's name, whatever it holds.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != Line::Kind::kDanglingBracket) continue;
    lines[i].kind = Line::Kind::kOther;
    std::size_t next = i + 1;
    while (next < lines.size() &&
           visible.substr(lines[next].begin, lines[next].end - lines[next].begin).find_first_not_of(" \t") ==
               std::string_view::npos) {
      ++next;
    }
    if (next == lines.size()) {
      layout.trailingBracket = &lines[i];
      break;
    }
    Line& named = lines[next];
    named.name = {};
    ClassifySectionName(visible, named, visible.find_first_not_of(" \t", named.begin));
    i = next;
  }
  const std::size_t firstBreak = visible.find_first_of("\r\n");
  layout.lineBreak = firstBreak != std::string_view::npos && visible.substr(firstBreak, 2) == "\r\n" ? "\r\n" : "\n";
  return layout;
}

// The first entry of the key in any block of the section, as the reader takes the first.
const Line* FindEntry(const Layout& layout, std::string_view section, std::string_view key) {
  bool inSection = false;
  for (const Line& line : layout.lines) {
    if (line.kind == Line::Kind::kSection) inSection = SameName(line.name, section);
    if (line.kind == Line::Kind::kBadSection) inSection = false;
    if (inSection && line.kind == Line::Kind::kEntry && SameName(line.name, key)) return &line;
  }
  return nullptr;
}

// The last entry of the section's first block (its header when it has none), where missing keys go.
const Line* FindAnchor(const Layout& layout, std::string_view section) {
  const Line* anchor = nullptr;
  for (const Line& line : layout.lines) {
    if (line.kind == Line::Kind::kSection || line.kind == Line::Kind::kBadSection) {
      if (anchor != nullptr) break;
      if (line.kind == Line::Kind::kSection && SameName(line.name, section)) anchor = &line;
    } else if (anchor != nullptr && line.kind == Line::Kind::kEntry) {
      anchor = &line;
    }
  }
  return anchor;
}

// Bytes put in place of `length` bytes of the original text at `at`.
struct Splice {
  std::size_t at;
  std::size_t length;
  std::string bytes;
};

// The text with every change made, before it is checked. Each key changes exactly as it would if
// it were written alone, one after the other: a value found is replaced where it stands, and the
// missing keys follow each other, in their order, after the section's last entry (or in a section
// added at the end), just as each one would go after the one added before it.
std::string Edit(std::string_view text, std::string_view section, std::span<const ProfileEntry> entries) {
  const Layout layout = Analyse(text);
  const std::string lineBreak(layout.lineBreak);
  std::vector<Splice> splices;
  std::vector<std::string> missing;
  for (const ProfileEntry& entry : entries) {
    if (const Line* line = FindEntry(layout, section, entry.key)) {
      splices.push_back({line->valueBegin, line->valueEnd - line->valueBegin, std::string(entry.value)});
    } else {
      missing.push_back(std::string(entry.key) + "=" + std::string(entry.value));
    }
  }

  if (!missing.empty()) {
    if (const Line* anchor = FindAnchor(layout, section)) {
      // A last line without a break stays without one: each added line brings its break first.
      const bool hasBreak = anchor->next > anchor->end;
      std::string added;
      for (const std::string& line : missing) added += hasBreak ? line + lineBreak : lineBreak + line;
      splices.push_back({anchor->next, 0, std::move(added)});
    } else {
      const std::string_view visible = layout.visible;
      const std::size_t at = layout.trailingBracket != nullptr ? layout.trailingBracket->begin : visible.size();
      const bool needsBreak = at > 0 && visible[at - 1] != '\n' && visible[at - 1] != '\r';
      std::string added = needsBreak ? lineBreak : std::string();
      added += "[" + std::string(section) + "]" + lineBreak;
      for (const std::string& line : missing) added += line + lineBreak;
      splices.push_back({at, 0, std::move(added)});
    }
  }

  // A value ends before the start of the next line, where an insertion may stand: equal places
  // keep the value first.
  std::stable_sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.at < b.at; });
  std::string edited;
  std::size_t size = text.size();
  for (const Splice& splice : splices) size += splice.bytes.size();
  edited.reserve(size);
  std::size_t copied = 0;
  for (const Splice& splice : splices) {
    edited.append(text.substr(copied, splice.at - copied));
    edited += splice.bytes;
    copied = splice.at + splice.length;
  }
  edited.append(text.substr(copied));
  return edited;
}

}  // namespace

std::optional<std::string> ReadProfileValue(std::string_view text, const char* section, const char* key) {
  return ReadProfileValues(text, section, std::span<const char* const>(&key, 1)).front();
}

std::vector<std::optional<std::string>> ReadProfileValues(std::string_view text, const char* section,
                                                          std::span<const char* const> keys) {
  CSimpleIniA ini;
  LoadInto(ini, text);
  std::vector<std::optional<std::string>> values;
  for (const char* key : keys) {
    const char* value = ini.GetValue(section, key, nullptr);
    values.push_back(value != nullptr ? std::optional<std::string>(Unquoted(value)) : std::nullopt);
  }
  return values;
}

std::optional<std::string> WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                                            std::string_view value) {
  const ProfileEntry entry{key, value};
  return WithProfileValues(text, section, std::span<const ProfileEntry>(&entry, 1));
}

std::optional<std::string> WithProfileValues(std::string_view text, std::string_view section,
                                             std::span<const ProfileEntry> entries) {
  std::string edited = Edit(text, section, entries);
  // The writer and the reader must agree: the reader sees each new value as its key's first one,
  // and every other value of the file exactly as before.
  ProfileContents expected = ContentsOf(text);
  for (const ProfileEntry& entry : entries) {
    std::vector<std::string>& values = expected[{Lower(section), Lower(entry.key)}];
    if (values.empty()) {
      values.emplace_back(entry.value);
    } else {
      values.front() = entry.value;
    }
  }
  if (ContentsOf(edited) != expected) return std::nullopt;
  return edited;
}

}  // namespace settings
