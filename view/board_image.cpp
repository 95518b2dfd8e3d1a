// Image1's mouse releases.
#include "view/board_image.h"

#include <QMouseEvent>
#include <cmath>

namespace view {

BoardImage::BoardImage(QWidget* parent) : StretchedPicture(parent) {}

void BoardImage::mouseReleaseEvent(QMouseEvent* event) {
  if (!inputEnabled_) return;
  // Under a fractional device scale the position falls between pixels; the hit test's integer
  // division truncates, so the pixel under the pointer is the one to the left and above, never
  // the next one that rounding would give (482.6 is still in the last column).
  const QPointF position = event->position();
  emit MouseUp(event->button(), event->modifiers(), static_cast<int>(std::floor(position.x())),
               static_cast<int>(std::floor(position.y())));
}

}  // namespace view
