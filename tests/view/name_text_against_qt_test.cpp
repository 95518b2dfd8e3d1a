// The records room's own reading of stored names (no Qt) gives the very text the window's code
// page gives, byte for byte over the whole page, trimmed as the score panel trims it.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "records/name_text.h"
#include "view/name_codec.h"

namespace {

std::string QtText(const std::string& bytes) { return view::DecodeName(bytes).toStdString(); }
std::string QtTrimmedText(const std::string& bytes) { return view::DecodeName(bytes).trimmed().toStdString(); }

TEST(NameTextAgainstQt, EveryByteOfTheCodePageReadsAsQtDecodesIt) {
  std::string wholePage;
  for (int value = 0x01; value <= 0xFF; ++value) {
    const std::string byte(1, static_cast<char>(value));
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << value);
    EXPECT_EQ(records::NameUtf8(byte), QtText(byte));
    wholePage += byte;
  }
  EXPECT_EQ(records::NameUtf8(wholePage), QtText(wholePage));
}

// Each byte alone, around a name and inside it: trimmed exactly where QString::trimmed() trims.
TEST(NameTextAgainstQt, EveryByteIsTrimmedExactlyWhereQtTrimsIt) {
  for (int value = 0x01; value <= 0xFF; ++value) {
    const std::string byte(1, static_cast<char>(value));
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << value);
    for (const std::string& name :
         {byte, byte + byte, byte + "\xC8\xE2\xE0\xED" + byte, "\xC8" + byte + "\xED", byte + " \xA0\tX"}) {
      EXPECT_EQ(records::NameUtf8Trimmed(name), QtTrimmedText(name));
    }
  }
}

TEST(NameTextAgainstQt, NamesWithBlanksAroundThemTrimAsQtTrimsThem) {
  const std::string names[] = {
      "  \xC8\xE2\xE0\xED  ",
      "\t\xC8\xE2\xE0\xED\t",
      "\xA0\xC8\xE2\xE0\xED\xA0",
      " \t\xA0\r\n\v\f\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2\f\v\n\r\xA0\t ",
      "\xA0 \xA0",
      "\xC8\xE2\xE0\xED\x98 ",
      "",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(QtText(name));
    EXPECT_EQ(records::NameUtf8Trimmed(name), QtTrimmedText(name));
  }
}

}  // namespace
