// Pixel-exact drawing primitives and the palette of the game's pictures.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <functional>
#include <vector>

namespace art {

// The 64-colour palette of the era: every channel is 0, 85, 170 or 255.
inline constexpr QRgb kBlack = 0xff000000;
inline constexpr QRgb kWhite = 0xffffffff;
inline constexpr QRgb kLightGrey = 0xffaaaaaa;
inline constexpr QRgb kDarkGrey = 0xff555555;
inline constexpr QRgb kDarkRed = 0xff550000;
inline constexpr QRgb kRed = 0xffaa0000;
inline constexpr QRgb kBrightRed = 0xffff0000;
inline constexpr QRgb kPink = 0xffff5555;
inline constexpr QRgb kMagenta = 0xffaa00aa;
inline constexpr QRgb kBrightMagenta = 0xffff00ff;
inline constexpr QRgb kLightMagenta = 0xffff55ff;
inline constexpr QRgb kDarkMagenta = 0xff550055;
inline constexpr QRgb kBlue = 0xff0000aa;
inline constexpr QRgb kDarkBlue = 0xff000055;
inline constexpr QRgb kLightBlue = 0xff5555ff;
inline constexpr QRgb kSkyBlue = 0xff00aaff;
inline constexpr QRgb kCyan = 0xff00aaaa;
inline constexpr QRgb kBrightCyan = 0xff00ffff;
inline constexpr QRgb kGreen = 0xff00aa00;
inline constexpr QRgb kDarkGreen = 0xff005500;
inline constexpr QRgb kLightGreen = 0xff55ff55;
inline constexpr QRgb kYellow = 0xffffff00;
inline constexpr QRgb kPaleYellow = 0xffffff55;
inline constexpr QRgb kOrange = 0xffffaa00;
inline constexpr QRgb kTan = 0xffffaa55;
inline constexpr QRgb kBrown = 0xffaa5500;
inline constexpr QRgb kOlive = 0xff555500;
inline constexpr QRgb kTransparent = 0x00000000;

// A ball colour: two dithered tones and the highlight.
struct BallTones {
  QRgb dark;
  QRgb light;
  QRgb highlight;
};

// The seven ball colours in game order: magenta, blue, yellow, green, dark red, red, cyan.
const std::vector<BallTones>& BallColours();

// An image being drawn pixel by pixel; every operation clips to the image.
class Canvas {
 public:
  Canvas(int width, int height, QRgb fill, QImage::Format format = QImage::Format_RGB32);
  explicit Canvas(QImage image);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
  void Put(int x, int y, QRgb colour);
  QRgb At(int x, int y) const;

  // Inclusive rectangles and lines.
  void FillRect(int x1, int y1, int x2, int y2, QRgb colour);
  void HLine(int x1, int x2, int y, QRgb colour);
  void VLine(int x, int y1, int y2, QRgb colour);
  void Line(int x1, int y1, int x2, int y2, QRgb colour);
  // A thick line: a disc of the given radius stamped along it.
  void ThickLine(int x1, int y1, int x2, int y2, int radius, QRgb colour);
  // Raised bevel: light on top and left, dark on bottom and right, one pixel wide.
  void Bevel(int x1, int y1, int x2, int y2, QRgb light, QRgb dark);
  // The inside of an ellipse inscribed in the w x h box at (x, y).
  void FillEllipse(int x, int y, int w, int h, QRgb colour);
  void FillPolygon(const std::vector<QPoint>& points, QRgb colour);
  // Two colours in a checkerboard over the pixels where `inside` holds.
  void Dither(int x1, int y1, int x2, int y2, QRgb a, QRgb b, const std::function<bool(int, int)>& inside);
  // Copies another image's pixels (all of them, or only its opaque ones).
  void Blit(const QImage& source, int x, int y, bool opaqueOnly = false);

 private:
  QImage image_;
};

// True when pixel (i, j) of a w x h box lies inside the inscribed ellipse.
bool InEllipse(int i, int j, int w, int h);

// A direction or a unit surface normal: x to the right, y down, z toward the viewer.
struct Vector3 {
  double x, y, z;
};
// Light falls on every ball from the upper left and a little toward the viewer.
inline constexpr Vector3 kBallLight{-0.55, -0.62, 0.56};
// The normal of the ball's surface under pixel (i, j) of a w x h box, the box being its outline.
Vector3 BallNormalAt(int i, int j, int w, int h);

// The shading of DrawBall without the highlight dot.
void ShadeBall(Canvas& canvas, int x, int y, int w, int h, const BallTones& tones);

// Draws a shaded ball of w x h with its top-left at (x, y), only in the colour's three tones:
// the light tone toward the upper left, the dark tone at the lower right, a checkerboard of
// both in between, and the highlight dot up and to the left.
void DrawBall(Canvas& canvas, int x, int y, int w, int h, const BallTones& tones);

}  // namespace art
