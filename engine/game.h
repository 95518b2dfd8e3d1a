// The game: its state and every rule that changes it, drawing only through the Host.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/host.h"
#include "engine/state.h"

namespace engine {

// A cell of the field by column and row, counted from 0.
struct FieldCell {
  int column = 0;
  int row = 0;
};

// Its callers see the player's commands and the state read-only; the rules' named steps are
// protected, so only the engine itself (and its tests, through a subclass) can run one alone.
class Game {
 public:
  explicit Game(Host& host);

  const GameState& State() const { return state_; }

  // The game's share of start-up: the first three next colours, the empty field drawn (no
  // refresh) and no route.
  void StartUp();
  // The game's share of closing the window: the route lists are freed.
  void Close();
  // The game part of the new-game command, score panel and records included.
  void NewGame();

  // The hit test's origin and cell size, in the control's pixels at the display scale.
  void SetHitGeometry(int originX, int originY, int cellWidth, int cellHeight);
  // The cell a release at (x, y) in the control's pixels hits, as ClickAt finds it; none off the field.
  std::optional<FieldCell> CellHit(int x, int y) const;
  // A mouse release over the board picture at (x, y) in the control's pixels; any button.
  void ClickAt(int x, int y);
  // Whether the selected ball could walk to the cell, as a click there would find it: false without
  // a selection, and for a cell that holds a ball or lies off the field. Changes nothing.
  bool SelectedBallReaches(int column, int row) const;
  // The bounce tick: the selected ball's next frame.
  void BounceTick();
  // The delayed removal of the marked lines.
  void RemovalTick();
  // True between a turn that found lines and the tick that removes them.
  bool RemovalPending() const { return removalPending_; }

  // The colour 0..6 of a cell value, at rest or in any bounce frame.
  static int BaseColour(int value);

 protected:
  GameState& MutableState() { return state_; }

  // --- board state and selection ---
  // Empties the board and its margin and draws the empty field (no refresh).
  void ClearBoard();
  // The three next colours, drawn in the order 0, 1, 2 (start-up and new game).
  void PickNextBalls();
  // Timer1 off and the selected ball back at rest in the board; draws nothing.
  void StopBounce();

  // --- route finder ---
  void ClearMarks();
  void BlockOccupiedCells();
  void SpreadDistances(int column, int row, int value);
  void TraceRoute(int column, int row, int value);
  void BuildRoute();

  // --- line finder ---
  // Marks every cell of every run of five or more; true when no run was found.
  bool FindLines();

  // --- spawner ---
  void SpawnBalls();

  // --- move turn ---
  // The whole turn for a click on an empty cell while a ball is selected.
  void MoveTurn(int column, int row);

  // --- animations ---
  void DrawBounceFrame();
  void WalkBall(int colour);
  void EraseFootprints();
  void GrowNewBalls();
  void DrawHintRow();
  void DrawMarkedFrame(int offset);

  // Number of SpreadDistances calls since construction (for measurements).
  std::uint64_t SpreadCalls() const { return spreadCalls_; }

 private:
  // ImageList3 holds every colour three times: whole, medium (colour + 7) and small (colour + 14).
  static constexpr int kMediumBall = 7;
  static constexpr int kSmallBall = 14;

  int EmptyCells() const;
  void DrawAtCell(SpriteSet set, int index, int column, int row);

  Host& host_;
  GameState state_;
  bool removalPending_ = false;
  std::uint64_t spreadCalls_ = 0;
};

}  // namespace engine
