// Keying out a picture's bottom-left colour.
#include "dialogs/see_through.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// A 4 × 3 picture, not symmetric, from rows of letters: k = the key colour, r/g = others.
QImage Picture(const char* const rows[3]) {
  QImage picture(4, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const char c = rows[y][x];
      picture.setPixel(x, y, c == 'k' ? qRgb(10, 20, 30) : c == 'r' ? qRgb(200, 0, 0) : qRgb(0, 200, 0));
    }
  }
  return picture;
}

TEST(SeeThrough, ClearsEveryPixelOfTheBottomLeftColourAndNothingElse) {
  // The key is the "k" at the start of the last row. Others lie in the corner, at an edge and
  // inside the picture, so clearing only the connected area or one row would fail.
  const char* const rows[3] = {"kgrr",  //
                               "grkg",  //
                               "kggr"};
  const QImage keyed = dialogs::ClearBottomLeftColour(Picture(rows));
  ASSERT_EQ(keyed.size(), QSize(4, 3));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
      if (rows[y][x] == 'k') {
        EXPECT_EQ(qAlpha(keyed.pixel(x, y)), 0);
      } else {
        // The source has no alpha channel and reads as fully opaque, so this comparison also
        // requires the kept pixels to stay opaque.
        EXPECT_EQ(keyed.pixel(x, y), Picture(rows).pixel(x, y));
      }
    }
  }
}

TEST(SeeThrough, KeyIsTheBottomLeftPixelNotTheTopLeft) {
  // Three colours separate the cases: red at the top left, the real key green at the bottom left,
  // and "k", which is an ordinary colour here and must stay.
  const char* const rows[3] = {"rkkk",  //
                               "rkkk",  //
                               "gkkk"};
  const QImage keyed = dialogs::ClearBottomLeftColour(Picture(rows));
  EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 255) << "top-left red stays";
  EXPECT_EQ(qAlpha(keyed.pixel(0, 2)), 0) << "bottom-left green goes";
  EXPECT_EQ(qAlpha(keyed.pixel(3, 2)), 255);
}

TEST(SeeThrough, NullPictureStaysNull) { EXPECT_TRUE(dialogs::ClearBottomLeftColour(QImage()).isNull()); }

}  // namespace
