// The board's sprite files: the empty cell, the footprints, the bouncing balls and the free balls.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "art_test_support.h"

namespace {

using namespace art_test;

// Compares the cell, footprint and ball strips pixel by pixel with the geometry and colours
// expected of them. Cut takes one 35-pixel-wide image out of a strip, and the empty cell is the
// baseline: DrawnBox finds a ball by where it departs from that cell, and the footprint test finds
// prints the same way. Board balls are numbered frame * 7 + colour, and the free balls repeat the
// seven colours once per size. The tests load their own images and share no changing state, so
// they can run in any order.
constexpr int kW = 35, kH = 25;

QImage EmptyCell() { return Cut(Opaque(":/imagelist1.png"), 0, kW); }
QImage Ball(int index) { return Cut(Opaque(":/imagelist2.png"), index, kW); }
// Goes through ARGB32 because the free-ball tests read alpha to tell the ball from its
// surroundings.
QImage FreeBall(int index) { return Cut(Stored(":/imagelist3.png").convertToFormat(QImage::Format_ARGB32), index, kW); }

// The pixels where a ball image differs from the empty cell.
QRect DrawnBox(const QImage& image) {
  const QImage cell = EmptyCell();
  // A ball pixel of the cell's own colour, such as a light-grey highlight on the face, does not
  // count as drawn; the box is still right as long as the ball's outermost pixels differ from the
  // cell.
  return BoundingBox(image, [&](int x, int y) { return Rgb(image, x, y) != Rgb(cell, x, y); });
}

TEST(EmptyCell, OutlineLightEdgeShadowAndFace) {
  const QImage cell = EmptyCell();
  for (int x = 0; x < kW; ++x) {
    EXPECT_EQ(Rgb(cell, x, 0), kBlack) << x;
    EXPECT_EQ(Rgb(cell, x, kH - 1), kBlack) << x;
  }
  for (int y = 0; y < kH; ++y) {
    EXPECT_EQ(Rgb(cell, 0, y), kBlack) << y;
    EXPECT_EQ(Rgb(cell, kW - 1, y), kBlack) << y;
  }
  for (int x = 3; x <= 31; ++x) {
    EXPECT_EQ(Rgb(cell, x, 1), kWhite) << "light edge, top row, x " << x;
    EXPECT_EQ(Rgb(cell, x, 23), kDarkGrey) << "shadow, bottom row, x " << x;
  }
  for (int y = 2; y <= 22; ++y) {
    EXPECT_EQ(Rgb(cell, 1, y), kWhite) << y;
    EXPECT_EQ(Rgb(cell, 2, y), kWhite) << y;
    EXPECT_EQ(Rgb(cell, 32, y), kDarkGrey) << y;
    EXPECT_EQ(Rgb(cell, 33, y), kDarkGrey) << y;
  }
  EXPECT_EQ(Colours(cell, QRect(3, 2, 29, 21)), std::set<QRgb>{kLightGrey});
}

TEST(Footprints, DarkGreyPrintsOnTheFaceWithTheirWeightTowardTheToes) {
  struct Case {
    int index;
    int dx, dy;  // where the toes point
  };
  const Case cases[] = {{1, 0, -1}, {2, 1, 0}, {3, 0, 1}, {4, -1, 0}};
  const QImage cell = EmptyCell();
  for (const Case& c : cases) {
    const QImage prints = Cut(Opaque(":/imagelist1.png"), c.index, kW);
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (Rgb(prints, x, y) == Rgb(cell, x, y)) continue;
        ASSERT_EQ(Rgb(prints, x, y), kDarkGrey) << "image " << c.index << " at " << x << "," << y;
        ASSERT_TRUE(x >= 3 && x <= 31 && y >= 2 && y <= 22) << "print off the face at " << x << "," << y;
        sx += x;
        sy += y;
        ++n;
      }
    // Also keeps n from being zero in the divisions below.
    ASSERT_GT(n, 40) << c.index;
    const QRect box = DrawnBox(prints);
    // Width counts pixels, so the middle is left + (width - 1) / 2: a box over x 5 to 29 is 25
    // wide and centred on 17. Dividing by 2.0 keeps half pixels.
    const double cx = box.left() + (box.width() - 1) / 2.0, cy = box.top() + (box.height() - 1) / 2.0;
    // The soles are bigger than the heels, so the dark pixels' centre lies toward the toes.
    const double lean = (sx / n - cx) * c.dx + (sy / n - cy) * c.dy;
    EXPECT_GT(lean, 1.0) << "image " << c.index;
    // Swapping dx and dy measures along the other axis; the sign may flip, which std::abs removes.
    const double sideways = (sx / n - cx) * c.dy + (sy / n - cy) * c.dx;
    EXPECT_LT(std::abs(sideways), std::abs(lean)) << "image " << c.index;
  }
}

