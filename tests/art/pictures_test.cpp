// The score panel's pillar rows and figures, the intro, the records picture, the about box, the icon.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "art_test_support.h"

namespace {

using namespace art_test;

constexpr QRgb kGold = 0xffffaa00;
constexpr QRgb kRedTone = 0xffff0000;
constexpr QRgb kMagentaTone = 0xffff00ff;

TEST(PillarRows, RowsZeroAndTwoEqualOneAndThreeAreDitheredVariants) {
  const QImage strip = Opaque(":/imagelist6.png");
  QImage rows[4];
  for (int i = 0; i < 4; ++i) rows[i] = Cut(strip, i, 48);
  EXPECT_EQ(rows[0], rows[2]);
  EXPECT_NE(rows[1], rows[0]);
  EXPECT_NE(rows[3], rows[0]);
  EXPECT_NE(rows[1], rows[3]);
  for (int i = 0; i < 4; ++i) {
    const QImage& row = rows[i];
    EXPECT_EQ(Colours(row, row.rect()), (std::set<QRgb>{kBlack, kDarkGrey, kLightGrey, kWhite})) << i;
    EXPECT_EQ(Rgb(row, 0, 0), kDarkGrey) << "dark left edge, row " << i;
    EXPECT_EQ(Rgb(row, 47, 0), kBlack) << "black right-most pixel, row " << i;
    EXPECT_EQ(Rgb(row, 46, 0), kBlack) << i;
    for (int x = 24; x < 48; ++x) EXPECT_NE(Rgb(row, x, 0), kWhite) << "white right of centre, row " << i;
    int white = 0;
    for (int x = 0; x < 24; ++x) white += Rgb(row, x, 0) == kWhite;
    EXPECT_GE(white, 4) << "highlight left of centre, row " << i;
  }
  // Where row 1 shows one tone of a dither, row 3 shows the other.
  int swapped = 0;
  for (int x = 0; x < 48; ++x) swapped += Rgb(rows[1], x, 0) != Rgb(rows[3], x, 0);
  EXPECT_GE(swapped, 6);
}

TEST(Figures, CrownsBodiesAndFeetOnTheBottomRow) {
  struct Figure {
    const char* path;
    bool crowned;
    QRgb body;
    int feetCentre;  // the pillar's middle, in the picture's own columns
  };
  // Pillars run x 68..115 (left) and 527..574 (right); the pictures are drawn at x 62, 510, 63, 512.
  const Figure figures[] = {
      {":/image3.png", true, kRedTone, 91 - 62},
      {":/image4.png", false, kMagentaTone, 550 - 510},
      {":/image5.png", false, kRedTone, 91 - 63},
      {":/image6.png", true, kMagentaTone, 550 - 512},
  };
  for (const Figure& f : figures) {
    const QImage image = Opaque(f.path);
    EXPECT_GT(Count(image, f.body), 100) << f.path;
    EXPECT_LT(Count(image, f.body == kRedTone ? kMagentaTone : kRedTone), 10) << f.path;
    if (f.crowned) {
      EXPECT_GT(Count(image, kGold), 40) << f.path;
    } else {
      EXPECT_EQ(Count(image, kGold), 0) << f.path;
    }
    // Corners are the black background; the lowest row carries the feet, centred on the pillar.
    const int last = image.height() - 1;
    EXPECT_EQ(Rgb(image, 0, 0), kBlack) << f.path;
    EXPECT_EQ(Rgb(image, image.width() - 1, 0), kBlack) << f.path;
    const QRect feet = BoundingBox(image, [&](int x, int y) { return y == last && Rgb(image, x, y) != kBlack; });
    ASSERT_FALSE(feet.isNull()) << f.path;
    EXPECT_LE(std::abs(feet.center().x() - f.feetCentre), 6) << f.path;
  }
  // The contender's picture starts two columns left of the area wiped for him; they are black.
  const QImage contender = Opaque(":/image4.png");
  EXPECT_EQ(Colours(contender, QRect(0, 0, 2, contender.height())), std::set<QRgb>{kBlack});
}

TEST(Figures, StandingFiguresAreTallerThanTheSlumpedKing) {
  // The dethroned king sits on the ground: his body reaches the bottom row and is wider than high.
  const QImage slumped = Opaque(":/image5.png");
  const QRect body = BoundingBox(slumped, [&](int x, int y) { return Rgb(slumped, x, y) == kRedTone; });
  EXPECT_GT(body.width(), body.height());
  EXPECT_GE(body.bottom(), slumped.height() - 12);
  const QImage king = Opaque(":/image3.png");
  const QRect kingBody = BoundingBox(king, [&](int x, int y) { return Rgb(king, x, y) == kRedTone; });
  EXPECT_LE(kingBody.bottom(), king.height() - 10) << "the king stands on his legs";
}

// Frame pixels that differ from the title picture must lie where the trumpeters stand.
struct Region {
  const char* strip;
  int x, y, width;
  QRgb trumpeterBody;             // a body colour found in every frame and nowhere in the picture's region
  std::vector<QRect> trumpeters;  // in the region's own pixels
};

TEST(IntroFrames, EachFrameIsThePictureRegionWithTrumpetersAdded) {
  const QImage intro = Opaque(":/intro.png");
  const Region regions[] = {
      {":/imagelist4.png",
       26,
       119,
       169,
       kMagentaTone,
       {QRect(QPoint(50, 0), QPoint(150, 92)), QRect(QPoint(0, 52), QPoint(106, 134))}},
      {":/imagelist5.png",
       444,
       119,
       176,
       kRedTone,
       {QRect(QPoint(25, 0), QPoint(125, 92)), QRect(QPoint(69, 52), QPoint(175, 134))}},
  };
  for (const Region& r : regions) {
    const QImage strip = Opaque(r.strip);
    const QImage bare = intro.copy(r.x, r.y, r.width, 135);
    EXPECT_EQ(Count(bare, r.trumpeterBody), 0) << r.strip;
    std::vector<QImage> frames;
    for (int i = 0; i < 10; ++i) {
      const QImage frame = Cut(strip, i, r.width);
      frames.push_back(frame);
      EXPECT_GT(Count(frame, r.trumpeterBody), 50) << r.strip << " frame " << i;
      for (int y = 0; y < 135; ++y)
        for (int x = 0; x < r.width; ++x) {
          if (Rgb(frame, x, y) == Rgb(bare, x, y)) continue;
          bool onTrumpeter = false;
          for (const QRect& t : r.trumpeters) onTrumpeter = onTrumpeter || t.contains(x, y);
          ASSERT_TRUE(onTrumpeter) << r.strip << " frame " << i << " changed at " << x << "," << y;
        }
    }
    for (int i = 0; i < 10; ++i)
      for (int j = i + 1; j < 10; ++j) EXPECT_NE(frames[i], frames[j]) << r.strip << " frames " << i << ", " << j;
  }
}

TEST(IntroFrames, TrumpetsRiseOverTheFirstSevenFrames) {
  // The gold the trumpeters add reaches higher from frame to frame while they raise their trumpets.
  const QImage intro = Opaque(":/intro.png");
  struct Strip {
    const char* path;
    int x, width;
  };
  for (const Strip& s : {Strip{":/imagelist4.png", 26, 169}, Strip{":/imagelist5.png", 444, 176}}) {
    const QImage strip = Opaque(s.path);
    const QImage bare = intro.copy(s.x, 119, s.width, 135);
    int previousTop = 1000;
    for (int i = 0; i <= 6; ++i) {
      const QImage frame = Cut(strip, i, s.width);
      const QRect gold =
          BoundingBox(frame, [&](int x, int y) { return Rgb(frame, x, y) == kGold && Rgb(bare, x, y) != kGold; });
      ASSERT_FALSE(gold.isNull()) << s.path << " frame " << i;
      EXPECT_LT(gold.top(), previousTop) << s.path << " frame " << i;
      previousTop = gold.top();
    }
  }
}

TEST(IntroPicture, TitleSkylineAndBoardWithBlackAround) {
  const QImage intro = Opaque(":/intro.png");
  // Large golden lettering across the top.
  const QRect title = BoundingBox(intro, [&](int x, int y) { return y < 90 && Rgb(intro, x, y) == kGold; });
  EXPECT_GT(title.width(), 250);
  EXPECT_GT(title.height(), 40);
  // The board's light grey cells lie below the skyline, the bottom corners reaching the trumpeters' regions.
  const QRect board = BoundingBox(intro, [&](int x, int y) { return y > 140 && Rgb(intro, x, y) == kLightGrey; });
  EXPECT_LT(board.left(), 195);
  EXPECT_GT(board.right(), 444);
  EXPECT_EQ(Rgb(intro, 2, 287), kBlack);
  EXPECT_EQ(Rgb(intro, 637, 287), kBlack);
}

TEST(RecordsPicture, BlackPanelWhereTheRowsAreWrittenUnderARedHeading) {
  const QImage records = Opaque(":/records.png");
  EXPECT_EQ(Colours(records, QRect(22, 30, 240, 131)), std::set<QRgb>{kBlack});
  const QRect heading = BoundingBox(records, [&](int x, int y) { return Rgb(records, x, y) == kRedTone; });
  ASSERT_FALSE(heading.isNull());
  EXPECT_LT(heading.bottom(), 28);
  EXPECT_GT(heading.width(), 200);
  // The grey frame around it.
  for (const QPoint p : {QPoint(0, 0), QPoint(283, 169), QPoint(10, 100), QPoint(275, 100), QPoint(140, 166)})
    EXPECT_NE(Rgb(records, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
}

TEST(AboutPictures, KingInCrownAndErmineOnBlackAndADarkWingedFigure) {
  const QImage king = Opaque(":/about_king.png");
  EXPECT_EQ(Rgb(king, 0, 0), kBlack);
  EXPECT_GT(Count(king, kRedTone), 200);
  EXPECT_GT(Count(king, kGold), 60);
  EXPECT_GT(Count(king, kWhite), 300) << "ermine cape";

  const QImage figure = Opaque(":/about_figure.png");
  const QRgb seeThrough = Rgb(figure, 0, 89);
  for (const QPoint p : {QPoint(0, 0), QPoint(89, 0), QPoint(89, 89)}) EXPECT_EQ(Rgb(figure, p.x(), p.y()), seeThrough);
  long luminance = 0;
  int drawn = 0;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 90; ++x) {
      const QRgb p = Rgb(figure, x, y);
      if (p == seeThrough) continue;
      luminance += (qRed(p) * 3 + qGreen(p) * 6 + qBlue(p)) / 10;
      ++drawn;
    }
  ASSERT_GT(drawn, 1500);
  EXPECT_LT(luminance / drawn, 90) << "dark tones";
  // Wings spread well beyond the body on both sides.
  const QRect spread = BoundingBox(figure, [&](int x, int y) { return Rgb(figure, x, y) != seeThrough; });
  EXPECT_GT(spread.width(), 75);
}

TEST(Icon, OpaqueBallOnATransparentSquare) {
  const QImage icon = Stored(":/icon.png").convertToFormat(QImage::Format_ARGB32);
  for (const QPoint p : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
    EXPECT_EQ(qAlpha(icon.pixel(p)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(16, 20)), 255);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int alpha = qAlpha(icon.pixel(x, y));
      ASSERT_TRUE(alpha == 0 || alpha == 255) << x << "," << y;
    }
}

}  // namespace
