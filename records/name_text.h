// The names stored in "score.dat" as UTF-8 text, for the words the game speaks and shows.
#pragma once

#include <string>
#include <string_view>

namespace records {

// Code page 1251 bytes (as NameBytes gives them) as UTF-8, character for character the text Qt's
// "windows-1251" decoder gives the window for the same bytes. Every byte stands for a character;
// 0x98, which the code page leaves unassigned, reads as the control character U+0098, as Qt reads
// it, not as a replacement mark.
std::string NameUtf8(std::string_view nameBytes);

// NameUtf8 without the blanks before and after the name, as QString::trimmed() cuts them from the
// decoded name: tabs, line breaks and spaces of 0x09..0x0D, the space and the no-break space 0xA0.
// Blanks inside the name stay.
std::string NameUtf8Trimmed(std::string_view nameBytes);

}  // namespace records
