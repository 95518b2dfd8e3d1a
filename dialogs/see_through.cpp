// Picture keying: the bottom-left pixel's colour made see-through.
#include "dialogs/see_through.h"

namespace dialogs {

// Copies the picture to 32-bit ARGB and zeroes each pixel equal to the key, alpha included in the
// comparison.
QImage ClearBottomLeftColour(const QImage& picture) {
  if (picture.isNull()) {
    return {};
  }
  QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
  // Read before the loop, because the loop clears this pixel too.
  const QRgb key = keyed.pixel(0, keyed.height() - 1);
  for (int y = 0; y < keyed.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x) {
      if (row[x] == key) {
        row[x] = qRgba(0, 0, 0, 0);
      }
    }
  }
  return keyed;
}

}  // namespace dialogs
