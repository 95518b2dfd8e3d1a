// Finding runs of five or more balls of one colour, and their delayed removal with scoring.
#include "engine/game.h"

namespace engine {

namespace {

struct Scan {
  int dc;
  int dr;
  int firstColumn;
  int lastColumn;
  int firstRow;
  int lastRow;
};

// Every window of five is tested, so each cell of a longer run is marked by the overlapping
// windows. The falling diagonals start at every cell and the rising ones in the row below the
// field: windows past the field read the margin's -1 and never match.
constexpr Scan kScans[] = {
    {0, 1, 0, 8, 0, 4},   // vertical
    {1, 0, 0, 4, 0, 8},   // horizontal
    {1, 1, 0, 8, 0, 8},   // falling diagonal
    {1, -1, 0, 4, 4, 9},  // rising diagonal, start rows 4..9 (the order of starts changes no mark)
};

constexpr int kRunLength = 5;

}  // namespace

bool Game::FindLines() {
  ClearMarks();
  bool none = true;
  const auto& board = state_.board;
  for (const Scan& scan : kScans) {
    for (int column = scan.firstColumn; column <= scan.lastColumn; ++column) {
      for (int row = scan.firstRow; row <= scan.lastRow; ++row) {
        const std::int32_t first = board[column][row];
        if (first == kEmpty) continue;
        bool match = true;
        for (int k = 1; k < kRunLength && match; ++k) match = board[column + scan.dc * k][row + scan.dr * k] == first;
        if (!match) continue;
        for (int k = 0; k < kRunLength; ++k) state_.marks[column + scan.dc * k][row + scan.dr * k] = 1;
        none = false;
      }
    }
  }
  return none;
}

void Game::RemovalTick() {
  host_.SetTimer(GameTimer::Timer2, false);
  // Only the removal that a turn started may run: a tick left over from a cancelled removal
  // would otherwise clear whatever the marks hold now.
  if (!removalPending_) return;
  removalPending_ = false;

  DrawMarkedFrame(kMediumBall);
  host_.PauseStep();
  DrawMarkedFrame(kSmallBall);
  host_.PauseStep();
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      if (state_.marks[column][row] == 0) continue;
      state_.Score += host_.HintsOn() ? 2 : 3;
      state_.board[column][row] = kEmpty;
      host_.DrawScore(state_.Score);
      DrawAtCell(SpriteSet::ImageList1, 0, column, row);
      host_.RefreshBoard();
      if (host_.SoundOn()) host_.PlayEffect("zap.wav");
    }
  }
  host_.DrawRivalBars();
}

}  // namespace engine
