// Names between Unicode text and the code page 1251 bytes of "score.dat".
#include "view/name_codec.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>

namespace view {
namespace {

TEST(NameCodec, RussianNamesRoundTripThroughTheirCodePageBytes) {
  struct Case {
    const char* text;  // UTF-8
    std::string bytes;
  };
  const Case cases[] = {
      {"Король", "\xCA\xEE\xF0\xEE\xEB\xFC"},
      {"Ёжик ёлкин", "\xA8\xE6\xE8\xEA \xB8\xEB\xEA\xE8\xED"},
      {"Щука-Ъ №7",
       "\xD9\xF3\xEA\xE0-\xDA \xB9"
       "7"},
      {"Анна Б.", "\xC0\xED\xED\xE0 \xC1."},
      {"Player 1", "Player 1"},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(EncodeName(text), c.bytes) << c.text;
    EXPECT_EQ(DecodeName(c.bytes), text) << c.text;
  }
}

TEST(NameCodec, EachCharacterTheCodePageLacksBecomesOneQuestionMark) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  const Case cases[] = {
      {"Jürgen", "J?rgen"},
      {"日本", "??"},
      {"a😀b", "a?b"},  // one character outside the basic plane, one mark
      {"Ωмега", "?\xEC\xE5\xE3\xE0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeName(QString::fromUtf8(c.text)), c.bytes) << c.text;
  }
}

}  // namespace
}  // namespace view
