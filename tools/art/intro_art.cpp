// The title picture of the intro and the trumpeter frames for its two lower corners.
#include "intro_art.h"

#include <cmath>
#include <numbers>
#include <set>

#include "canvas.h"
#include "figures_art.h"
#include "pixel_font.h"
#include "view/art_layout.h"

namespace art {

namespace {

using namespace view::art;

// A small fixed pseudo-random sequence, so the skyline comes out the same on every run.
class Dice {
 public:
  explicit Dice(unsigned seed) : state_(seed) {}
  // Returns 0..n-1 for a positive n. The unsigned state wraps at 32 bits, and its upper half is
  // used because the low bits of such a generator repeat after short cycles.
  int Below(int n) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) % static_cast<unsigned>(n));
  }

 private:
  unsigned state_;
};

// The lettering is centred from its font width, each font pixel becoming a 6 x 6 block. The whole
// shadow goes down in a pass of its own, because a shadow drawn together with its block could
// cover blocks already painted beside it.
void DrawTitle(Canvas& c) {
  const QString title = QStringLiteral("Шароряд");
  constexpr int kBlock = 6;
  const int width = FontTextWidth(title) * kBlock;
  const int x0 = (kBoardPictureWidth - width) / 2, y0 = 8;
  // Shadow first, then chunky golden blocks with a light and a dark edge each.
  ForEachFontPixel(title, [&](int fx, int fy) {
    const int x = x0 + fx * kBlock + 3, y = y0 + fy * kBlock + 3;
    c.FillRect(x, y, x + kBlock - 1, y + kBlock - 1, kRed);
  });
  ForEachFontPixel(title, [&](int fx, int fy) {
    const int x = x0 + fx * kBlock, y = y0 + fy * kBlock;
    c.FillRect(x, y, x + kBlock - 1, y + kBlock - 1, kOrange);
    c.HLine(x, x + kBlock - 1, y, kPaleYellow);
    c.VLine(x, y, y + kBlock - 2, kYellow);
    c.HLine(x + 1, x + kBlock - 1, y + kBlock - 1, kBrown);
  });
  // The seven ball colours either side of the name.
  for (int k = 0; k < 7; ++k) {
    const BallTones& tones = BallColours()[static_cast<size_t>(k)];
    // Balls 0..3 form the left column and 4..6 the right one, with every second ball moved 10
    // pixels away from the title. Ball 5, for instance, lands at x0 + width + 28, y 38.
    const int bx = k < 4 ? x0 - 40 - (3 - k) * 0 : x0 + width + 18;
    const int by = k < 4 ? 10 + k * 15 : 10 + (k - 4) * 20 + 8;
    DrawBall(c, bx - (k < 4 ? (k % 2) * 10 : ((k - 4) % 2) * -10), by, 14, 11, tones);
  }
}

void DrawOnionDome(Canvas& c, int cx, int baseY, int w, QRgb dark, QRgb light) {
  const int h = w + w / 2;
  c.FillEllipse(cx - w / 2, baseY - h + w / 3, w, h - w / 3, dark);
  // Lights the left part by reading the canvas back: just pixels that already have the dark colour
  // are dithered, so the bulb has to be painted first and other colours around it stay untouched.
  c.Dither(cx - w / 2, baseY - h, cx - 1, baseY, light, dark,
           [&](int x, int y) { return c.At(x, y) == dark && x < cx - w / 6; });
  c.FillPolygon({{cx - 2, baseY - h + w / 3 + 1}, {cx, baseY - h - 3}, {cx + 2, baseY - h + w / 3 + 1}}, dark);
  c.VLine(cx, baseY - h - 9, baseY - h - 3, kOrange);
  c.HLine(cx - 2, cx + 2, baseY - h - 7, kOrange);
}