enum class Pose { Rest, Raised, Squashed };

Pose ExpectedPose(int colour, int frame) {
  // Rows are colours, columns are frames. Index 23 is colour 2, frame 3, so it reads the last
  // letter of RSRr and is raised.
  static const char* table[7] = {"RrRS", "rRSR", "RSRr", "rRSR", "RSrR", "RSRr", "RSRr"};
  const char p = table[colour][frame];
  return p == 'R' ? Pose::Rest : p == 'r' ? Pose::Raised : Pose::Squashed;
}

QRect PoseBox(Pose pose) {
  switch (pose) {
    case Pose::Rest:
      return QRect(QPoint(5, 3), QPoint(29, 21));
    case Pose::Raised:
      return QRect(QPoint(5, 2), QPoint(29, 20));
    case Pose::Squashed:
      // Two pixels wider and two shorter than at rest, 27 by 17 against 25 by 19, with the bottom
      // row still at 21: the ball flattens against the same ground.
      return QRect(QPoint(4, 5), QPoint(30, 21));
  }
  return {};
}

TEST(BouncingBalls, EachFrameIsTheEmptyCellWithTheBallInItsPose) {
  for (int index = 0; index < 28; ++index) {
    const int colour = index % 7, frame = index / 7;
    const QImage image = Ball(index);
    EXPECT_EQ(DrawnBox(image), PoseBox(ExpectedPose(colour, frame))) << "index " << index;
  }
}

TEST(BouncingBalls, BallsUseOnlyTheirTwoDitheredTonesAndHighlight) {
  const QImage cell = EmptyCell();
  for (int index = 0; index < 28; ++index) {
    const Tones& tones = kBallTones[index % 7];
    const QImage image = Ball(index);
    const QRect box = DrawnBox(image);
    int dark = 0, light = 0, highlight = 0, checker = 0;
    double hx = 0, hy = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        const QRgb p = Rgb(image, x, y);
        // Lets a highlight pixel through even when it equals the face, though the highlight tally
        // below leaves such a pixel out; for light-grey highlights that tally therefore stays at
        // zero.
        if (p == Rgb(cell, x, y) && p != tones.highlight) continue;
        ASSERT_TRUE(p == tones.dark || p == tones.light || p == tones.highlight)
            << "index " << index << " at " << x << "," << y;
        dark += p == tones.dark;
        light += p == tones.light;
        if (p == tones.highlight && p != Rgb(cell, x, y)) {
          ++highlight;
          hx += x;
          hy += y;
        }
        // Counts 2 by 2 blocks, ending at this pixel, with one colour on one diagonal and a second
        // colour on the other. The box checks come first so that the neighbours stay inside the
        // drawn area.
        if (x > box.left() && y > box.top() && p == Rgb(image, x - 1, y - 1) && p != Rgb(image, x - 1, y) &&
            Rgb(image, x - 1, y) == Rgb(image, x, y - 1))
          ++checker;
      }
    EXPECT_GT(dark, 20) << index;
    EXPECT_GT(light, 20) << index;
    EXPECT_GT(checker, 20) << "no checkerboard in index " << index;
    if (tones.highlight != kLightGrey) {
      // The light-grey highlights cannot be told from the face here; the others must sit up and left.
      ASSERT_GT(highlight, 0) << index;
      EXPECT_LT(hx / highlight, box.center().x()) << index;
      EXPECT_LT(hy / highlight, box.center().y()) << index;
    }
  }
}

TEST(BouncingBalls, RaisedPoseIsTheRestPoseOnePixelHigher) {
  // Pairs of (rest, raised) images of one colour: magenta, blue, yellow, dark red.
  struct Pair {
    int rest, raised;
  };
  // The pairs follow from the pose table: index 8 is colour 1 in frame 1, at rest, and index 1 is
  // the same colour in frame 0, raised.
  for (const Pair& pair : {Pair{0, 7}, Pair{8, 1}, Pair{2, 23}, Pair{4, 18}}) {
    const QImage rest = Ball(pair.rest), raised = Ball(pair.raised);
    // Walks the rest box, so rows 3 to 21 are matched with rows 2 to 20 of the raised image.
    // Corners the ball leaves free match too, since both positions lie on the plain face.
    for (int y = 3; y <= 21; ++y)
      for (int x = 5; x <= 29; ++x)
        ASSERT_EQ(Rgb(raised, x, y - 1), Rgb(rest, x, y)) << pair.rest << "/" << pair.raised << " at " << x << "," << y;
  }
}

