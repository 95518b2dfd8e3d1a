// The move turn after a click on an empty cell, and the engine's share of start-up, a new game
// and closing.
#include "engine/game.h"

namespace engine {

void Game::MoveTurn(int column, int row) {
  state_.TargetX = column;
  state_.TargetY = row;
  ClearMarks();
  BlockOccupiedCells();
  SpreadDistances(state_.SelX, state_.SelY, 1);
  // Unreachable: nothing is drawn, the ball stays selected and keeps bouncing.
  if (state_.marks[column][row] == 0) return;

  host_.SetBoardInput(false);
  BuildRoute();
  state_.RouteX.push_back(state_.SelX);
  state_.RouteY.push_back(state_.SelY);
  StopBounce();
  const int ballX = state_.SelX;
  const int ballY = state_.SelY;
  const std::int32_t ball = state_.board[ballX][ballY];
  DrawAtCell(SpriteSet::ImageList1, 0, ballX, ballY);
  const bool steps = host_.StepsOn();
  if (steps) WalkBall(ball);
  DrawAtCell(SpriteSet::ImageList2, ball, column, row);
  state_.board[column][row] = ball;
  state_.board[ballX][ballY] = kEmpty;
  if (steps) EraseFootprints();
  state_.SelX = -1;
  state_.SelY = -1;

  bool noLine = FindLines();
  if (noLine) {
    SpawnBalls();
    noLine = FindLines();
  }
  if (!noLine) {
    removalPending_ = true;
    host_.SetTimer(GameTimer::Timer2, true);
  }
  host_.SetBoardInput(true);
}

void Game::NewGame() {
  // A removal still waiting for its tick belongs to the old game.
  if (removalPending_) {
    removalPending_ = false;
    host_.SetTimer(GameTimer::Timer2, false);
  }
  state_.Score = 0;
  host_.SetTimer(GameTimer::Timer1, false);
  state_.SelX = -1;
  state_.SelY = -1;
  PickNextBalls();
  ClearBoard();
  SpawnBalls();

  host_.DrawScore(0);
  host_.RefreshBoard();
  if (host_.PrepareRecords()) host_.DrawRecordHolder();
  host_.DrawRivalBars();
}

void Game::StartUp() {
  PickNextBalls();
  ClearBoard();
  state_.RouteX.clear();
  state_.RouteY.clear();
}

void Game::Close() {
  state_.RouteX.clear();
  state_.RouteX.shrink_to_fit();
  state_.RouteY.clear();
  state_.RouteY.shrink_to_fit();
}

}  // namespace engine
