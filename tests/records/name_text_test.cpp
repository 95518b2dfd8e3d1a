// Stored names as UTF-8 text: a few readable names; every byte against Qt's decoder is checked in
// tests/view, where Qt is at hand.
#include "records/name_text.h"

#include <gtest/gtest.h>

#include <string>

namespace records {
namespace {

TEST(NameText, CodePageNamesReadAsTheirUtf8Text) {
  struct Case {
    std::string bytes;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {"\xC8\xE2\xE0\xED", "Иван"},
      {"\xCA\xEE\xF0\xEE\xEB\xFC", "Король"},
      {"\xA8\xE6\xE8\xEA \xB8\xEB\xEA\xE8\xED", "Ёжик ёлкин"},
      {"\xDF\xED\xE0 \xB9"
       "7",
       "Яна №7"},
      {"\xAA\xE2\xE3\xE5\xED \xA5\xB3\xBF", "Євген Ґії"},
      {"Player 1", "Player 1"},
      {"\x98", "\xC2\x98"},  // unassigned in the code page: the control character U+0098, as Qt reads it
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameUtf8(c.bytes), c.text) << c.text;
  }
}

TEST(NameText, TrimmedNamesLoseTheBlanksAroundThemAndKeepThoseInside) {
  struct Case {
    std::string bytes;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {"  \xC8\xE2\xE0\xED  ", "Иван"},
      {"\t\xA0\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2\xA0\r\n", "Иван Петров"},
      {"\xC8\xE2\xE0\xED\xA0\xA0\xCF.", "Иван\xC2\xA0\xC2\xA0П."},
      {" \xA0\t", ""},
      {"\x85\xC8\x85", "…И…"},  // the ellipsis is no blank
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameUtf8Trimmed(c.bytes), c.text) << c.text;
  }
}

}  // namespace
}  // namespace records
