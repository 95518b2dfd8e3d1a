// A picture control that shows its fixed-size image stretched over the whole control, as pixel art.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include "view/pixel_art.h"

class QPaintEvent;

namespace view {

class StretchedPicture : public QWidget {
  Q_OBJECT

 public:
  explicit StretchedPicture(QWidget* parent = nullptr);

  // The image itself: draw on it, then repaint() (at once) or update() (later) to show it.
  QImage& Picture() { return picture_; }
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);

  // Draws on the picture with `draw`, which returns the part it may have changed (picture pixels),
  // and asks for a repaint of the control's pixels that show that part; that repaint scales only
  // this part of the picture again.
  template <typename Draw>
  void DrawWithin(Draw&& draw) {
    const qint64 before = picture_.cacheKey();
    const QRect changed = draw(picture_);
    Told(before, changed);
  }

  // Shows the picture as it is now before returning: only the parts drawn through DrawWithin since
  // the last call, unless something else drew on the picture meanwhile.
  void RepaintChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Told(qint64 before, const QRect& changed);

  QImage picture_;
  PixelArtPainter pixelArt_;
  // What RepaintChanged has to show: the parts told since its last call (picture pixels), or the
  // whole picture once a drawing went by untold (the picture's cache key then differs from toldKey_).
  QRegion unshown_;
  qint64 toldKey_ = 0;
  bool wholeUnshown_ = true;
};

}  // namespace view
