// The desktop entry's icons: each size drawn at that size in the game's palette, crisp edges, the
// crowned ball in the same place at every size, and the 32-pixel one the window's own icon.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <functional>

#include "art_test_support.h"
#include "view/window_icon.h"

namespace {

using namespace art_test;

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
constexpr QRgb kGold = 0xffffaa00;
constexpr QRgb kYellow = 0xffffff00;
constexpr QRgb kPaleYellow = 0xffffff55;
const Tones& kRed = kBallTones[5];

QImage DesktopIcon(int size) {
  return QImage(QStringLiteral(SHARORYAD_RESOURCES_DIR "/desktop_icon_%1.png").arg(size))
      .convertToFormat(QImage::Format_ARGB32);
}

bool IsRedTone(QRgb pixel) { return pixel == kRed.dark || pixel == kRed.light; }

// Pixels of the ball's checkerboard: a red tone with the other red tone on all four sides. A
// picture blown up from a smaller one has none (every pixel has a twin beside it); one shrunk
// from a larger one loses most of them (it keeps every other pixel of the checkerboard).
int DitherPixels(const QImage& icon) {
  int count = 0;
  for (int y = 1; y + 1 < icon.height(); ++y)
    for (int x = 1; x + 1 < icon.width(); ++x) {
      const QRgb c = icon.pixel(x, y);
      if (!IsRedTone(c)) continue;
      bool checker = true;
      for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
        const QRgb n = icon.pixel(x + d.x(), y + d.y());
        checker = checker && IsRedTone(n) && n != c;
      }
      count += checker ? 1 : 0;
    }
  return count;
}

int Area(const QImage& icon, const std::function<bool(QRgb)>& take) {
  int n = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) n += take(icon.pixel(x, y)) ? 1 : 0;
  return n;
}

