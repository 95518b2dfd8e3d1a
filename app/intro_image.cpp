// Image2's clicks: a press and a release of the left button over the picture.
#include "app/intro_image.h"

#include <QMouseEvent>

namespace app {

IntroImage::IntroImage(QWidget* parent) : StretchedPicture(parent) {}

void IntroImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

}  // namespace app
