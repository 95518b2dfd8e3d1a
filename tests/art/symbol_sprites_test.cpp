// The balls with their colour's symbol: the design's images with one shape put in, the same
// shape for a colour in every pose and size that carries one, and seven shapes told apart by
// their outline alone.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art_test_support.h"

namespace {

using namespace art_test;

constexpr int kW = 35;

// The images of a board set as the view draws them: see-through pixels have alpha 0.
QImage DesignImage(const char* path, int index) {
  QImage image = Cut(Stored(path).convertToFormat(QImage::Format_ARGB32), index, kW);
  if (std::string(path) == ":/imagelist2.png") {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == kWhite) image.setPixel(x, y, 0);
  }
  return image;
}
QImage SymbolImage(const char* path, int index) {
  return Cut(Stored(path).convertToFormat(QImage::Format_ARGB32), index, kW);
}

struct Sheet {
  const char* design;
  const char* symbols;
  int count;
};
const Sheet kSheets[] = {{":/imagelist2.png", ":/imagelist2_symbols.png", 28},
                         {":/imagelist3.png", ":/imagelist3_symbols.png", 21}};

// What one image's symbol is: the pixels where it differs from the design's image, and the white
// inside of the shape relative to their bounding box.
struct Symbol {
  QRect box;
  std::set<std::pair<int, int>> inside;
};

Symbol SymbolOf(const QImage& design, const QImage& with) {
  Symbol symbol;
  symbol.box = BoundingBox(with, [&](int x, int y) { return with.pixel(x, y) != design.pixel(x, y); });
  for (int y = symbol.box.top(); y <= symbol.box.bottom(); ++y)
    for (int x = symbol.box.left(); x <= symbol.box.right(); ++x)
      if (with.pixel(x, y) == kWhite && design.pixel(x, y) != kWhite)
        symbol.inside.insert({x - symbol.box.left(), y - symbol.box.top()});
  return symbol;
}

// Which size an image is: ImageList2 is always the full ball; ImageList3 full, medium, small.
int SizeOf(const Sheet& sheet, int index) { return sheet.count == 28 ? 0 : index / 7; }

TEST(SymbolSprites, TheDesignsImagesWithABlackEdgedWhiteShapeInTheMiddleOfTheBall) {
  for (const Sheet& sheet : kSheets) {
    const QImage strip = Stored(sheet.symbols);
    ASSERT_EQ(strip.size(), QSize(sheet.count * kW, 25)) << sheet.symbols;
    ASSERT_TRUE(strip.hasAlphaChannel()) << sheet.symbols;
    for (int index = 0; index < sheet.count; ++index) {
      SCOPED_TRACE(std::string(sheet.symbols) + " [" + std::to_string(index) + "]");
      const QImage design = DesignImage(sheet.design, index), with = SymbolImage(sheet.symbols, index);
      // The ball: the pixels that differ from the empty cell (ImageList2) or that show (ImageList3).
      const QImage cell = DesignImage(":/imagelist1.png", 0);
      const QRect ball = BoundingBox(design, [&](int x, int y) {
        return sheet.count == 28 ? design.pixel(x, y) != cell.pixel(x, y) : qAlpha(design.pixel(x, y)) != 0;
      });
      const Symbol symbol = SymbolOf(design, with);
      for (int y = 0; y < design.height(); ++y)
        for (int x = 0; x < design.width(); ++x) {
          if (with.pixel(x, y) == design.pixel(x, y)) continue;
          ASSERT_TRUE(with.pixel(x, y) == kBlack || with.pixel(x, y) == kWhite) << x << "," << y;
          ASSERT_NE(qAlpha(design.pixel(x, y)), 0) << "a symbol pixel where the design's image is see-through";
          // Every white pixel is edged by black wherever it meets the ball.
          if (with.pixel(x, y) != kWhite) continue;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const QRgb next = with.pixel(x + dx, y + dy);
              ASSERT_TRUE(next == kWhite || next == kBlack) << x + dx << "," << y + dy;
            }
        }
      if (SizeOf(sheet, index) == 2) {
        EXPECT_TRUE(symbol.box.isNull()) << "the small ball carries no symbol";
        continue;
      }
      ASSERT_FALSE(symbol.box.isNull());
      EXPECT_TRUE(ball.contains(symbol.box));
      EXPECT_LE(std::abs(symbol.box.center().x() - ball.center().x()), 1);
      EXPECT_LE(std::abs(symbol.box.center().y() - ball.center().y()), 1);
      // Large: across a third of the ball's height or more (the bar lies flat), on the full ball
      // and on the medium one.
      EXPECT_GE(3 * std::max(symbol.box.width(), symbol.box.height()), ball.height());
    }
  }
}

TEST(SymbolSprites, SevenShapesEachTheSameInEveryPoseOfItsColour) {
  for (int size = 0; size < 2; ++size) {
    std::vector<std::optional<Symbol>> shapes(7);
    for (const Sheet& sheet : kSheets)
      for (int index = 0; index < sheet.count; ++index) {
        if (SizeOf(sheet, index) != size) continue;
        const Symbol symbol = SymbolOf(DesignImage(sheet.design, index), SymbolImage(sheet.symbols, index));
        std::optional<Symbol>& shape = shapes[static_cast<std::size_t>(index % 7)];
        if (!shape) {
          shape = symbol;
          continue;
        }
        EXPECT_EQ(symbol.box.size(), shape->box.size()) << sheet.symbols << " [" << index << "]";
        EXPECT_EQ(symbol.inside, shape->inside) << sheet.symbols << " [" << index << "]";
      }
    for (int a = 0; a < 7; ++a)
      for (int b = a + 1; b < 7; ++b) {
        ASSERT_TRUE(shapes[static_cast<std::size_t>(a)] && shapes[static_cast<std::size_t>(b)]);
        EXPECT_NE(shapes[static_cast<std::size_t>(a)]->inside, shapes[static_cast<std::size_t>(b)]->inside)
            << "size " << size << ": colours " << a << " and " << b;
      }
  }
}

}  // namespace