TEST(DesktopIcons, EverySizeIsSharpAndInThePalette) {
  for (const int size : kSizes) {
    SCOPED_TRACE(size);
    const QImage icon = DesktopIcon(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    for (const QPoint p : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
      EXPECT_EQ(qAlpha(icon.pixel(p)), 0);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const QRgb p = icon.pixel(x, y);
        // A smooth scale would leave half-transparent edges and in-between colours.
        ASSERT_TRUE(qAlpha(p) == 0 || qAlpha(p) == 255) << x << "," << y;
        if (qAlpha(p) == 0) continue;
        for (const int channel : {qRed(p), qGreen(p), qBlue(p)})
          ASSERT_EQ(channel % 85, 0) << x << "," << y << " " << std::hex << p;
      }
  }
}

TEST(DesktopIcons, TheCrownedBallInTheSamePlaceAtEverySize) {
  for (const int size : kSizes) {
    SCOPED_TRACE(size);
    const QImage icon = DesktopIcon(size);
    const QRect ball = BoundingBox(icon, [&](int x, int y) { return IsRedTone(icon.pixel(x, y)); });
    const QRect crown = BoundingBox(icon, [&](int x, int y) {
      const QRgb p = icon.pixel(x, y);
      return p == kGold || p == kYellow || p == kPaleYellow;
    });
    ASSERT_FALSE(ball.isNull());
    ASSERT_FALSE(crown.isNull());
    // The window icon's ball spans x 3..28 and y 11..30 of 32; a size draws it in proportion.
    const auto of32 = [size](double pixels) { return pixels * size / 32.0; };
    const double tolerance = 1.0 + size / 64.0;
    EXPECT_NEAR(ball.left(), of32(3), tolerance);
    EXPECT_NEAR(ball.right() + 1, of32(29), tolerance);
    EXPECT_NEAR(ball.bottom() + 1, of32(31), tolerance);
    // The crown sits on the ball's top, centred over it, and reaches the upper edge of the picture.
    EXPECT_LT(crown.bottom(), ball.top() + ball.height() / 3);
    EXPECT_LE(crown.top(), size / 8 + 1);
    EXPECT_NEAR(crown.center().x(), ball.center().x(), 1 + size / 16.0);
    EXPECT_GT(crown.width(), ball.width() / 3);
    // The ball is shaded: both tones, lit toward the upper left.
    const int light = Area(icon, [](QRgb p) { return p == kRed.light; });
    const int dark = Area(icon, [](QRgb p) { return p == kRed.dark; });
    EXPECT_GT(light, size * size / 20);
    EXPECT_GT(dark, size * size / 20);
    EXPECT_EQ(icon.pixel(ball.left() + ball.width() / 4, ball.top() + ball.height() / 2), kRed.light);
    EXPECT_EQ(icon.pixel(ball.right() - ball.width() / 6, ball.bottom() - ball.height() / 6), kRed.dark);
  }
}

TEST(DesktopIcons, EachSizeIsDrawnAtItsSizeNotScaledFromAnother) {
  const QImage window = QImage(QStringLiteral(":/icon.png")).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(window.isNull());
  EXPECT_EQ(DesktopIcon(32), window) << "the 32-pixel icon is the window's own";
  for (const int size : kSizes) {
    SCOPED_TRACE(size);
    const QImage icon = DesktopIcon(size);
    const int ballArea = Area(icon, IsRedTone);
    const int drawn = DitherPixels(icon);
    EXPECT_GT(drawn, ballArea / 8);
    if (size == 32) continue;
    // The measure tells a drawing from a scaled copy of the window icon.
    const QImage scaled = window.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_LE(DitherPixels(scaled), Area(scaled, IsRedTone) / 8);
  }
}

// Up close the ball shines with a round glint where the light falls, white fading through pink
// into the red, not the small sizes' one-colour square, which reads as a flaw when large.
TEST(DesktopIcons, LargeSizesShineWithARoundGlint) {
  constexpr QRgb kLightGrey = 0xffaaaaaa;
  constexpr QRgb kWhite = 0xffffffff;
  constexpr QRgb kPink = 0xffff5555;
  for (const int size : {64, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage icon = DesktopIcon(size);
    EXPECT_EQ(Area(icon, [](QRgb p) { return p == kLightGrey; }), 0);
    const QRect ball = BoundingBox(icon, [&](int x, int y) { return IsRedTone(icon.pixel(x, y)); });
    const QRect crown = BoundingBox(icon, [&](int x, int y) { return icon.pixel(x, y) == kGold; });
    // White and pink below the crown (its pearls and jewels have white spots of their own).
    const auto onBall = [&](QRgb colour) {
      return BoundingBox(icon, [&](int x, int y) { return y > crown.bottom() && icon.pixel(x, y) == colour; });
    };
    const QRect core = onBall(kWhite);
    const QRect glow = onBall(kPink);
    ASSERT_FALSE(core.isNull());
    ASSERT_FALSE(glow.isNull());
    EXPECT_LT(core.center().x(), ball.center().x());
    EXPECT_LT(core.center().y(), ball.center().y());
    EXPECT_GE(core.width(), size / 32);
    EXPECT_TRUE(glow.left() < core.left() && glow.right() > core.right() && glow.top() < core.top() &&
                glow.bottom() > core.bottom());
    for (const QPoint corner : {core.topLeft(), core.topRight(), core.bottomLeft(), core.bottomRight()})
      EXPECT_NE(icon.pixel(corner), kWhite) << "a square corner at " << corner.x() << "," << corner.y();
  }
}

// Task switchers that show large icons take the window's own: it carries each desktop icon as
// drawn, so none of them is scaled up from the title bar's.
TEST(WindowIcon, CarriesEveryDesktopIconSizeAsDrawn) {
  const QIcon icon = view::WindowIcon();
  QList<QSize> expected;
  for (const int size : kSizes) expected.append(QSize(size, size));
  EXPECT_EQ(icon.availableSizes(), expected);
  for (const int size : kSizes) {
    SCOPED_TRACE(size);
    const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, DesktopIcon(size));
  }
}

// A size between two drawn ones comes from the next larger picture, scaled down, never up; past
// the largest, the largest is given as drawn.
TEST(WindowIcon, OtherSizesComeFromTheNextLargerPicture) {
  const QIcon icon = view::WindowIcon();
  const auto shown = [&icon](int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
  };
  const auto scaledDown = [](int from, int to) {
    return QPixmap::fromImage(DesktopIcon(from))
        .scaled(to, to, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
  };
  EXPECT_EQ(shown(24), scaledDown(32, 24));
  EXPECT_EQ(shown(100), scaledDown(128, 100));
  EXPECT_EQ(shown(512), DesktopIcon(256));
  EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(256, 256));
}

}  // namespace