void DrawSkyline(Canvas& c) {
  constexpr int kBase = 150;
  // All buildings draw on one sequence in a fixed order. The strips and the title picture render
  // this skyline separately and must match, and an added or removed roll changes all that follows
  // it.
  Dice dice(1992);
  int x = 0;
  while (x < kBoardPictureWidth) {
    const int w = 12 + dice.Below(26);
    const int h = 14 + dice.Below(40);
    // The second roll happens just when the first is not 0, so the number of rolls varies by
    // building. Each of the three colours gets about a third.
    const QRgb body = dice.Below(3) == 0 ? kDarkGrey : (dice.Below(2) == 0 ? kBlue : kDarkBlue);
    c.FillRect(x, kBase - h, x + w - 2, kBase, body);
    for (int wy = kBase - h + 3; wy < kBase - 3; wy += 5)
      for (int wx = x + 2; wx < x + w - 4; wx += 4)
        if (dice.Below(3) != 0) c.FillRect(wx, wy, wx + 1, wy + 1, dice.Below(4) == 0 ? kOrange : kPaleYellow);
    x += w;
  }
  // Landmarks: two churches with onion domes and a tower with a spire and a star.
  auto church = [&](int cx) {
    c.FillRect(cx - 16, kBase - 36, cx + 16, kBase, kDarkGrey);
    c.FillRect(cx - 6, kBase - 50, cx + 6, kBase - 36, kDarkGrey);
    c.FillRect(cx - 15, kBase - 35, cx + 15, kBase - 34, kLightGrey);
    DrawOnionDome(c, cx, kBase - 50, 12, kOrange, kPaleYellow);
    DrawOnionDome(c, cx - 12, kBase - 36, 7, kGreen, kLightGreen);
    DrawOnionDome(c, cx + 12, kBase - 36, 7, kBlue, kLightBlue);
    for (int k = -12; k <= 12; k += 6) c.FillRect(cx + k - 1, kBase - 28, cx + k + 1, kBase - 22, kPaleYellow);
  };
  church(110);
  church(536);
  const int tx = 320;
  c.FillRect(tx - 9, kBase - 56, tx + 9, kBase, kRed);
  c.FillRect(tx - 6, kBase - 70, tx + 6, kBase - 56, kRed);
  for (int k = -8; k <= 8; k += 4) c.FillRect(tx + k, kBase - 59, tx + k + 1, kBase - 57, kRed);
  c.FillRect(tx - 3, kBase - 50, tx + 3, kBase - 44, kPaleYellow);  // the clock
  c.Put(tx, kBase - 48, kBlack);
  c.FillPolygon({{tx - 6, kBase - 70}, {tx, kBase - 86}, {tx + 6, kBase - 70}}, kDarkGreen);
  c.FillRect(tx - 1, kBase - 91, tx + 1, kBase - 87, kBrightRed);
  c.HLine(tx - 3, tx + 3, kBase - 89, kBrightRed);
}

// The board seen in perspective: far edge at y 150, near edge at y 284.
struct Perspective {
  // Depth runs linearly from 8/3 at row 0 to 1 at row 9, and dividing by it shrinks what is far.
  // The horizon is set so that row 0 lands on the skyline's base: 69.6 + 214.4 * 3 / 8 = 150.
  static constexpr double kFarZ = 2.0 + 2.0 / 3.0;
  static constexpr double kHorizon = 69.6;
  static double Z(double row) { return kFarZ - (kFarZ - 1.0) * row / 9.0; }
  // Takes fractional cells too. Row 4.5 has depth 1.83 and lands at y 187, well above the midpoint
  // 217, so near rows come out taller than far ones.
  static QPoint At(double column, double row) {
    const double z = Z(row);
    return {static_cast<int>(std::lround(320.0 + (-224.0 + 448.0 * column / 9.0) / z)),
            static_cast<int>(std::lround(kHorizon + (284.0 - kHorizon) / z))};
  }
};

