// Drawing the board's sprites through the view: which pixels of a coloured picture change.
#include <gtest/gtest.h>

#include <QImage>

#include "art_test_support.h"
#include "view/pictures.h"
#include "view/sprite_sets.h"

namespace {

using namespace art_test;
using engine::SpriteSet;

// Draws sprites into pictures and checks the result pixel by pixel against the stored strips.
// Drawn states each set's transparency rule separately from the view code, so the first test can
// work out which ground pixels must change and which must survive. The later tests cover calls
// that must leave the picture untouched, and balls drawn over the real board picture, where the
// pixels seen through the white parts belong to whatever was there before.
constexpr QRgb kGround = 0xff12c834;  // a colour no sprite uses

QImage Ground(int width = 80, int height = 60) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(kGround);
  return picture;
}

// Which sprite pixel (sx, sy) must have changed the picture, by the set's transparency rule.
bool Drawn(SpriteSet set, const QImage& stored, int sx, int sy) {
  switch (set) {
    case SpriteSet::ImageList1:
      return true;
    case SpriteSet::ImageList2:
      // White is the see-through colour of this set, which takes in both the cell's light edge
      // around the ball and the white highlights of some balls.
      return Rgb(stored, sx, sy) != kWhite;
    case SpriteSet::ImageList3:
      return qAlpha(stored.pixel(sx, sy)) == 255;
  }
  return false;
}

TEST(DrawSprite, EachSetChangesExactlyItsOpaquePixelsWherePlaced) {
  struct Case {
    SpriteSet set;
    const char* file;
    int index;
    int x, y;
  };
  // Two of the places lie partly off the 80 by 60 ground: at (-4, 40) only 31 by 20 pixels of the
  // sprite fit, and at (60, -9) only 20 by 16.
  const Case cases[] = {
      {SpriteSet::ImageList1, ":/imagelist1.png", 0, 5, 7},    {SpriteSet::ImageList1, ":/imagelist1.png", 2, 30, 20},
      {SpriteSet::ImageList2, ":/imagelist2.png", 2, 5, 7},    {SpriteSet::ImageList2, ":/imagelist2.png", 6, 41, 3},
      {SpriteSet::ImageList2, ":/imagelist2.png", 24, 10, 30}, {SpriteSet::ImageList2, ":/imagelist2.png", 0, 0, 0},
      {SpriteSet::ImageList3, ":/imagelist3.png", 0, 5, 7},    {SpriteSet::ImageList3, ":/imagelist3.png", 16, 22, 17},
      {SpriteSet::ImageList3, ":/imagelist3.png", 8, -4, 40},  {SpriteSet::ImageList1, ":/imagelist1.png", 4, 60, -9},
  };
  const view::SpriteSets& sets = view::SpriteSets::Instance();
  for (const Case& c : cases) {
    const QImage stored = Cut(Stored(c.file).convertToFormat(QImage::Format_ARGB32), c.index, 35);
    QImage picture = Ground();
    // What it reports changed is the sprite's place within the picture: a repaint redoes only that.
    const QRect reported = sets.DrawSprite(picture, c.set, c.index, c.x, c.y);
    EXPECT_EQ(reported, QRect(c.x, c.y, 35, 25) & picture.rect()) << c.file << " [" << c.index << "]";
    int changed = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const int sx = x - c.x, sy = y - c.y;
        const bool inside = sx >= 0 && sy >= 0 && sx < 35 && sy < 25;
        // inside is tested first so that Drawn never reads beyond the 35 by 25 image.
        const QRgb expected = inside && Drawn(c.set, stored, sx, sy) ? Rgb(stored, sx, sy) : kGround;
        ASSERT_EQ(Rgb(picture, x, y), expected) << c.file << " [" << c.index << "] at " << x << "," << y;
        changed += expected != kGround;
      }
    // Guards against a case that shows next to nothing, which would pass the comparison without
    // proving that anything was drawn.
    EXPECT_GT(changed, 40) << c.file << " [" << c.index << "]";
  }
}

