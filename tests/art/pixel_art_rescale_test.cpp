// Showing the board picture stretched while sprites are drawn on it: scaling only the changed
// parts again must give exactly the pixels of scaling the whole picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <ostream>
#include <random>

#include "tests/support/pixel_art_check.h"
#include "view/pictures.h"
#include "view/pixel_art.h"
#include "view/sprite_sets.h"

namespace {

using engine::SpriteSet;

// A screen: the control's size in logical pixels and the device pixels to each.
struct Screen {
  const char* name;
  QSize area;
  qreal ratio;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

const Screen kScreens[] = {
    {"1.5x", {960, 435}, 1.0},
    {"1x on a screen of device ratio 2", {640, 290}, 2.0},
    {"1.5x on a screen of device ratio 2", {960, 435}, 2.0},
    {"1.5x on a screen of device ratio 1.25", {960, 435}, 1.25},
    {"a control of 1000 x 301", {1000, 301}, 1.0},
};

// What a repaint of the whole control puts on the screen, in device pixels.
QImage Shown(view::PixelArtPainter& pixelArt, const QImage& picture, const Screen& screen) {
  QImage device((QSizeF(screen.area) * screen.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  device.setDevicePixelRatio(screen.ratio);
  device.fill(Qt::black);
  QPainter painter(&device);
  pixelArt.Draw(painter, QRect(QPoint(0, 0), screen.area), picture);
  painter.end();
  device.setDevicePixelRatio(1.0);
  return device;
}

// The whole picture scaled at once, as the screen would show it.
QImage WholeRescale(const QImage& picture, const QSize& device) {
  return view::ScalePixelArt(picture, device).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A repaint shows exactly the whole picture scaled at once.
void ExpectShownAsWholeRescale(view::PixelArtPainter& pixelArt, const QImage& picture, const Screen& screen,
                               int repaint) {
  const QImage shown = Shown(pixelArt, picture, screen);
  const QImage whole = WholeRescale(picture, shown.size());
  ASSERT_TRUE(shown == whole) << screen.name << ", repaint " << repaint << ": "
                              << test_support::DifferentPixels(shown, whole) << " pixels differ";
}

// Random sprites of all three sets at any position, odd ones and ones cut off at the edges
// included, each told to the painter as the part of the picture it changed.
class RandomSprites {
 public:
  explicit RandomSprites(unsigned seed) : dice_(seed) {}

  void Draw(QImage& picture, view::PixelArtPainter& pixelArt) {
    const qint64 before = picture.cacheKey();
    pixelArt.Changed(picture, before, DrawUntold(picture));
  }

  QRect DrawUntold(QImage& picture) {
    const view::SpriteSets& sprites = view::SpriteSets::Instance();
    const SpriteSet set = std::array{SpriteSet::ImageList1, SpriteSet::ImageList2, SpriteSet::ImageList3}[Roll(0, 2)];
    return sprites.DrawSprite(picture, set, Roll(0, sprites.Count(set) - 1), Roll(-40, 650), Roll(-30, 300));
  }

  int Roll(int low, int high) { return std::uniform_int_distribution<int>(low, high)(dice_); }

 private:
  std::mt19937 dice_;
};

class PixelArtRescale : public ::testing::TestWithParam<Screen> {};

TEST_P(PixelArtRescale, ChangedPartsGiveThePixelsOfAWholeRescale) {
  const Screen& screen = GetParam();
  QImage picture = view::BoardPicture();
  ASSERT_FALSE(picture.isNull());
  view::PixelArtPainter pixelArt;
  Shown(pixelArt, picture, screen);
  RandomSprites sprites(7);
  for (int repaint = 0; repaint < 120; ++repaint) {
    // Mostly a frame of one to three sprites; now and then a whole new board's worth at once.
    const int draws = repaint % 25 == 24 ? 90 : sprites.Roll(1, 3);
    for (int i = 0; i < draws; ++i) sprites.Draw(picture, pixelArt);
    ASSERT_NO_FATAL_FAILURE(ExpectShownAsWholeRescale(pixelArt, picture, screen, repaint));
  }
}

// Drawing that nobody told of, before or between told sprites, still reaches the screen.
TEST_P(PixelArtRescale, UntoldDrawingIsShownToo) {
  const Screen& screen = GetParam();
  QImage picture = view::BoardPicture();
  view::PixelArtPainter pixelArt;
  Shown(pixelArt, picture, screen);
  RandomSprites sprites(11);
  for (int repaint = 0; repaint < 12; ++repaint) {
    sprites.Draw(picture, pixelArt);
    if (repaint % 2 == 0) sprites.DrawUntold(picture);
    sprites.Draw(picture, pixelArt);
    ASSERT_NO_FATAL_FAILURE(ExpectShownAsWholeRescale(pixelArt, picture, screen, repaint));
  }
}

// Only the told part is scaled again: a change outside it stays unseen until the picture is scaled
// whole, so the told parts are really all that is redone.
TEST_P(PixelArtRescale, OnlyTheToldPartIsScaledAgain) {
  const Screen& screen = GetParam();
  QImage picture = view::BoardPicture();
  view::PixelArtPainter pixelArt;
  const QImage before = Shown(pixelArt, picture, screen);
  const QRect told(168, 49, 35, 25);
  const QRect untold(448, 249, 35, 25);
  const qint64 key = picture.cacheKey();
  view::SpriteSets::Instance().DrawSprite(picture, SpriteSet::ImageList2, 5, told.x(), told.y());
  view::SpriteSets::Instance().DrawSprite(picture, SpriteSet::ImageList2, 6, untold.x(), untold.y());
  pixelArt.Changed(picture, key, told);
  const QImage shown = Shown(pixelArt, picture, screen);
  const QImage whole = WholeRescale(picture, shown.size());
  const auto onScreen = [&](const QRect& area) {
    return QRectF(area.x() * shown.width() / 640.0, area.y() * shown.height() / 290.0,
                  area.width() * shown.width() / 640.0, area.height() * shown.height() / 290.0)
        .toAlignedRect();
  };
  EXPECT_EQ(shown.copy(onScreen(told)), whole.copy(onScreen(told))) << screen.name;
  EXPECT_NE(before.copy(onScreen(told)), whole.copy(onScreen(told))) << screen.name;
  EXPECT_EQ(shown.copy(onScreen(untold)), before.copy(onScreen(untold))) << screen.name;
  EXPECT_NE(shown.copy(onScreen(untold)), whole.copy(onScreen(untold))) << screen.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, PixelArtRescale, ::testing::ValuesIn(kScreens));

}  // namespace
