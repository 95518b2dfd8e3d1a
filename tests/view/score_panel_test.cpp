// The score panel on the board picture: pillars and figures for the king's and the game's score,
// the score boxes, and the two names.
#include "view/score_panel.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <optional>

#include "view/fonts.h"

namespace view {
namespace {

const QRgb kBackground = qRgb(20, 40, 200);  // anything the panel must not touch
const QRgb kLeftovers = qRgb(90, 90, 90);    // an older drawing the black areas must wipe
// Scores are expected in exactly this green and names in exactly the red below. Pixels are
// compared for equality, so a softened glyph edge would count as a foreign colour.
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kKing = qRgb(250, 200, 10);
const QRgb kContender = qRgb(200, 0, 200);
const QRgb kDethroned = qRgb(120, 10, 10);
const QRgb kCrowned = qRgb(255, 120, 255);
// The four rows differ from each other and from the other colours here, so a pixel tells which of
// the row images was drawn.
const QRgb kRows[4] = {qRgb(200, 200, 200), qRgb(180, 180, 181), qRgb(160, 160, 162), qRgb(140, 140, 143)};

// RGB32 pixels read back with full alpha, as qRgb() makes them, so the tests can compare them
// directly with the constants above.
QImage Solid(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Each figure and pillar row one flat colour of its own, so every pixel tells who drew it.
RivalPictures FlatPictures() {
  // The order is king, contender, dethroned, crowned, then the pillar rows from 0 to 3. The sizes
  // are repeated in the pillar test's table and must be changed together with it.
  return {Solid(70, 68, kKing),
          Solid(68, 57, kContender),
          Solid(60, 52, kDethroned),
          Solid(66, 61, kCrowned),
          {Solid(48, 1, kRows[0]), Solid(48, 1, kRows[1]), Solid(48, 1, kRows[2]), Solid(48, 1, kRows[3])}};
}

QImage Board() {
  QImage board(640, 290, QImage::Format_RGB32);
  board.fill(kBackground);
  QPainter painter(&board);
  painter.fillRect(62, 40, 79, 177, kLeftovers);
  painter.fillRect(512, 40, 78, 177, kLeftovers);
  return board;
}

// Gives the smallest rectangle around all pixels of exactly this colour, or nullopt when there is
// none. It does not tell whether the rectangle is filled. The area must lie inside the image, as
// each of its points is read.
std::optional<QRect> BoundsOf(const QImage& image, QRgb colour, const QRect& area) {
  std::optional<QRect> bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixel(x, y) != colour) continue;
      const QRect pixel(x, y, 1, 1);
      bounds = bounds ? bounds->united(pixel) : pixel;
    }
  }
  return bounds;
}

// Counts pillar rows from y 217 upward at column x, checking they run 0, 1, 2, 3, 0, ...
int PillarHeight(const QImage& board, int x) {
  // The count ends at the first pixel that breaks the pattern, normally the figure standing on the
  // pillar. The limit of 200 keeps the lowest y read at 18, inside the picture.
  int height = 0;
  while (height < 200 && board.pixel(x, 217 - height) == kRows[height % 4]) ++height;
  return height;
}

