// The background of the board picture: four shades, and every region where the game draws.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "art_test_support.h"

namespace {

using namespace art_test;

// Converted to RGB32, so the checks compare plain colours whatever format the file is stored in.
// If the picture fails to load, the image is null and its colour set is empty, which fails the
// shade test.
QImage Board() { return Opaque(":/board.png"); }
// Both corners belong to the area: Span(55, 11, 127, 21) is 73 pixels wide and 11 high.
QRect Span(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); }

// The sets must be equal, so a shade that no longer occurs fails the test just as a fifth one
// does.
TEST(Background, OnlyFourShades) {
  const QImage board = Board();
  EXPECT_EQ(Colours(board, board.rect()), (std::set<QRgb>{kBlack, kWhite, kLightGrey, kDarkGrey}));
}

TEST(Background, RegionsHoldWhatTheGameExpects) {
  const QImage board = Board();
  struct Region {
    const char* name;
    QRect area;
    // The exact set of colours in the area, not merely the permitted ones.
    std::set<QRgb> only;
  };
  const Region regions[] = {
      {"left score box", Span(55, 11, 127, 21), {kBlack}},
      {"right score box", Span(507, 11, 579, 21), {kBlack}},
      {"board place", Span(168, 49, 478, 267), {kWhite}},
      {"left of the field, wiped by the king's bar", Span(16, 32, 167, 217), {kBlack}},
      {"right of the field, wiped by the contender's bar", Span(479, 32, 623, 217), {kBlack}},
      {"below the board place", Span(16, 268, 623, 284), {kBlack}},
      {"left names area", Span(16, 239, 167, 284), {kBlack}},
      {"right names area", Span(479, 239, 623, 284), {kBlack}},
  };
  for (const Region& r : regions) EXPECT_EQ(Colours(board, r.area), r.only) << r.name;

  // Grey raised parts hold no black: frame, top bar outside its boxes, pedestals.
  const QRect grey[] = {Span(0, 32, 15, 289),  Span(624, 32, 639, 289), Span(0, 285, 639, 289),
                        Span(0, 0, 51, 31),    Span(132, 0, 267, 31),   Span(378, 0, 503, 31),
                        Span(584, 0, 639, 31), Span(62, 218, 119, 238), Span(521, 218, 578, 238)};
  // The set holds a colour at most once, so the count is 0 or 1. Only black is ruled out here; the
  // other shades may mix freely.
  for (const QRect& area : grey) EXPECT_EQ(Colours(board, area).count(kBlack), 0u) << area.x() << "," << area.y();
}

TEST(Background, RaisedBordersAreLightOnTopAndLeftDarkOnBottomAndRight) {
  const QImage board = Board();
  struct Pixel {
    int x, y;
    QRgb colour;
  };
  const Pixel pixels[] = {
      {320, 0, kWhite},     {0, 15, kWhite},      {639, 15, kDarkGrey},  {320, 31, kDarkGrey},  {0, 200, kWhite},
      {15, 200, kDarkGrey}, {624, 200, kWhite},   {639, 200, kDarkGrey}, {320, 285, kWhite},    {320, 289, kDarkGrey},
      {90, 218, kWhite},    {90, 238, kDarkGrey}, {550, 218, kWhite},    {550, 238, kDarkGrey},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(Rgb(board, p.x, p.y), p.colour) << p.x << "," << p.y;
  // The pillars stand right above the pedestals' top rows.
  for (int x = 68; x <= 115; ++x) EXPECT_EQ(Rgb(board, x, 217), kBlack);
  // Row 217 is the last one above the pedestals, whose top edge is row 218.
  for (int x = 527; x <= 574; ++x) EXPECT_EQ(Rgb(board, x, 217), kBlack);
}

TEST(Background, CaptionWordsAreWhiteLettersInTheirBoxes) {
  const QImage board = Board();
  for (const QRect& word : {Span(188, 11, 259, 21), Span(383, 11, 451, 21)}) {
    const std::set<QRgb> colours = Colours(board, word);
    EXPECT_EQ(colours, (std::set<QRgb>{kWhite, kLightGrey}));
    int white = 0;
    for (int y = word.top(); y <= word.bottom(); ++y)
      for (int x = word.left(); x <= word.right(); ++x) white += Rgb(board, x, y) == kWhite;
    // The colour set would be satisfied by a single white pixel; this asks for real lettering
    // among the 792 or 759 pixels of a box.
    EXPECT_GT(white, 100);
    // Five letters each: at least four gaps of grey columns between lit columns.
    int runs = 0;
    // Starting outside a letter lets one that touches the box's left edge count too.
    bool inLetter = false;
    for (int x = word.left(); x <= word.right(); ++x) {
      bool lit = false;
      for (int y = word.top(); y <= word.bottom(); ++y) lit = lit || Rgb(board, x, y) == kWhite;
      // Counted only on the step from an unlit column to a lit one, so a letter several columns
      // wide adds one.
      if (lit && !inLetter) ++runs;
      inLetter = lit;
    }
    // A lower bound, because a letter with an unlit column inside it counts twice.
    EXPECT_GE(runs, 5);
  }
  // No white lettering strays outside the caption boxes in the bar's middle.
  EXPECT_EQ(Colours(board, Span(140, 11, 185, 21)).count(kWhite), 0u);
  EXPECT_EQ(Colours(board, Span(454, 11, 500, 21)).count(kWhite), 0u);
}

TEST(Background, HintRowShowsThreeEmptyCellsUnderTheHintSlots) {
  const QImage board = Board();
  const QImage cell = Cut(Opaque(":/imagelist1.png"), 0, 35);
  for (int j = 0; j < 3; ++j)
    for (int cy = 0; cy < 25; ++cy)
      for (int cx = 0; cx < 35; ++cx) {
        const int x = 270 + 35 * j + cx, y = 3 + cy;
        // The slots span x 270 to 374 and y 3 to 27; the outermost column on each side and the top
        // row are left out of the comparison.
        if (x < 271 || x > 373 || y < 4 || y > 27) continue;
        // ASSERT ends the test at the first differing pixel, where EXPECT could print thousands of
        // messages.
        ASSERT_EQ(Rgb(board, x, y), Rgb(cell, cx, cy)) << "slot " << j << " at " << x << "," << y;
      }
}

}  // namespace
