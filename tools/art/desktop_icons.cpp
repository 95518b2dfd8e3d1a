// The crowned ball at the desktop's icon sizes.
#include "desktop_icons.h"

#include <algorithm>
#include <vector>

#include "canvas.h"
#include "figures_art.h"

namespace art {
namespace {

// The crown's details grow with it: pearls, band lines and jewels keep their share of the picture.
// Small icons get three points, since five would run together.
void DrawScaledCrown(Canvas& canvas, int x1, int x2, int bottomY, int height) {
  const int points = x2 - x1 >= 16 ? 5 : 3;
  const int line = std::max(1, height / 11);
  const int band = std::max(2, height / 3);
  const int top = bottomY - height + 1;
  const int w = x2 - x1;
  const int valley = bottomY - band - std::max(1, (height - band) / 3);
  const int middle = points / 2;
  const auto peakX = [&](int k) { return x1 + w * k / (points - 1); };
  const auto peakY = [&](int k) {
    const int lower = std::max(1, height / 8);
    return top + (k == middle ? 0 : (k == 0 || k == points - 1) ? 2 * lower : lower);
  };
  std::vector<QPoint> outline = {{x1, bottomY}};
  for (int k = 0; k < points; ++k) {
    outline.push_back({peakX(k), peakY(k)});
    if (k < points - 1) outline.push_back({(peakX(k) + peakX(k + 1)) / 2, valley});
  }
  outline.push_back({x2, bottomY});
  canvas.FillPolygon(outline, kOrange);
  // Light falls from the upper left: each point's left flank is lit.
  for (int k = 0; k < points; ++k) {
    const int drop = std::max(2, (valley - peakY(k)) * 2 / 3);
    for (int t = 0; t < line; ++t) canvas.Line(peakX(k) + t, peakY(k), peakX(k) - drop / 2 + t, peakY(k) + drop, kYellow);
  }
  for (int t = 0; t < line; ++t) {
    canvas.HLine(x1, x2, bottomY - band + t, kYellow);
    canvas.HLine(x1 + 1, x2, bottomY - t, kBrown);
  }
  // A pearl on every point.
  const int pearl = std::max(2, height / 5);
  for (int k = 0; k < points; ++k) {
    if (pearl <= 2) {
      canvas.FillRect(peakX(k) - 1, peakY(k) - 2, peakX(k), peakY(k) - 1, kPaleYellow);
    } else {
      canvas.FillEllipse(peakX(k) - pearl / 2, peakY(k) - pearl + 1, pearl, pearl, kPaleYellow);
    }
  }
  // Jewels on the band between its lines.
  const int jewel = std::max(2, (band - 2 * line) * 2 / 3);
  const int jewelTop = bottomY - band + line + (band - 2 * line - jewel) / 2 + (band - 2 * line - jewel) % 2;
  const auto stone = [&](int cx, QRgb colour) {
    canvas.FillRect(cx - jewel / 2, jewelTop, cx - jewel / 2 + jewel - 1, jewelTop + jewel - 1, colour);
  };
  stone(x1 + w / 2, kBrightRed);
  if (points == 5) {
    stone(x1 + w / 4, kSkyBlue);
    stone(x1 + 3 * w / 4, kGreen);
  }
}

}  // namespace

QImage DesktopIcon(int size) {
  if (size == 32) return IconPicture();
  // The window icon's proportions: the ball fills the lower part, the crown sits on its top.
  const auto at = [size](int pixelsOf32) { return (pixelsOf32 * size + 16) / 32; };
  Canvas c(size, size, kTransparent, QImage::Format_ARGB32);
  DrawBall(c, at(3), at(11), at(26), at(20), BallColours()[5]);
  DrawScaledCrown(c, at(8), at(23), at(13), at(11));
  return c.Image();
}

}  // namespace art
