// What the board shows while balls bounce, walk, leave and erase footprints, grow and shrink.
#include <cstddef>

#include "engine/game.h"

namespace engine {

namespace {

// Footprint sprites of ImageList1, by the direction of the step that leaves a cell.
constexpr int kFootprintUp = 1;
constexpr int kFootprintRight = 2;
constexpr int kFootprintDown = 3;
constexpr int kFootprintLeft = 4;

}  // namespace

// Needs a selected ball: its board value is used directly as the ImageList2 index, so whoever
// changes that value chooses the frame.
void Game::DrawBounceFrame() {
  DrawAtCell(SpriteSet::ImageList2, state_.board[state_.SelX][state_.SelY], state_.SelX, state_.SelY);
  host_.RefreshBoard();
}

// The route is stored backwards, with the destination at index 0 and the start last, so the loop
// counts down. A route of three cells gives i = 2, then 1; one with fewer than two cells draws
// nothing.
void Game::WalkBall(int colour) {
  const auto& routeX = state_.RouteX;
  const auto& routeY = state_.RouteY;
  for (std::size_t i = routeX.size(); i-- > 1;) {
    const int currentX = routeX[i];
    const int currentY = routeY[i];
    const int nextX = routeX[i - 1];
    const int nextY = routeY[i - 1];

    // The ball straddles the two cells at the midpoint of their positions, truncated.
    int footprint = kFootprintUp;
    double dx = 0.0;
    double dy = 0.0;
    if (nextX > currentX) {
      footprint = kFootprintRight;
      dx = 0.5;
    } else if (nextX < currentX) {
      footprint = kFootprintLeft;
      dx = -0.5;
    } else if (nextY > currentY) {
      footprint = kFootprintDown;
      dy = 0.5;
    } else {
      dy = -0.5;
    }
    // A step right into column 3 gives (3 - 0.5) * 35 + 168 = 255.5, cut to 255; the row is
    // unchanged, since dy stays 0.
    const int halfX = static_cast<int>((nextX - dx) * kCellWidth + kBoardLeft);
    const int halfY = static_cast<int>((nextY - dy) * kCellHeight + kBoardTop);

    DrawAtCell(SpriteSet::ImageList1, footprint, currentX, currentY);
    host_.DrawSprite(SpriteSet::ImageList3, colour, halfX, halfY);
    host_.RefreshBoard();
    host_.PauseStep();
    if (host_.SoundOn()) host_.PlayEffect("beep.wav");
    // The half-way ball overlapped both cells, so both are drawn again before the ball lands on
    // the next one.
    DrawAtCell(SpriteSet::ImageList1, footprint, currentX, currentY);
    DrawAtCell(SpriteSet::ImageList1, footprint, nextX, nextY);
    DrawAtCell(SpriteSet::ImageList3, colour, nextX, nextY);
    host_.RefreshBoard();
    host_.PauseStep();
  }
}

// Runs from the start of the route and stops before index 0, the destination, so the ball that has
// just arrived is not wiped.
void Game::EraseFootprints() {
  for (std::size_t i = state_.RouteX.size(); i-- > 1;) {
    DrawAtCell(SpriteSet::ImageList1, 0, state_.RouteX[i], state_.RouteY[i]);
    host_.RefreshBoard();
    host_.PauseStep();
  }
}

// Nonzero marks pick the cells that grow. Each size is drawn in all of them before one refresh, so
// the balls grow together: a board value of 3 shows sprite 17, then 10. The last pass draws them
// at rest without a refresh, which is left to the caller.
void Game::GrowNewBalls() {
  for (const int size : {kSmallBall, kMediumBall}) {
    for (int column = 0; column < kColumns; ++column) {
      for (int row = 0; row < kRows; ++row) {
        if (state_.marks[column][row] == 0) continue;
        DrawAtCell(SpriteSet::ImageList1, 0, column, row);
        DrawAtCell(SpriteSet::ImageList3, state_.board[column][row] + size, column, row);
      }
    }
    host_.RefreshBoard();
    host_.PauseStep();
  }
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      if (state_.marks[column][row] != 0) DrawAtCell(SpriteSet::ImageList2, state_.board[column][row], column, row);
}

void Game::DrawHintRow() {
  // Read once, so all slots follow the same choice; with hints off, the blank field sprite covers
  // them.
  const bool hints = host_.HintsOn();
  for (int slot = 0; slot < kHintSlots; ++slot) {
    if (hints)
      host_.DrawSprite(SpriteSet::ImageList2, state_.nextBalls[slot], HintX(slot), kHintTop);
    else
      host_.DrawSprite(SpriteSet::ImageList1, 0, HintX(slot), kHintTop);
  }
  host_.RefreshBoard();
}

void Game::DrawMarkedFrame(int offset) {
  // Unlike the growth frames, each shrinking ball is shown as soon as it is drawn.
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      if (state_.marks[column][row] == 0) continue;
      // Blanks the cell first, so that nothing of a larger previous frame remains around the
      // smaller ball.
      DrawAtCell(SpriteSet::ImageList1, 0, column, row);
      DrawAtCell(SpriteSet::ImageList3, state_.board[column][row] + offset, column, row);
      host_.RefreshBoard();
    }
  }
}

}  // namespace engine
