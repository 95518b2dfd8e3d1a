// A picture control that shows its fixed-size image stretched over the whole control, as pixel art.
#pragma once

#include <QImage>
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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  view::PixelArtPainter pixelArt_;
};

}  // namespace app
