// Three new balls at a time, and the end of a game when they fill the board.
#include "engine/game.h"

namespace engine {

void Game::SpawnBalls() {
  ClearMarks();
  const int empty = EmptyCells();
  if (empty > 3) {
    for (auto& colour : state_.nextBalls) {
      int column = 0;
      int row = 0;
      // At least two cells are still empty while the third ball is placed, so this ends.
      do {
        column = host_.RandomBelow(kColumns);
        row = host_.RandomBelow(kRows);
      } while (state_.board[column][row] != kEmpty);
      state_.board[column][row] = colour;
      colour = host_.RandomBelow(kColours);
      state_.marks[column][row] = 1;
      DrawAtCell(SpriteSet::ImageList2, state_.board[column][row], column, row);
      host_.RefreshBoard();
    }
  } else {
    // The last free cells are filled in column-major order without chance; the next colours stay.
    int placed = 0;
    for (int column = 0; column < kColumns && placed < empty; ++column) {
      for (int row = 0; row < kRows && placed < empty; ++row) {
        if (state_.board[column][row] != kEmpty) continue;
        state_.board[column][row] = state_.nextBalls[placed];
        state_.marks[column][row] = 1;
        ++placed;
      }
    }
  }
  GrowNewBalls();
  DrawHintRow();
  if (EmptyCells() == 0) host_.EnterRecord(state_.Score);
}

}  // namespace engine
