// What a cell of the board holds, in the words assistive technology reads to the player.
#pragma once

#include <string>

#include "engine/state.h"

namespace session {

// The Russian name of ball colour 0..6 as it goes with "шар"; an empty string for any other value.
std::string ColourName(int colour);
// The same colour as it goes with a count of five and more: "синих"; empty for any other value.
std::string ColourNameOfMany(int colour);

// Whether the cell holds a ball, at rest or in any frame of its bounce. Whatever else a cell holds
// is read as empty rather than guessed.
bool HasBall(const engine::GameState& state, int column, int row);
// The colour name of the ball on the cell, which must hold one.
std::string BallColourName(const engine::GameState& state, int column, int row);
// Whether a ball is selected.
bool BallSelected(const engine::GameState& state);
// "ряд 3, столбец 5": rows and columns counted from 1, the way the player counts them.
std::string PlaceWords(int column, int row);

// What the cell holds first, so that the next key can cut the place off: "красный шар, выбран,
// ряд 3, столбец 5" or "пусто, ряд 1, столбец 1", in UTF-8; rows and columns are counted from 1,
// the way the player counts them. While a ball is selected, an empty cell it cannot walk to
// (`outOfReach`) adds ", не дойти"; the flag means nothing for other cells.
std::string DescribeCell(const engine::GameState& state, int column, int row, bool outOfReach = false);

}  // namespace session
