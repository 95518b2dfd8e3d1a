// The window icon from the embedded pictures of each size.
#include "view/window_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <algorithm>

#include "view/pictures.h"

namespace view {
namespace {

QString PicturePath(int size) {
  // The 32-pixel picture is the game's own icon; the others are the desktop entry's.
  return size == 32 ? QString::fromUtf8(kIconPicturePath) : QStringLiteral(":/desktop_icon_%1.png").arg(size);
}

// Reads the picture of a size each time one is asked for and keeps none. A title bar and a task
// switcher ask once, when the window is shown; holding all six pictures (a third of a megabyte,
// most of it the 256-pixel one) for the rest of the run would buy nothing.
class DrawnSizesEngine : public QIconEngine {
 public:
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int wanted = std::max(size.width(), size.height());
    // The smallest drawn size that is big enough, so a picture is only ever scaled down.
    int drawn = kWindowIconSizes.back();
    for (const int candidate : kWindowIconSizes) {
      if (candidate >= wanted) {
        drawn = candidate;
        break;
      }
    }
    QPixmap picture(PicturePath(drawn));
    if (picture.isNull() || drawn <= wanted) return picture;
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min({size.width(), size.height(), kWindowIconSizes.back()});
    return {side, side};
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int size : kWindowIconSizes) sizes.append(QSize(size, size));
    return sizes;
  }

  QIconEngine* clone() const override { return new DrawnSizesEngine; }
  QString key() const override { return QStringLiteral("sharoryad-drawn-sizes"); }
};

}  // namespace

QIcon WindowIcon() {
  RegisterPictureResources();
  return QIcon(new DrawnSizesEngine);
}

}  // namespace view
