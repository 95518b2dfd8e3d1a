// The board picture's background and the sprite strips of the board and the score panel.
#include "board_art.h"

#include <array>

#include "ball_symbols.h"
#include "canvas.h"
#include "pixel_font.h"
#include "view/art_layout.h"

namespace art {

namespace {

using view::art::kSpriteHeight;
using view::art::kSpriteWidth;

// Where a ball stands inside its 35 x 25 image, per pose.
struct BallBox {
  int x, y, w, h;
};

BallBox BoxOf(Pose pose) {
  switch (pose) {
    case Pose::Rest:
      return {5, 3, 25, 19};
    case Pose::Raised:
      return {5, 2, 25, 19};
    case Pose::Squashed:
      return {4, 5, 27, 17};
  }
  return {5, 3, 25, 19};
}

// One footprint, toes at the top: a sole with its arch, a gap, then the heel.
constexpr std::array<const char*, 12> kLeftFoot = {
    ".###.", "#####", "#####", "#####", "#####", ".####", "..###", ".....", ".....", ".###.", ".###.", "..#..",
};

bool FootPixel(bool rightFoot, int col, int row) {
  const int c = rightFoot ? 4 - col : col;
  return kLeftFoot[static_cast<size_t>(row)][c] == '#';
}

enum class Heading { Up, Right, Down, Left };

// Stamps a foot whose toes point along `heading`; (x, y) is the top-left of its box
// (5 x 12 when heading up or down, 12 x 5 when heading sideways).
void StampFoot(Canvas& canvas, int x, int y, Heading heading, bool rightFoot) {
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < 5; ++col) {
      if (!FootPixel(rightFoot, col, row)) continue;
      switch (heading) {
        case Heading::Up:
          canvas.Put(x + col, y + row, kDarkGrey);
          break;
        case Heading::Down:
          canvas.Put(x + 4 - col, y + 11 - row, kDarkGrey);
          break;
        case Heading::Right:
          canvas.Put(x + 11 - row, y + col, kDarkGrey);
          break;
        case Heading::Left:
          canvas.Put(x + row, y + 4 - col, kDarkGrey);
          break;
      }
    }
  }
}

QImage Footprints(Heading heading) {
  Canvas cell(EmptyCell());
  switch (heading) {
    case Heading::Up:  // left foot behind, right foot a step ahead
      StampFoot(cell, 11, 8, heading, false);
      StampFoot(cell, 19, 5, heading, true);
      break;
    case Heading::Down:
      StampFoot(cell, 19, 6, heading, false);
      StampFoot(cell, 11, 9, heading, true);
      break;
    case Heading::Right:
      StampFoot(cell, 10, 6, heading, false);
      StampFoot(cell, 13, 14, heading, true);
      break;
    case Heading::Left:
      StampFoot(cell, 13, 14, heading, false);
      StampFoot(cell, 10, 6, heading, true);
      break;
  }
  return cell.Image();
}

// Blue and green stand a pixel higher even at rest, on the board and as free balls.
bool StandsHigher(int colour) { return colour == 1 || colour == 3; }

void DrawPosedBall(Canvas& canvas, int colour, Pose pose) {
  const BallBox box = BoxOf(pose);
  DrawBall(canvas, box.x, box.y, box.w, box.h, BallColours()[static_cast<size_t>(colour)]);
}

// The symbol sits at the ball's centre and moves with it in every pose.
void StampPosedSymbol(Canvas& canvas, int colour, Pose pose) {
  const BallBox box = BoxOf(pose);
  StampSymbol(canvas, colour, box.x + box.w / 2, box.y + box.h / 2, SymbolSize::Full);
}

std::vector<QImage> FreeBalls(bool symbols) {
  std::vector<QImage> images;
  for (int index = 0; index < view::art::kImageList3Count; ++index) {
    const int colour = index % 7, size = index / 7;
    Canvas ball(kSpriteWidth, kSpriteHeight, kTransparent, QImage::Format_ARGB32);
    const BallTones& tones = BallColours()[static_cast<size_t>(colour)];
    const int lift = StandsHigher(colour) ? 1 : 0;
    if (size == 0) {
      DrawPosedBall(ball, colour, PoseOf(colour, 0));
      if (symbols) StampPosedSymbol(ball, colour, PoseOf(colour, 0));
    } else if (size == 1) {
      DrawBall(ball, 8, 5 - lift, 20, 14, tones);
      if (symbols) StampSymbol(ball, colour, 18, 12 - lift, SymbolSize::Medium);
    } else {
      DrawBall(ball, 13, 8, 9, 7 - lift, tones);
    }
    images.push_back(ball.Image());
  }
  return images;
}

