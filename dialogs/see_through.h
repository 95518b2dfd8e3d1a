// Picture keying: one colour of a picture made see-through.
#pragma once

#include <QImage>

namespace dialogs {

// A copy of the picture in which every pixel of its bottom-left pixel's colour is fully
// transparent; a null picture stays null.
QImage ClearBottomLeftColour(const QImage& picture);

}  // namespace dialogs
