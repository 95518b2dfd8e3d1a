// Construction of the game and the small helpers its rules share.
#include "engine/game.h"

namespace engine {

Game::Game(Host& host) : host_(host) {}

int Game::EmptyCells() const {
  int empty = 0;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      if (state_.board[column][row] == kEmpty) ++empty;
  return empty;
}

void Game::DrawAtCell(SpriteSet set, int index, int column, int row) {
  host_.DrawSprite(set, index, CellX(column), CellY(row));
}

}  // namespace engine
