// Painting a picture control: the image scaled to the control's size.
#include "app/stretched_picture.h"

#include <QPaintEvent>
#include <QPainter>

namespace app {

StretchedPicture::StretchedPicture(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted from the picture, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StretchedPicture::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void StretchedPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(rect(), palette().button());
    return;
  }
  pixelArt_.Draw(painter, rect(), picture_);
}

}  // namespace app
