// The keyboard cursor's frame over the board: painted on the screen only, just inside its cell,
// in two whole-pixel tones, at both display scales and over every ball colour and the empty cell.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/geometry.h"
#include "view/art_layout.h"
#include "view/board_image.h"
#include "view/cursor_frame.h"
#include "view/display_scale.h"
#include "view/pictures.h"
#include "view/sprite_sets.h"

namespace view {
namespace {

using Cell = BoardImage::CellPosition;

// The empty cell, then one ball of each colour 0..6 along the middle row.
const Cell kEmptyCell{0, 0};
Cell BallCell(int colour) { return {colour + 1, 4}; }

// Every cell empty, then one ball of each colour.
void DrawCellsAndBalls(QImage& picture) {
  const SpriteSets& sprites = SpriteSets::Instance();
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row)
      sprites.DrawSprite(picture, engine::SpriteSet::ImageList1, 0, engine::CellX(column), engine::CellY(row));
  for (int colour = 0; colour < art::kColourCount; ++colour) {
    const auto [column, row] = BallCell(colour);
    sprites.DrawSprite(picture, engine::SpriteSet::ImageList2, colour, engine::CellX(column), engine::CellY(row));
  }
}

struct ScaleCase {
  const char* name;
  DisplayScale scale;
};
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class CursorFrameTest : public ::testing::TestWithParam<ScaleCase> {
 protected:
  CursorFrameTest() {
    board.SetPicture(BoardPicture());
    DrawCellsAndBalls(board.Picture());
    const DisplayScale& scale = GetParam().scale;
    board.resize(scale.clientWidth, scale.clientHeight);
  }

  QImage Screen() { return board.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Set SHARORYAD_CURSOR_PICTURES to a folder to keep what the screen showed, for a look at it.
  void Keep(const QImage& screen, const std::string& what) {
    if (const char* folder = std::getenv("SHARORYAD_CURSOR_PICTURES"))
      screen.save(QString::fromStdString(std::string(folder) + "/" + GetParam().name + "_" + what + ".png"));
  }

  BoardImage board;
};

std::vector<Cell> CellsToTry() {
  std::vector<Cell> cells{kEmptyCell, {8, 8}};
  for (int colour = 0; colour < art::kColourCount; ++colour) cells.push_back(BallCell(colour));
  return cells;
}

TEST_P(CursorFrameTest, TheBoardPictureStaysByteForByteTheSame) {
  const QImage before = board.Picture().copy();
  const qint64 key = board.Picture().cacheKey();
  Screen();
  for (const Cell& cell : CellsToTry()) {
    board.SetCursorCell(cell);
    Screen();
  }
  board.SetCursorCell(std::nullopt);
  Screen();
  const QImage& after = board.Picture();
  EXPECT_EQ(after.cacheKey(), key);
  ASSERT_EQ(after.sizeInBytes(), before.sizeInBytes());
  EXPECT_EQ(std::memcmp(after.constBits(), before.constBits(), static_cast<std::size_t>(before.sizeInBytes())), 0);
}

// Outside the cell nothing changes; inside it, the outer ring is all green, the next all black, and
// everything within them is as the picture showed it. Whole tones only: a blurred edge would
// leave pixels of neither tone in the rings.
TEST_P(CursorFrameTest, OnlyTheTwoRingsInsideTheCellChange) {
  const QImage hidden = Screen();
  Keep(hidden, "hidden");
  const CursorLines lines = CursorLineWidths(board.Picture().size(), board.size());
  // Two green pixels at every scale (one is missed at true size); the black one as wide at 1.5x.
  EXPECT_EQ(lines.outer, 2);
  EXPECT_EQ(lines.inner, GetParam().scale.clientWidth == kScale15x.clientWidth ? 2 : 1);
  for (const Cell& cell : CellsToTry()) {
    SCOPED_TRACE("cell " + std::to_string(cell.first) + "," + std::to_string(cell.second));
    board.SetCursorCell(cell);
    const QImage shown = Screen();
    Keep(shown, "cell_" + std::to_string(cell.first) + "_" + std::to_string(cell.second));
    const QRect frame = board.CursorFrameArea(cell);
    ASSERT_FALSE(frame.isEmpty());
    const QRect innerRing = frame.adjusted(lines.outer, lines.outer, -lines.outer, -lines.outer);
    const QRect inside = innerRing.adjusted(lines.inner, lines.inner, -lines.inner, -lines.inner);
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QPoint p(x, y);
        QRgb expected = hidden.pixel(p);
        if (frame.contains(p) && !innerRing.contains(p))
          expected = kCursorOuter.rgb();
        else if (innerRing.contains(p) && !inside.contains(p))
          expected = kCursorInner.rgb();
        if (shown.pixel(p) != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
    // The frame must be seen: on this cell it changes pixels of the picture's own.
    EXPECT_NE(shown, hidden);
  }
  board.SetCursorCell(std::nullopt);
  EXPECT_EQ(Screen(), hidden);
}

// The outer ring lies on the black grid and the cell's bevel: it must be far from every colour the
// field's picture holds (grid, grey cell, both bevels and all seven balls), or it merges with one
// of them. The 1.5x screen only blends these.
TEST(CursorFrameColour, TheOuterRingIsFarFromEveryColourOfTheField) {
  QImage hidden = BoardPicture();
  DrawCellsAndBalls(hidden);
  const QRect field(QPoint(engine::CellX(0), engine::CellY(0)),
                    QPoint(engine::CellX(engine::kColumns) - 1, engine::CellY(engine::kRows) - 1));
  const auto distance = [](const QColor& a, const QColor& b) {
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
  };
  double nearest = 1000.0;
  QColor nearestColour;
  for (int y = field.top(); y <= field.bottom(); ++y)
    for (int x = field.left(); x <= field.right(); ++x) {
      const QColor colour = hidden.pixelColor(x, y);
      if (distance(colour, kCursorOuter) < nearest) nearest = distance(colour, kCursorOuter), nearestColour = colour;
    }
  EXPECT_GE(nearest, 120.0) << "too near " << nearestColour.name().toStdString();
}

TEST_P(CursorFrameTest, CellsTileTheFieldAndMatchThePicturesCells) {
  const QSize picture = board.Picture().size();
  const double stretch = static_cast<double>(board.width()) / picture.width();
  for (int column = 0; column < engine::kColumns; ++column) {
    for (int row = 0; row < engine::kRows; ++row) {
      const QRect cell = board.CursorFrameArea({column, row});
      EXPECT_NEAR(cell.left(), engine::CellX(column) * stretch, 1.0);
      EXPECT_NEAR(cell.top(), engine::CellY(row) * stretch, 1.0);
      if (column + 1 < engine::kColumns) {
        EXPECT_EQ(board.CursorFrameArea({column + 1, row}).left(), cell.right() + 1);
      }
      if (row + 1 < engine::kRows) {
        EXPECT_EQ(board.CursorFrameArea({column, row + 1}).top(), cell.bottom() + 1);
      }
    }
  }
  EXPECT_EQ(board.CursorFrameArea({8, 8}).right() + 1,
            static_cast<int>(std::lround(engine::CellX(engine::kColumns) * stretch)));
}

INSTANTIATE_TEST_SUITE_P(Scales, CursorFrameTest,
                         ::testing::Values(ScaleCase{"Scale1x", kScale1x}, ScaleCase{"Scale15x", kScale15x}),
                         [](const ::testing::TestParamInfo<ScaleCase>& scale) {
                           return std::string(scale.param.name);
                         });

}  // namespace
}  // namespace view