// Appends images side by side into one strip.
QImage Strip(const std::vector<QImage>& images, QImage::Format format) {
  const int w = images.front().width(), h = images.front().height();
  QImage strip(w * static_cast<int>(images.size()), h, format);
  strip.fill(Qt::transparent);
  Canvas canvas(strip);
  for (size_t i = 0; i < images.size(); ++i) canvas.Blit(images[i], static_cast<int>(i) * w, 0);
  return canvas.Image();
}

void RaisedBox(Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.FillRect(x1, y1, x2, y2, kLightGrey);
  canvas.Bevel(x1, y1, x2, y2, kWhite, kDarkGrey);
}

// A black field sunk into the grey bar, as the score boxes are.
void ScoreBox(Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.Bevel(x1 - 2, y1 - 2, x2 + 2, y2 + 2, kWhite, kDarkGrey);
  canvas.Bevel(x1 - 1, y1 - 1, x2 + 1, y2 + 1, kDarkGrey, kWhite);
  canvas.FillRect(x1, y1, x2, y2, kBlack);
}

void Pedestal(Canvas& canvas, int x1, int x2) {
  RaisedBox(canvas, x1, 218, x2, 238);
  canvas.HLine(x1 + 1, x2 - 1, 222, kDarkGrey);
  canvas.HLine(x1 + 2, x2 - 1, 223, kWhite);
  canvas.HLine(x1 + 1, x2 - 1, 233, kDarkGrey);
  canvas.HLine(x1 + 2, x2 - 1, 234, kWhite);
}

}  // namespace

Pose PoseOf(int colour, int frame) {
  using P = Pose;
  static const P table[7][4] = {
      {P::Rest, P::Raised, P::Rest, P::Squashed},  // magenta
      {P::Raised, P::Rest, P::Squashed, P::Rest},  // blue
      {P::Rest, P::Squashed, P::Rest, P::Raised},  // yellow
      {P::Raised, P::Rest, P::Squashed, P::Rest},  // green
      {P::Rest, P::Squashed, P::Raised, P::Rest},  // dark red
      {P::Rest, P::Squashed, P::Rest, P::Raised},  // red
      {P::Rest, P::Squashed, P::Rest, P::Raised},  // cyan
  };
  return table[colour][frame];
}

QImage EmptyCell() {
  Canvas cell(kSpriteWidth, kSpriteHeight, kBlack);
  const int right = kSpriteWidth - 1, bottom = kSpriteHeight - 1;
  cell.FillRect(1, 1, right - 1, bottom - 1, kLightGrey);
  // Light edge: the top row and the two left columns; shadow: the bottom row and two right columns.
  cell.HLine(1, right - 2, 1, kWhite);
  cell.FillRect(1, 1, 2, bottom - 2, kWhite);
  cell.HLine(2, right - 1, bottom - 1, kDarkGrey);
  cell.FillRect(right - 2, 2, right - 1, bottom - 1, kDarkGrey);
  cell.Put(right - 1, 1, kDarkGrey);
  cell.Put(1, bottom - 1, kWhite);
  return cell.Image();
}

QImage ImageList1Strip() {
  return Strip({EmptyCell(), Footprints(Heading::Up), Footprints(Heading::Right), Footprints(Heading::Down),
                Footprints(Heading::Left)},
               QImage::Format_RGB32);
}

QImage ImageList2Strip() {
  std::vector<QImage> images;
  for (int index = 0; index < view::art::kImageList2Count; ++index) {
    const int colour = index % 7, frame = index / 7;
    Canvas cell(EmptyCell());
    DrawPosedBall(cell, colour, PoseOf(colour, frame));
    images.push_back(cell.Image());
  }
  return Strip(images, QImage::Format_RGB32);
}

