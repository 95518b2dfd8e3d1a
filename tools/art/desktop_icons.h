// The icons of the desktop entry: the crowned ball, drawn pixel by pixel at every size it ships in.
#pragma once

#include <QImage>
#include <array>

namespace art {

// The hicolor sizes the desktop looks for.
inline constexpr std::array<int, 6> kDesktopIconSizes{16, 32, 48, 64, 128, 256};

// A size x size picture with alpha. 32 is the window's own icon; every other size is drawn anew
// at that size, so its edges and dithering stay one pixel sharp instead of a blur of another size.
QImage DesktopIcon(int size);

}  // namespace art
