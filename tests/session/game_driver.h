// Plays the session's game by clicks on the board, as a player would, and knows the board from an
// engine that throws the same dice: the session shows its game only through the front end.
#pragma once

#include <cstdint>

#include "engine/game.h"
#include "tests/support/planned_game.h"
#include "tests/support/session_doubles.h"

namespace test_support {

class GameDriver {
 public:
  // The session has been started with this seed and at the normal scale; the driver throws the
  // dice of its start-up at once.
  GameDriver(SessionRig& rig, std::uint32_t seed);

  // The intro ends (a click on it): the first game is on the board.
  void EndIntro();
  // "Новая игра".
  void NewGame();
  // A release over the middle of a cell, at the normal scale, then the removal's ticks.
  void Click(int column, int row);
  // One move: the first one the rules allow, or with `seekPoints` one that scores when there is
  // one. False when no ball can move.
  bool Move(bool seekPoints);
  // Moves that score while there are any, until the score has at least `minScore` points.
  bool PlayUntilScore(int minScore);
  // Moves until the board is full, seeking points while the score is below `minScore`; true when
  // the full board was reached with at least `minScore` points.
  bool PlayToFullBoard(int minScore);

  // The game as the session plays it.
  const engine::GameState& State() const { return shadow_.game.State(); }
  int Balls() const;
  bool Full() const;

 private:
  // A move from (fromColumn, fromRow) to the empty (toColumn, toRow) on a copy of the game:
  // the points it makes, or -1 when the ball cannot get there.
  int TryMove(int fromColumn, int fromRow, int toColumn, int toRow) const;
  void FinishRemoval();
  // How close a board is to runs of five.
  static int Promise(const engine::TBoard& board);

  SessionRig& rig_;
  // The session's game as its dice make it, known to the driver alone.
  test_support::SameDice shadow_;
};

}  // namespace test_support
