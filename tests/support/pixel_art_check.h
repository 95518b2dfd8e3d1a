// Checks that a picture shown at another size keeps its pixels: no blur where no blending is due.
#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

namespace test_support {

// Along one axis of `from` picture pixels shown on `to` screen pixels: the picture pixel that
// screen pixel i lies in wholly, or -1 when it straddles two of them.
inline int WhollyInside(int i, int from, int to) {
  const long long first = static_cast<long long>(i) * from / to;
  const long long last = (static_cast<long long>(i + 1) * from - 1) / to;
  return first == last ? static_cast<int>(first) : -1;
}

// Counts the screen pixels of `shown` inside `area` (screen pixels) that lie wholly inside one
// pixel of `picture` and yet are not exactly its colour. The picture is shown over `shownSize`
// screen pixels from the top-left of `shown`. Whole pixels first and smoothing only the last step
// gives none; smoothing straight from the picture blurs them all.
inline int BlurredPixels(const QImage& picture, const QImage& shown, const QSize& shownSize, const QRect& area) {
  int blurred = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const int pictureY = WhollyInside(y, picture.height(), shownSize.height());
    if (pictureY < 0) continue;
    for (int x = area.left(); x <= area.right(); ++x) {
      const int pictureX = WhollyInside(x, picture.width(), shownSize.width());
      if (pictureX < 0) continue;
      blurred += (shown.pixel(x, y) & 0xffffffu) != (picture.pixel(pictureX, pictureY) & 0xffffffu) ? 1 : 0;
    }
  }
  return blurred;
}

// Screen pixels of `area` that lie wholly inside one picture pixel (those BlurredPixels checks).
inline int WholePixels(const QImage& picture, const QSize& shownSize, const QRect& area) {
  int whole = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      whole += WhollyInside(y, picture.height(), shownSize.height()) >= 0 &&
               WhollyInside(x, picture.width(), shownSize.width()) >= 0;
  return whole;
}

// How many pixels of two pictures of one size differ; -1 when their sizes differ.
inline int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return different;
}

// The device pixel ratio the test run asked for (ctest runs some tests again at QT_SCALE_FACTOR=2),
// so a run meant for a high-density screen cannot pass unnoticed at 1.
inline qreal AskedPixelRatio() {
  return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
}

}  // namespace test_support
