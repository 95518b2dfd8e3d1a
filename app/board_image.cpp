// Image1's mouse releases.
#include "app/board_image.h"

#include <QMouseEvent>

namespace app {

BoardImage::BoardImage(QWidget* parent) : StretchedPicture(parent) {}

void BoardImage::mouseReleaseEvent(QMouseEvent* event) {
  if (!inputEnabled_) return;
  // The event's position is fractional and toPoint() rounds it to the nearest whole pixel, so 10.6
  // becomes 11.
  const QPoint position = event->position().toPoint();
  emit MouseUp(event->button(), event->modifiers(), position.x(), position.y());
}

}  // namespace app
