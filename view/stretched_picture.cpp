// Painting a picture control: the image scaled to the control's size.
#include "view/stretched_picture.h"

#include <QPaintEvent>
#include <QPainter>

namespace view {
namespace {

// Beyond this many separate parts one repaint of the whole control costs no more.
constexpr int kMostUnshownParts = 64;

}  // namespace

StretchedPicture::StretchedPicture(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted from the picture, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StretchedPicture::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void StretchedPicture::Told(qint64 before, const QRect& changed) {
  pixelArt_.Changed(picture_, before, changed);
  if (before != toldKey_ || unshown_.rectCount() >= kMostUnshownParts) wholeUnshown_ = true;
  toldKey_ = picture_.cacheKey();
  if (!wholeUnshown_) unshown_ += changed;
  update(ControlAreaShowing(changed, picture_.size(), size()));
}

void StretchedPicture::RepaintChanged() {
  if (wholeUnshown_ || picture_.cacheKey() != toldKey_) {
    repaint();
  } else {
    QRegion area;
    for (const QRect& part : unshown_) area += ControlAreaShowing(part, picture_.size(), size());
    if (!area.isEmpty()) repaint(area);
  }
  unshown_ = QRegion();
  wholeUnshown_ = false;
  toldKey_ = picture_.cacheKey();
}

void StretchedPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (picture_.isNull()) {
    painter.fillRect(rect(), palette().button());
    return;
  }
  pixelArt_.Draw(painter, rect(), picture_);
}

}  // namespace view
