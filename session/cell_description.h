// What a cell of the board holds, in the words assistive technology reads to the player.
#pragma once

#include <string>

#include "engine/state.h"

namespace session {

// The Russian name of ball colour 0..6 as it goes with "шар"; an empty string for any other value.
std::string ColourName(int colour);

// "Ряд 3, столбец 5: красный шар, выбран" or "Ряд 1, столбец 1: пусто", in UTF-8; rows and
// columns are counted from 1, the way the player counts them.
std::string DescribeCell(const engine::GameState& state, int column, int row);

}  // namespace session
