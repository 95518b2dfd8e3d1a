// Pixel-exact drawing primitives and the palette of the game's pictures.
#include "canvas.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art {

// The list is built once, on the first call, and shared by reference afterwards. Callers pick
// colours by position, such as 5 for red, so the order of the rows must not change.
const std::vector<BallTones>& BallColours() {
  static const std::vector<BallTones> colours = {
      {0xffaa00aa, 0xffff00ff, kLightGrey},  // magenta
      {0xff0000aa, 0xff5555ff, 0xff00aaff},  // blue
      {0xffffaa00, 0xffffff00, kWhite},      // yellow
      {0xff555555, 0xff00aa00, kLightGrey},  // green
      {0xff550000, 0xffaa0000, kLightGrey},  // dark red
      {0xffaa0000, 0xffff0000, kLightGrey},  // red
      {0xff00aaff, 0xff00ffff, kWhite},      // cyan
  };
  return colours;
}

Canvas::Canvas(int width, int height, QRgb fill, QImage::Format format) : image_(width, height, format) {
  // Filling through a QColor converts the colour to the image's format, where the integer overload
  // of fill would store the raw value.
  image_.fill(QColor::fromRgba(fill));
}

Canvas::Canvas(QImage image) : image_(std::move(image)) {}

void Canvas::Put(int x, int y, QRgb colour) {
  if (Contains(x, y)) image_.setPixel(x, y, colour);
}

// Reading outside the image yields kTransparent, so a test against an opaque colour simply fails
// there.
QRgb Canvas::At(int x, int y) const { return Contains(x, y) ? image_.pixel(x, y) : kTransparent; }

// Both corners are inclusive. The loop bounds are clamped to the image, which lets setPixel run
// without Put's check, and a reversed range draws nothing.
void Canvas::FillRect(int x1, int y1, int x2, int y2, QRgb colour) {
  for (int y = std::max(y1, 0); y <= std::min(y2, Height() - 1); ++y)
    for (int x = std::max(x1, 0); x <= std::min(x2, Width() - 1); ++x) image_.setPixel(x, y, colour);
}

void Canvas::HLine(int x1, int x2, int y, QRgb colour) { FillRect(x1, y, x2, y, colour); }
void Canvas::VLine(int x, int y1, int y2, QRgb colour) { FillRect(x, y1, x, y2, colour); }

// Bresenham's algorithm for all directions: dy is kept negative so that one error term decides
// both steps. From (0, 0) to (3, 1) it sets (0, 0), (1, 0), (2, 1) and (3, 1).
void Canvas::Line(int x1, int y1, int x2, int y2, QRgb colour) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Put(x1, y1, colour);
    // Testing after Put includes the end point and makes a line of zero length a single pixel.
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void Canvas::ThickLine(int x1, int y1, int x2, int y2, int radius, QRgb colour) {
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int s = 0; s <= steps; ++s) {
    // With equal end points steps is 0, so the division must be skipped; the disc is then stamped
    // once.
    const int cx = steps == 0 ? x1 : x1 + (x2 - x1) * s / steps;
    const int cy = steps == 0 ? y1 : y1 + (y2 - y1) * s / steps;
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (dx * dx + dy * dy <= radius * radius + radius / 2) Put(cx + dx, cy + dy, colour);
  }
}

void Canvas::Bevel(int x1, int y1, int x2, int y2, QRgb light, QRgb dark) {
  HLine(x1, x2, y1, light);
  VLine(x1, y1, y2, light);
  // The dark edges start one pixel in, which leaves the top right and bottom left corners light.
  HLine(x1 + 1, x2, y2, dark);
  VLine(x2, y1 + 1, y2, dark);
}

bool InEllipse(int i, int j, int w, int h) {
  const double rx = w / 2.0, ry = h / 2.0;
  // Measuring from pixel centres keeps the shape symmetric. In a 5 x 5 box pixel (0, 0) gives 0.64
  // + 0.64 = 1.28 and is out, while (1, 0) gives 0.8 and is in.
  const double dx = (i + 0.5 - rx) / rx, dy = (j + 0.5 - ry) / ry;
  return dx * dx + dy * dy <= 1.0;
}

void Canvas::FillEllipse(int x, int y, int w, int h, QRgb colour) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (InEllipse(i, j, w, h)) Put(x + i, y + j, colour);
}

void Canvas::FillPolygon(const std::vector<QPoint>& points, QRgb colour) {
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colour));
  // Source mode replaces the pixels, alpha included, instead of blending with what is there.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawPolygon(QPolygon(QList<QPoint>(points.begin(), points.end())));
}

void Canvas::Dither(int x1, int y1, int x2, int y2, QRgb a, QRgb b, const std::function<bool(int, int)>& inside) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (inside(x, y)) Put(x, y, ((x + y) & 1) == 0 ? a : b);
}

void Canvas::Blit(const QImage& source, int x, int y, bool opaqueOnly) {
  for (int j = 0; j < source.height(); ++j)
    for (int i = 0; i < source.width(); ++i) {
      const QRgb pixel = source.pixel(i, j);
      // Nothing is blended: this mode drops partly transparent pixels altogether, and the other
      // copies them with their alpha.
      if (opaqueOnly && qAlpha(pixel) != 255) continue;
      Put(x + i, y + j, pixel);
    }
}

Vector3 BallNormalAt(int i, int j, int w, int h) {
  const double nx = (i + 0.5 - w / 2.0) / (w / 2.0);
  const double ny = (j + 0.5 - h / 2.0) / (h / 2.0);
  // Outside the outline the difference goes negative, so it is clamped to 0 before the root.
  return {nx, ny, std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny))};
}

void ShadeBall(Canvas& canvas, int x, int y, int w, int h, const BallTones& tones) {
  const double norm =
      std::sqrt(kBallLight.x * kBallLight.x + kBallLight.y * kBallLight.y + kBallLight.z * kBallLight.z);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (!InEllipse(i, j, w, h)) continue;
      const Vector3 n = BallNormalAt(i, j, w, h);
      // The normal has length 1 inside the outline, so dividing by the light's length leaves the
      // cosine of the angle between them. The middle of a ball gives about 0.56, which falls in
      // the checkerboard band.
      const double light = (n.x * kBallLight.x + n.y * kBallLight.y + n.z * kBallLight.z) / norm;
      QRgb colour;
      if (light > 0.62)
        colour = tones.light;
      else if (light > 0.12)
        colour = ((i + j) & 1) == 0 ? tones.light : tones.dark;
      else
        colour = tones.dark;
      canvas.Put(x + i, y + j, colour);
    }
  }
}

void DrawBall(Canvas& canvas, int x, int y, int w, int h, const BallTones& tones) {
  ShadeBall(canvas, x, y, w, h, tones);
  // The dot scales with the ball in integer steps but never vanishes. A 26 x 20 ball gets a 3 x 2
  // dot whose top left is 6 right of and 4 below the box's corner.
  const int hw = std::max(1, (w + 5) / 10), hh = std::max(1, (h + 3) / 9);
  const int hx = x + (w * 3) / 10 - hw / 2, hy = y + (h * 2) / 9 - hh / 2 + (h > 9 ? 1 : 0);
  canvas.FillRect(hx, hy, hx + hw - 1, hy + hh - 1, tones.highlight);
}

}  // namespace art
