// The title picture of the intro and the trumpeter frames for its two lower corners.
#pragma once

#include <QImage>

namespace art {

QImage IntroPicture();     // 640 x 290, opaque
QImage IntroLeftStrip();   // ImageList4: 10 frames of 169 x 135
QImage IntroRightStrip();  // ImageList5: 10 frames of 176 x 135

// Converts an opaque picture to 8-bit indexed colour with exactly its own colours.
QImage ToIndexed(const QImage& picture);

}  // namespace art
