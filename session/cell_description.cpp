// The words for a cell: its place counted from 1, the ball's colour and whether it is selected.
#include "session/cell_description.h"

#include <array>
#include <string_view>

#include "engine/game.h"
#include "engine/geometry.h"

namespace session {
namespace {

// In the order of the ball pictures: magenta, blue, yellow, green, dark red, red, cyan.
constexpr std::array<std::string_view, engine::kColours> kColourNames{"пурпурный",     "синий",   "жёлтый", "зелёный",
                                                                      "тёмно-красный", "красный", "голубой"};

// Every value a ball takes on the board, bouncing frames included (ImageList2 holds 4 x 7).
constexpr int kLastBallValue = 4 * engine::kColours - 1;

bool OnField(int column, int row) {
  return column >= 0 && column < engine::kColumns && row >= 0 && row < engine::kRows;
}

std::string CellContents(const engine::GameState& state, int column, int row) {
  const std::int32_t value = state.board[column][row];
  if (value < 0 || value > kLastBallValue) return "пусто";
  std::string text = ColourName(engine::Game::BaseColour(value)) + " шар";
  if (state.SelX == column && state.SelY == row) text += ", выбран";
  return text;
}

}  // namespace

std::string ColourName(int colour) {
  if (colour < 0 || colour >= engine::kColours) return {};
  return std::string(kColourNames[static_cast<std::size_t>(colour)]);
}

std::string DescribeCell(const engine::GameState& state, int column, int row) {
  if (!OnField(column, row)) return {};
  return "Ряд " + std::to_string(row + 1) + ", столбец " + std::to_string(column + 1) + ": " +
         CellContents(state, column, row);
}

}  // namespace session