TEST(DrawSprite, BadIndexOrAPlaceOffThePictureDrawsNothing) {
  const view::SpriteSets& sets = view::SpriteSets::Instance();
  const QImage untouched = Ground();
  struct Case {
    SpriteSet set;
    int index, x, y;
  };
  // The values sit right at the limits: index 28 follows the last board ball, 27; x -35 puts the
  // sprite's last column at -1; x 80 and y 60 start one past the picture's last column and row.
  for (const Case& c : {Case{SpriteSet::ImageList1, 5, 0, 0}, Case{SpriteSet::ImageList2, -1, 0, 0},
                        Case{SpriteSet::ImageList2, 28, 0, 0}, Case{SpriteSet::ImageList3, 21, 0, 0},
                        Case{SpriteSet::ImageList1, 0, -35, 0}, Case{SpriteSet::ImageList2, 3, 80, 10},
                        Case{SpriteSet::ImageList3, 0, 0, 60}}) {
    QImage picture = Ground();
    EXPECT_TRUE(sets.DrawSprite(picture, c.set, c.index, c.x, c.y).isEmpty()) << c.index << " at " << c.x << "," << c.y;
    EXPECT_EQ(picture, untouched) << c.index << " at " << c.x << "," << c.y;
  }
}

TEST(DrawSprite, BallOverACellKeepsTheCellWhereTheBallImageIsWhite) {
  // On the board a ball cell is drawn over an empty cell: its light edge stays the cell's, and the
  // yellow ball's white highlight lets the cell's grey face show through.
  const view::SpriteSets& sets = view::SpriteSets::Instance();
  QImage picture = view::BoardPicture();
  // The cell has to go first: the ball image leaves its white pixels undrawn, so they show what is
  // already there.
  sets.DrawSprite(picture, SpriteSet::ImageList1, 0, 448, 249);
  sets.DrawSprite(picture, SpriteSet::ImageList2, 2, 448, 249);
  const QImage stored = Cut(Opaque(":/imagelist2.png"), 2, 35);
  const QImage cell = Cut(Opaque(":/imagelist1.png"), 0, 35);
  int highlight = 0;
  for (int sy = 0; sy < 25; ++sy)
    for (int sx = 0; sx < 35; ++sx) {
      const QRgb shown = Rgb(picture, 448 + sx, 249 + sy);
      if (Rgb(stored, sx, sy) != kWhite) {
        ASSERT_EQ(shown, Rgb(stored, sx, sy));
      } else {
        ASSERT_EQ(shown, Rgb(cell, sx, sy));
        // Counts only white ball pixels over the grey face; on the light edge both images are
        // white, so those pixels would not prove that the face shows through.
        highlight += Rgb(cell, sx, sy) == kLightGrey;
      }
    }
  EXPECT_GT(highlight, 0);
}

TEST(DrawSprite, HintBallShowsTheBackgroundUnderItsLightEdge) {
  const view::SpriteSets& sets = view::SpriteSets::Instance();
  const QImage background = view::BoardPicture();
  // QImage copies on write, so drawing into picture leaves background as the untouched reference.
  QImage picture = background;
  sets.DrawSprite(picture, SpriteSet::ImageList2, 5, 340, 3);
  const QImage stored = Cut(Opaque(":/imagelist2.png"), 5, 35);
  for (int sy = 0; sy < 25; ++sy)
    for (int sx = 0; sx < 35; ++sx) {
      const QRgb expected = Rgb(stored, sx, sy) == kWhite ? Rgb(background, 340 + sx, 3 + sy) : Rgb(stored, sx, sy);
      ASSERT_EQ(Rgb(picture, 340 + sx, 3 + sy), expected) << sx << "," << sy;
    }
  // Nothing outside the slot changed.
  for (int y = 0; y < 290; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < 340 || x >= 375 || y < 3 || y >= 28) {
        ASSERT_EQ(picture.pixel(x, y), background.pixel(x, y)) << x << "," << y;
      }
}

}  // namespace
