// The icons of the desktop entry: the crowned ball, drawn pixel by pixel at every size it ships in.
#pragma once

#include <QImage>

#include "view/art_layout.h"

namespace art {

// The hicolor sizes the desktop looks for, which the window's icon carries too.
inline constexpr auto& kDesktopIconSizes = view::art::kWindowIconSizes;

// A size x size picture with alpha. 32 is the window's own icon; every other size is drawn anew
// at that size, so its edges and dithering stay one pixel sharp instead of a blur of another size.
QImage DesktopIcon(int size);

}  // namespace art
