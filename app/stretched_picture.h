// A picture control that shows its fixed-size image stretched over the whole control, as pixel art.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include "view/pixel_art.h"

class QPaintEvent;

namespace app {

class StretchedPicture : public QWidget {
  Q_OBJECT

 public:
  explicit StretchedPicture(QWidget* parent = nullptr);

  // The image itself: draw on it, then repaint() (at once) or update() (later) to show it.
  QImage& Picture() { return picture_; }
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);

  // Draws on the picture with `draw`, which returns the part it may have changed (picture pixels),
  // so that the next repaint scales only that part again. Ask for the repaint as after any drawing.
  template <typename Draw>
  void DrawWithin(Draw&& draw) {
    const qint64 before = picture_.cacheKey();
    const QRect changed = draw(picture_);
    pixelArt_.Changed(picture_, before, changed);
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  view::PixelArtPainter pixelArt_;
};

}  // namespace app