QImage ImageList2SymbolsStrip() {
  // ImageList2's balls with its see-through white as alpha, the symbol opaque over them.
  std::vector<QImage> images;
  for (int index = 0; index < view::art::kImageList2Count; ++index) {
    const int colour = index % 7, frame = index / 7;
    Canvas cell(EmptyCell());
    DrawPosedBall(cell, colour, PoseOf(colour, frame));
    Canvas masked(cell.Image().convertToFormat(QImage::Format_ARGB32));
    for (int y = 0; y < kSpriteHeight; ++y)
      for (int x = 0; x < kSpriteWidth; ++x)
        if (masked.At(x, y) == kWhite) masked.Put(x, y, kTransparent);
    StampPosedSymbol(masked, colour, PoseOf(colour, frame));
    images.push_back(masked.Image());
  }
  return Strip(images, QImage::Format_ARGB32);
}

QImage ImageList3Strip() { return Strip(FreeBalls(false), QImage::Format_ARGB32); }

QImage ImageList3SymbolsStrip() { return Strip(FreeBalls(true), QImage::Format_ARGB32); }

QImage ImageList6Strip() {
  // A grey cylinder lit from the left: dark edges, a white highlight left of centre, the
  // right-most pixels black. Rows 1 and 3 shift the dither between the bands by one pixel.
  constexpr int w = view::art::kPillarRowWidth;
  // Band per column: 0 black, 1 dark grey, 2 dark/light dither, 3 light grey, 4 light/white dither, 5 white.
  static const std::array<int, w> bands = {1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 5, 5, 5, 5, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3,
                                           3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0};
  Canvas strip(w * view::art::kPillarRowCount, 1, kBlack);
  for (int row = 0; row < view::art::kPillarRowCount; ++row) {
    for (int x = 0; x < w; ++x) {
      const int parity = row == 1 ? 0 : row == 3 ? 1 : -1;
      QRgb colour = kBlack;
      switch (bands[static_cast<size_t>(x)]) {
        case 0:
          colour = kBlack;
          break;
        case 1:
          colour = kDarkGrey;
          break;
        case 2:
          colour =
              parity < 0 ? (x % 2 == 0 ? kDarkGrey : kLightGrey) : ((x + parity) % 2 == 0 ? kDarkGrey : kLightGrey);
          break;
        case 3:
          colour = kLightGrey;
          break;
        case 4:
          colour = parity < 0 ? (x % 2 == 0 ? kLightGrey : kWhite) : ((x + parity) % 2 == 0 ? kWhite : kLightGrey);
          break;
        case 5:
          colour = kWhite;
          break;
      }
      strip.Put(row * w + x, 0, colour);
    }
  }
  return strip.Image();
}

QImage BackgroundPicture() {
  Canvas board(view::art::kBoardPictureWidth, view::art::kBoardPictureHeight, kBlack);
  // Top bar and the raised frame around the black playing area.
  RaisedBox(board, 0, 0, 639, 31);
  RaisedBox(board, 0, 32, 15, 289);
  RaisedBox(board, 624, 32, 639, 289);
  RaisedBox(board, 0, 285, 639, 289);
  board.VLine(0, 285, 289, kWhite);
  board.FillRect(16, 32, 623, 284, kBlack);
  board.HLine(1, 14, 285, kLightGrey);
  board.HLine(625, 638, 285, kLightGrey);

  ScoreBox(board, 55, 11, 127, 21);
  ScoreBox(board, 507, 11, 579, 21);

  // Caption "new colours", one word either side of the hint row.
  const int wordLeft = FontTextWidth(QStringLiteral("НОВЫЕ")) * 2;
  const int wordRight = FontTextWidth(QStringLiteral("ЦВЕТА")) * 2;
  DrawFontText(board, QStringLiteral("НОВЫЕ"), 188 + (72 - wordLeft) / 2, 11, 2, 1, kWhite);
  DrawFontText(board, QStringLiteral("ЦВЕТА"), 383 + (69 - wordRight) / 2, 11, 2, 1, kWhite);

  // The hint row: three empty cells in a sunken well, under the hint cells drawn at y = 3.
  board.Bevel(270, 3, 374, 28, kDarkGrey, kWhite);
  const QImage cell = EmptyCell();
  for (int j = 0; j < 3; ++j) {
    for (int cy = 0; cy < kSpriteHeight; ++cy)
      for (int cx = 0; cx < kSpriteWidth; ++cx) {
        const int x = 270 + 35 * j + cx, y = 3 + cy;
        if (x >= 271 && x <= 373 && y >= 4 && y <= 27) board.Put(x, y, cell.pixel(cx, cy));
      }
  }

  board.FillRect(168, 49, 478, 267, kWhite);
  Pedestal(board, 62, 119);
  Pedestal(board, 521, 578);
  return board.Image();
}

}  // namespace art
