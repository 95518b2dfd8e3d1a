// The game with its rules' named steps and its state open, for tests that set a board up by hand
// or run one step alone; the game's callers only get the player's commands.
#pragma once

#include "engine/game.h"

namespace test_support {

class OpenGame : public engine::Game {
 public:
  using engine::Game::Game;

  using engine::Game::State;
  engine::GameState& State() { return MutableState(); }

  using engine::Game::BlockOccupiedCells;
  using engine::Game::BuildRoute;
  using engine::Game::ClearBoard;
  using engine::Game::ClearMarks;
  using engine::Game::DrawBounceFrame;
  using engine::Game::DrawHintRow;
  using engine::Game::DrawMarkedFrame;
  using engine::Game::EraseFootprints;
  using engine::Game::FindLines;
  using engine::Game::GrowNewBalls;
  using engine::Game::MoveTurn;
  using engine::Game::PickNextBalls;
  using engine::Game::SpawnBalls;
  using engine::Game::SpreadCalls;
  using engine::Game::SpreadDistances;
  using engine::Game::StopBounce;
  using engine::Game::TraceRoute;
  using engine::Game::WalkBall;
};

}  // namespace test_support