// The expected heights follow from p = score / (king / 100) in whole numbers, with a divisor of 0
// taken as 1. Up to 100, p is the right pillar and the left is 100; beyond that the right stays at
// 100 and the left loses the excess, down to 0. King 250 and score 249 give 249 / 2 = 124, so left
// 76 and right 100. The figures change only when the score itself exceeds the king's, so here the
// king still stands.
TEST(RivalBars, PillarsAndFiguresFollowTheKingsAndTheGamesScore) {
  struct Case {
    int king, score;
    int left, right;  // pillar heights
    QRgb leftFigure;
    QPoint leftAt;
    QRgb rightFigure;
    QPoint rightAt;
  };
  // A figure's top is 218 - pillar height - figure height, which puts its lowest row directly
  // above the pillar. The king, 68 high on 76 rows, starts at 218 - 76 - 68 = 74. On an empty
  // pillar the figure reaches down to row 217.
  const Case cases[] = {
      {100, 0, 100, 0, kKing, {62, 50}, kContender, {510, 161}},
      {100, 50, 100, 50, kKing, {62, 50}, kContender, {510, 111}},
      {100, 100, 100, 100, kKing, {62, 50}, kContender, {510, 61}},
      {100, 101, 99, 100, kDethroned, {63, 67}, kCrowned, {512, 57}},
      {100, 150, 50, 100, kDethroned, {63, 116}, kCrowned, {512, 57}},
      {100, 200, 0, 100, kDethroned, {63, 166}, kCrowned, {512, 57}},
      {100, 5000, 0, 100, kDethroned, {63, 166}, kCrowned, {512, 57}},
      {250, 249, 76, 100, kKing, {62, 74}, kContender, {510, 61}},
      {199, 150, 50, 100, kKing, {62, 100}, kContender, {510, 61}},
      {300, 150, 100, 50, kKing, {62, 50}, kContender, {510, 111}},
      // A king below 100 points is measured as if he had 100.
      {0, 0, 100, 0, kKing, {62, 50}, kContender, {510, 161}},
      {50, 60, 100, 60, kKing, {62, 50}, kContender, {510, 101}},
      {-99, 120, 80, 100, kDethroned, {63, 86}, kCrowned, {512, 57}},
      // Negative kings from a foreign file: a negative per cent gives an empty right pillar.
      {-500, 100, 100, 0, kDethroned, {63, 66}, kCrowned, {512, 157}},
      {-100, INT32_MAX, 100, 0, kDethroned, {63, 66}, kCrowned, {512, 157}},
      {100, INT32_MAX, 0, 100, kDethroned, {63, 166}, kCrowned, {512, 57}},
  };
  const RivalPictures pictures = FlatPictures();
  const QSize sizes[] = {{70, 68}, {68, 57}, {60, 52}, {66, 61}};
  const auto sizeOf = [&](QRgb figure) {
    // Maps a figure's colour back to its size, in the same order as FlatPictures().
    return figure == kKing ? sizes[0] : figure == kContender ? sizes[1] : figure == kDethroned ? sizes[2] : sizes[3];
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "K " << c.king << ", S " << c.score);
    QImage board = Board();
    DrawRivalBars(board, c.king, c.score, pictures);

    // Column 20 of each 48-pixel pillar is sampled. It lies under every figure, so the figure ends
    // the count.
    EXPECT_EQ(PillarHeight(board, 68 + 20), c.left);
    EXPECT_EQ(PillarHeight(board, 527 + 20), c.right);
    const QRect leftSide(0, 0, 320, 290), rightSide(320, 0, 320, 290);
    // Equal bounds prove both the place and the full size: a figure cut short or shifted by one
    // pixel would fail.
    EXPECT_EQ(BoundsOf(board, c.leftFigure, leftSide), QRect(c.leftAt, sizeOf(c.leftFigure)));
    EXPECT_EQ(BoundsOf(board, c.rightFigure, rightSide), QRect(c.rightAt, sizeOf(c.rightFigure)));
    // Of the two figures that belong to a side, the one not expected must be absent.
    for (QRgb other : {kKing, kDethroned}) {
      if (other != c.leftFigure) {
        EXPECT_EQ(BoundsOf(board, other, leftSide), std::nullopt);
      }
    }
    for (QRgb other : {kContender, kCrowned}) {
      if (other != c.rightFigure) {
        EXPECT_EQ(BoundsOf(board, other, rightSide), std::nullopt);
      }
    }
    // The older drawing is wiped everywhere in both areas, and nothing outside them changes
    // except the pillars' lowest row and the two leftmost columns of the uncrowned contender.
    EXPECT_EQ(BoundsOf(board, kLeftovers, board.rect()), std::nullopt);
    // Together these rectangles cover the board except columns 62 to 140 and 512 to 589 in rows 40
    // to 217.
    const QRect outside[] = {
        {0, 0, 640, 40}, {0, 218, 640, 72}, {0, 40, 62, 178}, {141, 40, 371, 178}, {590, 40, 50, 178}};
    for (const QRect& area : outside) {
      int touched = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          // Each comparison adds 0 or 1, so a failure reports the number of stray pixels. The
          // contender starts at x 510, two columns left of its wiped area, hence the exception.
          touched += board.pixel(x, y) != kBackground && !(y == 217 && board.pixel(x, y) == kRows[0]) &&
                     !(board.pixel(x, y) == kContender && (x == 510 || x == 511));
        }
      }
      EXPECT_EQ(touched, 0) << "area " << area.x() << "," << area.y();
    }
  }
}

