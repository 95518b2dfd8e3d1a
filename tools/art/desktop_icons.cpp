// The crowned ball at the desktop's icon sizes.
#include "desktop_icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas.h"
#include "figures_art.h"

namespace art {
namespace {

// From this size on an icon is looked at closely (a software centre, a large task switcher): the
// one-pixel highlight dot of the small sizes would be a flat square there, and flat pearls and
// jewels look unfinished, so these sizes get a glint and rounded, lit details.
constexpr int kDetailedSize = 64;

// The mirror image of the light on the ball: white where it is brightest, the glow colour around
// it, and a checkerboard of the glow and the lit tone fading into the ball.
void DrawGlint(Canvas& canvas, int x, int y, int w, int h, const BallTones& tones, QRgb glow) {
  const double length =
      std::sqrt(kBallLight.x * kBallLight.x + kBallLight.y * kBallLight.y + (kBallLight.z + 1) * (kBallLight.z + 1));
  const Vector3 halfway{kBallLight.x / length, kBallLight.y / length, (kBallLight.z + 1) / length};
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (!InEllipse(i, j, w, h)) continue;
      const Vector3 n = BallNormalAt(i, j, w, h);
      const double shine = std::pow(std::max(0.0, n.x * halfway.x + n.y * halfway.y + n.z * halfway.z), 60.0);
      if (shine > 0.8)
        canvas.Put(x + i, y + j, kWhite);
      else if (shine > 0.5)
        canvas.Put(x + i, y + j, glow);
      else if (shine > 0.3 && ((i + j) & 1) == 0)
        canvas.Put(x + i, y + j, glow);
      else if (shine > 0.3)
        canvas.Put(x + i, y + j, tones.light);
    }
}

// A pearl lit like the ball: a tan shadow to the lower right, a pale body and a white spot.
void DrawPearl(Canvas& canvas, int x, int y, int size) {
  const int shift = std::max(1, size / 8);
  canvas.FillEllipse(x, y, size, size, kTan);
  canvas.FillEllipse(x, y, size - shift, size - shift, kPaleYellow);
  const int spot = std::max(1, size / 4);
  canvas.FillEllipse(x + size / 4, y + size / 4, spot, spot, kWhite);
}

// A round jewel with a white spot where the light strikes it.
void DrawJewel(Canvas& canvas, int x, int y, int size, QRgb colour) {
  canvas.FillEllipse(x, y, size, size, colour);
  const int spot = std::max(1, size / 4);
  canvas.FillRect(x + size / 4, y + size / 4, x + size / 4 + spot - 1, y + size / 4 + spot - 1, kWhite);
}

// The crown's details grow with it: pearls, band lines and jewels keep their share of the picture.
// Small icons get three points, since five would run together.
void DrawScaledCrown(Canvas& canvas, int x1, int x2, int bottomY, int height, bool detailed) {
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
  // Light falls from the upper left: each point's left flank is lit. Up close the whole left face
  // of a point catches it, so the points look folded out of metal.
  for (int k = 0; k < points; ++k) {
    if (detailed) {
      if (k > 0)
        canvas.FillPolygon({{peakX(k), peakY(k)}, {(peakX(k - 1) + peakX(k)) / 2, valley}, {peakX(k), valley}},
                           kYellow);
      continue;
    }
    const int drop = std::max(2, (valley - peakY(k)) * 2 / 3);
    for (int t = 0; t < line; ++t)
      canvas.Line(peakX(k) + t, peakY(k), peakX(k) - drop / 2 + t, peakY(k) + drop, kYellow);
  }
  for (int t = 0; t < line; ++t) {
    canvas.HLine(x1, x2, bottomY - band + t, kYellow);
    canvas.HLine(x1 + 1, x2, bottomY - t, kBrown);
  }
  // A pearl on every point.
  const int pearl = std::max(2, height / 5);
  for (int k = 0; k < points; ++k) {
    if (detailed) {
      DrawPearl(canvas, peakX(k) - pearl / 2, peakY(k) - pearl + 1, pearl);
    } else if (pearl <= 2) {
      canvas.FillRect(peakX(k) - 1, peakY(k) - 2, peakX(k), peakY(k) - 1, kPaleYellow);
    } else {
      canvas.FillEllipse(peakX(k) - pearl / 2, peakY(k) - pearl + 1, pearl, pearl, kPaleYellow);
    }
  }
  // Jewels on the band between its lines.
  const int jewel = std::max(2, detailed ? band - 2 * line - 2 : (band - 2 * line) * 2 / 3);
  const int jewelTop = bottomY - band + line + (band - 2 * line - jewel) / 2 + (band - 2 * line - jewel) % 2;
  const auto stone = [&](int cx, QRgb colour) {
    if (detailed)
      DrawJewel(canvas, cx - jewel / 2, jewelTop, jewel, colour);
    else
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
  const BallTones& red = BallColours()[5];
  const bool detailed = size >= kDetailedSize;
  if (detailed) {
    ShadeBall(c, at(3), at(11), at(26), at(20), red);
    DrawGlint(c, at(3), at(11), at(26), at(20), red, kPink);
  } else {
    DrawBall(c, at(3), at(11), at(26), at(20), red);
  }
  DrawScaledCrown(c, at(8), at(23), at(13), at(11), detailed);
  return c.Image();
}

}  // namespace art
