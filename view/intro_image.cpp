// Image2's clicks: a press and a release of the left button over the picture.
#include "view/intro_image.h"

#include <QMouseEvent>

namespace view {

IntroImage::IntroImage(QWidget* parent) : StretchedPicture(parent) {}

void IntroImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

}  // namespace view
