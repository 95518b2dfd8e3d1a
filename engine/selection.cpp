// Clearing the board, the next colours, the hit test, selecting a ball and its bounce.
#include "engine/game.h"

namespace engine {

void Game::ClearBoard() {
  for (int column = 0; column < kClearedSize; ++column)
    for (int row = 0; row < kClearedSize; ++row) state_.board[column][row] = kEmpty;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row) DrawAtCell(SpriteSet::ImageList1, 0, column, row);
}

void Game::PickNextBalls() {
  for (auto& colour : state_.nextBalls) colour = host_.RandomBelow(kColours);
}

int Game::BaseColour(int value) {
  if (value <= 6) value += 7;
  if (value >= 7 && value <= 13) value += 7;
  if (value >= 14 && value <= 20) value += 7;
  if (value >= 21 && value <= 27) value -= 21;
  return value;
}

void Game::StopBounce() {
  host_.SetTimer(GameTimer::Timer1, false);
  if (state_.SelX < 0) return;
  auto& cell = state_.board[state_.SelX][state_.SelY];
  cell = BaseColour(cell);
}

void Game::SetHitGeometry(int originX, int originY, int cellWidth, int cellHeight) {
  state_.OriginX = originX;
  state_.OriginY = originY;
  state_.CellWidth = cellWidth;
  state_.CellHeight = cellHeight;
}

namespace {

// Division truncates toward zero, so a release up to one cell before the field would land in
// its first column or row; the explicit -1 keeps it out.
int HitIndex(int offset, int cellSize) {
  if (offset < 0 || cellSize <= 0) return -1;
  return offset / cellSize;
}

}  // namespace

std::optional<FieldCell> Game::CellHit(int x, int y) const {
  const int column = HitIndex(x - state_.OriginX, state_.CellWidth);
  const int row = HitIndex(y - state_.OriginY, state_.CellHeight);
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return std::nullopt;
  return FieldCell{column, row};
}

void Game::ClickAt(int x, int y) {
  // Between a turn that found lines and their removal the marks must stay those of the line
  // search, and no ball may be selected that the removal could take away.
  if (removalPending_) return;

  const std::optional<FieldCell> hit = CellHit(x, y);
  if (!hit) return;
  const int column = hit->column;
  const int row = hit->row;

  if (state_.board[column][row] != kEmpty && state_.SelX == -1) {
    state_.SelX = column;
    state_.SelY = row;
    host_.SetTimer(GameTimer::Timer1, true);
  }
  if (state_.board[column][row] != kEmpty && state_.SelX != -1) {
    host_.SetTimer(GameTimer::Timer1, false);
    auto& selected = state_.board[state_.SelX][state_.SelY];
    selected = BaseColour(selected);
    DrawAtCell(SpriteSet::ImageList2, selected, state_.SelX, state_.SelY);
    state_.SelX = column;
    state_.SelY = row;
    host_.SetTimer(GameTimer::Timer1, true);
  }
  if (state_.board[column][row] == kEmpty && state_.SelX != -1) MoveTurn(column, row);
}

void Game::BounceTick() {
  // A tick that was already queued when the selection ended finds nothing to bounce.
  if (state_.SelX < 0) return;
  auto& value = state_.board[state_.SelX][state_.SelY];
  if (value <= 20)
    value += 7;
  else if (value <= 27)
    value -= 21;
  DrawBounceFrame();
}

}  // namespace engine