void DrawBoard(Canvas& c) {
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col) {
      const QPoint a = Perspective::At(col, row), b = Perspective::At(col + 1, row);
      const QPoint d = Perspective::At(col, row + 1), e = Perspective::At(col + 1, row + 1);
      c.FillPolygon({a, b, e, d}, kLightGrey);
      c.Line(d.x() + 1, d.y() - 1, a.x() + 1, a.y() + 1, kWhite);
      c.Line(a.x() + 1, a.y() + 1, b.x() - 1, b.y() + 1, kWhite);
    }
  // Grid lines come after the cells to cover the seams. Straight lines stay straight in this
  // projection, so the two end points are enough.
  for (int k = 0; k <= 9; ++k) {
    const QPoint a = Perspective::At(0, k), b = Perspective::At(9, k);
    c.Line(a.x(), a.y(), b.x(), b.y(), kDarkGrey);
    const QPoint d = Perspective::At(k, 0), e = Perspective::At(k, 9);
    c.Line(d.x(), d.y(), e.x(), e.y(), kDarkGrey);
  }
  // The board's front edge.
  const QPoint left = Perspective::At(0, 9), right = Perspective::At(9, 9);
  c.FillRect(left.x(), left.y() + 1, right.x(), left.y() + 4, kDarkGrey);
  c.HLine(left.x(), right.x(), left.y() + 1, kWhite);
  // Three balls standing on their cells.
  struct Placed {
    double col, row;
    int colour;
  };
  for (const Placed& p : {Placed{2, 6, 5}, Placed{6, 3, 1}, Placed{4, 8, 2}}) {
    // The ball spans the middle 70 percent of its cell and stands near the cell's front. Its size
    // follows from the projection: 18 x 14 pixels in row 3, 34 x 27 in row 8.
    const QPoint a = Perspective::At(p.col + 0.15, p.row + 0.85), b = Perspective::At(p.col + 0.85, p.row + 0.85);
    const int w = b.x() - a.x();
    const int h = w * 4 / 5;
    DrawBall(c, a.x(), a.y() - h, w, h, BallColours()[static_cast<size_t>(p.colour)]);
  }
}

// Where a trumpeter's trumpet is in each frame: mouthpiece offset from the body's centre
// (facing right) and the angle above the horizontal; frames 7..9 blow.
struct TrumpetPose {
  int mx, my, angle;
};
constexpr TrumpetPose kPoses[kIntroFrameCount] = {
    {6, 12, -50}, {6, 10, -38}, {6, 8, -24}, {5, 5, -10}, {5, 4, 6},
    {5, 4, 18},   {5, 4, 30},   {5, 4, 30},  {5, 4, 35},  {5, 4, 25},
};

// Draws a trumpeter whose body centre is (cx, cy), facing right or left.
void DrawTrumpeter(Canvas& c, int cx, int cy, const BallTones& tones, QRgb banner, int frame, bool facingRight) {
  const int dir = facingRight ? 1 : -1;
  // Indexed unchecked, so frame must lie within 0..kIntroFrameCount - 1.
  const TrumpetPose pose = kPoses[frame];
  const bool blowing = frame >= 7;
  constexpr int kBodyW = 30, kBodyH = 27, kLength = 36;
  BallPerson person{cx - kBodyW / 2, cy - kBodyH / 2, kBodyW, kBodyH, cy + kBodyH / 2 + 10, tones, 3 * dir};
  person.puffed = blowing;
  DrawBallPerson(c, person);

  const double radians = pose.angle * std::numbers::pi / 180.0;
  const int mx = cx + dir * pose.mx, my = cy + pose.my;
  // Screen y grows downwards, hence the minus for the sine below. In frame 6, at 30 degrees, a
  // trumpeter at (38, 92) facing right has the mouthpiece at (43, 96) and the tube's end at (74,
  // 78).
  const int bx = mx + dir * static_cast<int>(std::lround(kLength * std::cos(radians)));
  const int by = my - static_cast<int>(std::lround(kLength * std::sin(radians)));
  // Banner hanging from the middle of the tube.
  if (pose.angle > -15) {
    const int x1 = mx + (bx - mx) * 9 / 20, x2 = mx + (bx - mx) * 8 / 10;
    const int y1 = my + (by - my) * 9 / 20, y2 = my + (by - my) * 8 / 10;
    for (int k = 0; k <= std::abs(x2 - x1); ++k) {
      const int x = x1 + (x2 > x1 ? k : -k);
      // Follows the slope of the tube column by column; the max keeps the division valid when both
      // ends share a column.
      const int top = y1 + (y2 - y1) * k / std::max(1, std::abs(x2 - x1));
      c.VLine(x, top + 1, top + 9, banner);
      c.Put(x, top + 10, (k % 2 == 0) ? kYellow : kOrange);
    }
  }
  c.ThickLine(mx, my, bx, by, 0, kOrange);
  c.Line(mx, my - 1, bx, by - 1, kYellow);
  // The bell flares across the tube's end.
  const double px = -std::sin(radians) * dir, py = -std::cos(radians);
  for (int s = -4; s <= 4; ++s)
    c.Line(bx, by, bx + static_cast<int>(std::lround(px * s + dir * std::cos(radians) * 4)),
           by + static_cast<int>(std::lround(py * s - std::sin(radians) * 4)), s < 0 ? kYellow : kOrange);
  // The hand on the tube, clear of the face.
  const int gx = mx + (bx - mx) * 3 / 10, gy = my + (by - my) * 3 / 10;
  // The hand sits at three tenths of the tube, short of the banner, which begins at nine
  // twentieths. The glove follows the arm to cover its end.
  DrawLimb(c, cx + dir * 10, cy + 8, gx, gy + 1, tones.dark);
  DrawGlove(c, gx, gy + 1);
  if (blowing) {
    // Sound lines fanning out from the bell, further out in each blowing pose.
    const int reach = 6 + (frame - 7) * 4;
    const double ux = dir * std::cos(radians), uy = -std::sin(radians);
    for (int s = -1; s <= 1; ++s) {
      // The outer rays lean half a unit across the tube, about 27 degrees off its axis.
      const double ax = ux - py * 0.0 + px * 0.5 * s, ay = uy + py * 0.5 * s;
      const int sx = bx + static_cast<int>(std::lround(ax * reach));
      const int sy = by + static_cast<int>(std::lround(ay * reach));
      c.Line(sx, sy, sx + static_cast<int>(std::lround(ax * 5)), sy + static_cast<int>(std::lround(ay * 5)),
             s == 0 ? kWhite : kPaleYellow);
    }
  }
}

