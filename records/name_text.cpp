// Code page 1251 to UTF-8 by the code page's own table.
#include "records/name_text.h"

#include <array>
#include <cstddef>

namespace records {
namespace {

// Bytes 0x80..0xBF: the letters of the other Cyrillic alphabets, typographic marks and signs.
// Below 0x80 a byte is its ASCII character; 0xC0..0xFF are А..я in alphabet order.
constexpr std::array<char16_t, 64> kMiddleOfThePage = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98: unassigned, Qt's U+0098
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

char16_t CharacterOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return static_cast<char16_t>(u'\u0410' + (byte - 0xC0));
  return kMiddleOfThePage[byte - 0x80];
}

// Every character of the code page lies in the basic plane: one to three bytes.
void AppendUtf8(std::string& text, char16_t character) {
  if (character < 0x80) {
    text.push_back(static_cast<char>(character));
  } else if (character < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (character >> 6)));
    text.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xE0 | (character >> 12)));
    text.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  }
}

// The bytes whose characters QChar::isSpace() counts as blanks; no other character of the code
// page is one (0x85 is the ellipsis here, not the control character U+0085).
bool IsBlank(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == 0xA0; }

}  // namespace

std::string NameUtf8(std::string_view nameBytes) {
  std::string text;
  text.reserve(nameBytes.size() * 2);
  for (const char byte : nameBytes) AppendUtf8(text, CharacterOf(static_cast<unsigned char>(byte)));
  return text;
}

std::string NameUtf8Trimmed(std::string_view nameBytes) {
  std::size_t begin = 0;
  std::size_t end = nameBytes.size();
  while (begin < end && IsBlank(static_cast<unsigned char>(nameBytes[begin]))) ++begin;
  while (end > begin && IsBlank(static_cast<unsigned char>(nameBytes[end - 1]))) --end;
  return NameUtf8(nameBytes.substr(begin, end - begin));
}

}  // namespace records