TEST(RivalBars, FiveRowsUseTheImagesZeroOneTwoThreeZeroFromTheBottomUp) {
  QImage board = Board();
  // With a king of 100 each point is one row, so a score of 5 gives five rows, y 217 up to 213,
  // and the figure's lowest row is 212.
  DrawRivalBars(board, 100, 5, FlatPictures());
  const QRgb expected[] = {kRows[0], kRows[1], kRows[2], kRows[3], kRows[0]};
  for (int j = 0; j < 5; ++j) {
    for (int x = 527; x < 527 + 48; ++x) ASSERT_EQ(board.pixel(x, 217 - j), expected[j]) << "row " << j << " x " << x;
  }
  EXPECT_EQ(board.pixel(527 + 20, 212), kContender) << "the contender stands right on top";
}

// True also when just one of the colours occurs, so callers check separately that text was drawn.
bool OnlyColours(const QImage& board, const QRect& area, std::initializer_list<QRgb> colours) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (std::find(colours.begin(), colours.end(), board.pixel(x, y)) == colours.end()) return false;
    }
  }
  return true;
}

TEST(ScoreText, FillsItsBoxWithGreenOnBlackAndWipesTheEarlierNumber) {
  const QRect box(505, 10, 75, 12);
  QImage fresh = Board();
  DrawScore(fresh, 0);
  EXPECT_TRUE(OnlyColours(fresh, box, {qRgb(0, 0, 0), kGreen}));
  const auto digit = BoundsOf(fresh, kGreen, box);
  ASSERT_TRUE(digit.has_value());
  EXPECT_LE(digit->left(), 507) << "the text starts at the box's left edge";
  EXPECT_GE(digit->height(), 7) << "an 8-point digit is about 8 pixels high";

  // The long number leaves green far beyond a single digit, and the width check confirms it.
  // Drawing 0 over it must then equal a first drawing of 0, pixel for pixel.
  QImage reused = Board();
  DrawScore(reused, -1234567890);
  EXPECT_GT(BoundsOf(reused, kGreen, box)->width(), 50);
  DrawScore(reused, 0);
  EXPECT_EQ(reused, fresh);

  // Nothing outside the box changes.
  EXPECT_EQ(BoundsOf(fresh, qRgb(0, 0, 0), QRect(0, 0, 640, 40)), box);
}

