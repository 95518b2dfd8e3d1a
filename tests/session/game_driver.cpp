/*
 * Plays two games side by side: the session's, reached through the rig, and a shadow engine whose
 * state can be read. New games and clicks go to both in the same order, because a step given to
 * only one would make their dice and boards drift apart. To move, the driver lists pairs of a ball
 * and an empty cell, sorts them by a guess at their worth, tries them on a throwaway copy of the
 * shadow and clicks the first that works.
 */
#include "tests/session/game_driver.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "tests/support/open_game.h"

namespace test_support {

namespace {

// Where a release on the cell lands, as the session's game at the normal scale takes it.
session::BoardPoint Centre(int column, int row, const engine::GameState& state) {
  return session::BoardCursor::CellCentre({column, row}, state);
}

}  // namespace

GameDriver::GameDriver(SessionRig& rig, std::uint32_t seed)
    : rig_(rig), shadow_(seed, test_support::SameDice::From::kIntro) {}

void GameDriver::EndIntro() {
  rig_.session.EndIntro();
  // The shadow has no intro to end, so starting a game is its counterpart.
  shadow_.game.NewGame();
}

void GameDriver::NewGame() {
  rig_.session.NewGame();
  shadow_.game.NewGame();
}

void GameDriver::Click(int column, int row) {
  // One point, worked out before either game changes, serves both.
  const session::BoardPoint at = Centre(column, row, shadow_.game.State());
  rig_.session.ClickBoard(at.x, at.y);
  shadow_.game.ClickAt(at.x, at.y);
  FinishRemoval();
}

void GameDriver::FinishRemoval() {
  while (rig_.frontEnd.TimerOn(session::Timer::Timer2)) rig_.session.RemovalTick();
  while (shadow_.game.RemovalPending()) shadow_.game.RemovalTick();
}

int GameDriver::Balls() const {
  int balls = 0;
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) balls += shadow_.game.State().board[column][row] >= 0 ? 1 : 0;
  return balls;
}

int GameDriver::TryMove(int fromColumn, int fromRow, int toColumn, int toRow) const {
  // The host is copied too, so whatever the trial move draws from it leaves the shadow's own host
  // as it was.
  engine::NullHost host = shadow_.host;
  test_support::OpenGame copy(host);
  copy.State() = shadow_.game.State();
  const session::BoardPoint from = Centre(fromColumn, fromRow, copy.State());
  const session::BoardPoint to = Centre(toColumn, toRow, copy.State());
  copy.ClickAt(from.x, from.y);
  copy.ClickAt(to.x, to.y);
  // A selection that is still there means the ball did not walk. Otherwise the result is 0 or
  // more, so a negative number can stand for "no way".
  if (copy.State().SelX != -1) return -1;
  while (copy.RemovalPending()) copy.RemovalTick();
  return copy.State().Score - shadow_.game.State().Score;
}

bool GameDriver::Move(bool seekPoints) {
  struct Candidate {
    int promise;
    int from[2];
    int to[2];
  };
  engine::TBoard board = shadow_.game.State().board;
  std::vector<Candidate> candidates;
  for (int fromColumn = 0; fromColumn < engine::kColumns; ++fromColumn)
    for (int fromRow = 0; fromRow < engine::kRows; ++fromRow) {
      if (board[fromColumn][fromRow] < 0) continue;
      for (int toColumn = 0; toColumn < engine::kColumns; ++toColumn)
        for (int toRow = 0; toRow < engine::kRows; ++toRow) {
          if (board[toColumn][toRow] >= 0) continue;
          int promise = 0;
          if (seekPoints) {
            // Makes the move on the local board, and the second swap takes it back.
            std::swap(board[fromColumn][fromRow], board[toColumn][toRow]);
            promise = Promise(board);
            std::swap(board[fromColumn][fromRow], board[toColumn][toRow]);
          }
          candidates.push_back({promise, {fromColumn, fromRow}, {toColumn, toRow}});
        }
    }
  // Stable, so equal promises keep the scan order. Without seekPoints all are 0 and the first
  // legal move in that order is taken.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.promise > b.promise; });
  for (const Candidate& move : candidates) {
    // Promise() ignores whether the way is blocked; that is settled here.
    if (TryMove(move.from[0], move.from[1], move.to[0], move.to[1]) < 0) continue;
    Click(move.from[0], move.from[1]);
    Click(move.to[0], move.to[1]);
    return true;
  }
  return false;
}

int GameDriver::Promise(const engine::TBoard& board) {
  // Every five cells in a row or a column that hold one colour and free cells: the more balls of
  // it, the more the move is worth; a run of five outweighs everything else.
  int promise = 0;
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
    // Five starting places in each of nine lines, both ways: 90 overlapping windows.
    for (int column = 0; column + 4 * dx < engine::kColumns; ++column)
      for (int row = 0; row + 4 * dy < engine::kRows; ++row) {
        int colour = -1, balls = 0;
        bool mixed = false;
        for (int k = 0; k < 5 && !mixed; ++k) {
          const int value = board[column + k * dx][row + k * dy];
          if (value < 0) continue;
          const int base = engine::Game::BaseColour(value);
          mixed = colour >= 0 && base != colour;
          colour = base;
          ++balls;
        }
        // Three balls give 27, four give 64. Ninety windows of four make only 5,760, so a single
        // run of five still wins.
        if (!mixed) promise += balls == 5 ? 1'000'000 : balls * balls * balls;
      }
  }
  return promise;
}

bool GameDriver::Full() const { return Balls() == engine::kColumns * engine::kRows; }

bool GameDriver::PlayUntilScore(int minScore) {
  while (State().Score < minScore && !Full()) {
    if (!Move(true)) return false;
  }
  return State().Score >= minScore;
}

bool GameDriver::PlayToFullBoard(int minScore) {
  while (!Full()) {
    // Decided anew before each move: once the score is reached, moves no longer seek points, and
    // the board can fill up.
    if (!Move(State().Score < minScore)) return false;
  }
  return State().Score >= minScore;
}

}  // namespace test_support