TEST(BouncingBalls, PureWhiteOnlyOnTheLightEdgeAndTheYellowAndCyanHighlights) {
  const QImage cell = EmptyCell();
  for (int index = 0; index < 28; ++index) {
    const int colour = index % 7;
    const QImage image = Ball(index);
    const QRect box = DrawnBox(image);
    int whiteInBall = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (Rgb(image, x, y) != kWhite) continue;
        if (Rgb(cell, x, y) == kWhite && !box.contains(x, y)) continue;  // the light edge
        ASSERT_TRUE(colour == 2 || colour == 6) << "white in index " << index << " at " << x << "," << y;
        ++whiteInBall;
      }
    if (colour == 2 || colour == 6) {
      EXPECT_GT(whiteInBall, 0) << index;
    }
    // The light edge is white wherever the ball leaves it.
    for (int x = 1; x <= 32; ++x)
      if (!box.contains(x, 1)) {
        EXPECT_EQ(Rgb(image, x, 1), kWhite) << index;
      }
  }
}

TEST(FreeBalls, ThreeSizesAtTheirPlacesWithBlueAndGreenOnePixelHigher) {
  struct Case {
    int index;
    QRect box;
  };
  // Indexes run in sevens, largest size first: 25 by 19, 20 by 14, then 9 by 7 pixels. In the
  // smallest size colours 1 and 3 keep their top at row 8 and end at row 13 instead of 14.
  const Case cases[] = {
      {0, QRect(QPoint(5, 3), QPoint(29, 21))},   {1, QRect(QPoint(5, 2), QPoint(29, 20))},
      {2, QRect(QPoint(5, 3), QPoint(29, 21))},   {3, QRect(QPoint(5, 2), QPoint(29, 20))},
      {4, QRect(QPoint(5, 3), QPoint(29, 21))},   {5, QRect(QPoint(5, 3), QPoint(29, 21))},
      {6, QRect(QPoint(5, 3), QPoint(29, 21))},   {7, QRect(QPoint(8, 5), QPoint(27, 18))},
      {8, QRect(QPoint(8, 4), QPoint(27, 17))},   {9, QRect(QPoint(8, 5), QPoint(27, 18))},
      {10, QRect(QPoint(8, 4), QPoint(27, 17))},  {11, QRect(QPoint(8, 5), QPoint(27, 18))},
      {12, QRect(QPoint(8, 5), QPoint(27, 18))},  {13, QRect(QPoint(8, 5), QPoint(27, 18))},
      {14, QRect(QPoint(13, 8), QPoint(21, 14))}, {15, QRect(QPoint(13, 8), QPoint(21, 13))},
      {16, QRect(QPoint(13, 8), QPoint(21, 14))}, {17, QRect(QPoint(13, 8), QPoint(21, 13))},
      {18, QRect(QPoint(13, 8), QPoint(21, 14))}, {19, QRect(QPoint(13, 8), QPoint(21, 14))},
      {20, QRect(QPoint(13, 8), QPoint(21, 14))},
  };
  for (const Case& c : cases) {
    const QImage ball = FreeBall(c.index);
    const Tones& tones = kBallTones[c.index % 7];
    EXPECT_EQ(BoundingBox(ball, [&](int x, int y) { return qAlpha(ball.pixel(x, y)) != 0; }), c.box) << c.index;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const QRgb p = ball.pixel(x, y);
        if (qAlpha(p) == 0) continue;
        ASSERT_EQ(qAlpha(p), 255) << c.index;
        ASSERT_TRUE(p == tones.dark || p == tones.light || p == tones.highlight) << c.index << " at " << x << "," << y;
      }
  }
}

TEST(FreeBalls, FullBallIsTheBoardBallAtRestWithoutItsCell) {
  const QImage cell = EmptyCell();
  for (int colour = 0; colour < 7; ++colour) {
    const QImage free = FreeBall(colour), onCell = Ball(colour);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const QRgb p = free.pixel(x, y);
        // Lays the free ball over the cell by hand. Colours 1 and 3 need no shift: their first
        // board frame is raised, and their free image sits one row higher as well.
        const QRgb expected = qAlpha(p) == 0 ? Rgb(cell, x, y) : p;
        ASSERT_EQ(Rgb(onCell, x, y), expected) << "colour " << colour << " at " << x << "," << y;
      }
  }
}

}  // namespace