TEST(RecordHolder, ShowsTheKingsScoreAndCentresBothNamesInRed) {
  // QFontInfo reports the font really in use, not the one asked for. With a substitute face, the
  // measurements below would describe other glyphs.
  EXPECT_EQ(QFontInfo(PictureFont(kCasualFace, 14, true)).family(), QStringLiteral("Comfortaa"));
  EXPECT_EQ(QFontInfo(PictureFont(kDefaultFace, 8, true)).family(), QStringLiteral("DejaVu Sans"));

  QImage board = Board();
  DrawRecordHolder(board, 100, QStringLiteral("Король"));

  const QRect kingBox(53, 10, 75, 12), kingName(25, 240, 140, 38), contenderName(489, 240, 134, 38);
  EXPECT_TRUE(OnlyColours(board, kingBox, {qRgb(0, 0, 0), kGreen}));
  EXPECT_TRUE(BoundsOf(board, kGreen, kingBox).has_value());
  for (const QRect& box : {kingName, contenderName}) {
    EXPECT_TRUE(OnlyColours(board, box, {qRgb(0, 0, 0), kRed}));
    const auto name = BoundsOf(board, kRed, box);
    ASSERT_TRUE(name.has_value());
    // Both names are centred on the same 136 pixels although the boxes are 140 and 134 wide,
    // giving x 93 and 557. The tolerance allows for uneven space around the glyphs.
    EXPECT_NEAR(name->center().x(), box.left() + 68, 3) << "centred on 136 pixels from the box's left";
    EXPECT_GE(name->height(), 10) << "a 14-point name";
    EXPECT_GT(name->left(), box.left()) << "the name is cut at the box's left edge";
    EXPECT_LT(name->right(), box.right()) << "the name is cut at the box's right edge";
  }
  // Nothing red or black outside the three boxes.
  QImage outside = board;
  // Each temporary painter ends with its statement, which frees the image for the next one. Once
  // the boxes are painted over, any red or black left was drawn outside them.
  QPainter(&outside).fillRect(kingBox, kBackground);
  QPainter(&outside).fillRect(kingName, kBackground);
  QPainter(&outside).fillRect(contenderName, kBackground);
  EXPECT_EQ(BoundsOf(outside, kRed, outside.rect()), std::nullopt);
  EXPECT_EQ(BoundsOf(outside, qRgb(0, 0, 0), outside.rect()), std::nullopt);
}

TEST(RecordHolder, ANameWiderThanItsBoxIsCutAtTheBoxAndAShortOneWipesIt) {
  QImage board = Board();
  DrawRecordHolder(board, -42, QStringLiteral("Владимир Владимирович Длиннофамильный"));
  // The search area is wider than the name box, so text spilling out would be found. Ink from 25
  // to 164 fills all 140 columns of the box.
  const auto wide = BoundsOf(board, kRed, QRect(0, 200, 320, 90));
  ASSERT_TRUE(wide.has_value());
  EXPECT_EQ(wide->left(), 25);
  EXPECT_EQ(wide->right(), 164);

  DrawRecordHolder(board, -42, QStringLiteral("A"));
  const auto narrow = BoundsOf(board, kRed, QRect(0, 200, 320, 90));
  ASSERT_TRUE(narrow.has_value());
  EXPECT_LT(narrow->width(), 20);
  EXPECT_NEAR(narrow->center().x(), 25 + 68, 3);
}

// The marks of Ё and Й reach above the stand-in face's ascent: they must be drawn inside the box,
// standing apart from their letters, not cut off so that "Ёжик" reads "Ежик".
TEST(RecordHolder, MarksAboveCapitalsAreDrawnWhole) {
  const QRect kingName(25, 240, 140, 38);
  // Returns the y of the highest red pixel in the king's name box, or -1 if nothing was drawn.
  const auto inkTop = [&](const char* name) {
    QImage board = Board();
    DrawRecordHolder(board, 100, QString::fromUtf8(name));
    const auto ink = BoundsOf(board, kRed, kingName);
    return ink ? ink->top() : -1;
  };
  const struct {
    const char* marked;
    const char* plain;
  } pairs[] = {{"ЁЁЁ", "ЕЕЕ"}, {"ЙЙЙ", "ИИИ"}, {"Ёжик", "Ежик"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.marked);
    const int marked = inkTop(pair.marked);
    const int plain = inkTop(pair.plain);
    ASSERT_GT(plain, 0);
    // Smaller y is higher. A result of -1 would pass this check, but the next one rejects it.
    EXPECT_LE(marked, plain - 2) << "the mark stands above its letter, a row apart";
    EXPECT_GT(marked, kingName.top()) << "the mark is not cut at the box's top edge";
  }
}

}  // namespace
}  // namespace view