QImage FramesStrip(bool left) {
  const QImage picture = IntroPicture();
  const int x0 = left ? kIntroLeftX : kIntroRightX, y0 = left ? kIntroLeftY : kIntroRightY;
  const int w = left ? kIntroLeftWidth : kIntroRightWidth;
  Canvas strip(w * kIntroFrameCount, kIntroFrameHeight, kBlack);
  for (int frame = 0; frame < kIntroFrameCount; ++frame) {
    // A fresh cut of the title picture per frame, so no earlier pose shows through and the frame
    // continues the background when laid at (x0, y0).
    Canvas region(picture.copy(x0, y0, w, kIntroFrameHeight));
    if (left) {
      DrawTrumpeter(region, 38, 92, BallTones{kDarkGrey, kLightGrey, kWhite}, kBlue, frame, true);
      DrawTrumpeter(region, 83, 42, BallColours()[0], kBrightRed, frame, true);
    } else {
      DrawTrumpeter(region, w - 1 - 38, 92, BallTones{kGreen, kLightGreen, kWhite}, kBrightRed, frame, false);
      DrawTrumpeter(region, w - 1 - 83, 42, BallColours()[5], kBlue, frame, false);
    }
    strip.Blit(region.Image(), frame * w, 0);
  }
  return strip.Image();
}

}  // namespace

QImage IntroPicture() {
  Canvas c(kBoardPictureWidth, kBoardPictureHeight, kBlack);
  DrawTitle(c);
  DrawSkyline(c);
  DrawBoard(c);
  return c.Image();
}

QImage IntroLeftStrip() { return FramesStrip(true); }
QImage IntroRightStrip() { return FramesStrip(false); }

// The first pass collects the distinct colours, the second looks each pixel up in the table. The
// set sorts them, so the same picture gives the same table. An 8-bit index addresses 256 entries,
// so the picture may hold no more colours than that.
QImage ToIndexed(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  std::set<QRgb> colours;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) colours.insert(rgb.pixel(x, y) | 0xff000000u);
  QList<QRgb> table(colours.begin(), colours.end());
  QImage indexed(rgb.size(), QImage::Format_Indexed8);
  indexed.setColorTable(table);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      indexed.setPixel(x, y, static_cast<uint>(table.indexOf(rgb.pixel(x, y) | 0xff000000u)));
  return indexed;
}

}  // namespace art
