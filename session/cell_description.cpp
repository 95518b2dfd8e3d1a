// The words for a cell: the ball's colour and whether it is selected, its place counted from 1, and
// while a ball is selected whether it can go there.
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
constexpr std::array<std::string_view, engine::kColours> kColourNamesOfMany{
    "пурпурных", "синих", "жёлтых", "зелёных", "тёмно-красных", "красных", "голубых"};

// Every value a ball takes on the board, bouncing frames included (ImageList2 holds 4 x 7).
constexpr int kLastBallValue = 4 * engine::kColours - 1;

bool OnField(int column, int row) {
  return column >= 0 && column < engine::kColumns && row >= 0 && row < engine::kRows;
}

std::string CellContents(const engine::GameState& state, int column, int row) {
  if (!HasBall(state, column, row)) return "пусто";
  std::string text = BallColourName(state, column, row) + " шар";
  if (state.SelX == column && state.SelY == row) text += ", выбран";
  return text;
}

std::string Named(std::string_view name) { return std::string(name); }

}  // namespace

std::string ColourName(int colour) {
  if (colour < 0 || colour >= engine::kColours) return {};
  return Named(kColourNames[static_cast<std::size_t>(colour)]);
}

std::string ColourNameOfMany(int colour) {
  if (colour < 0 || colour >= engine::kColours) return {};
  return Named(kColourNamesOfMany[static_cast<std::size_t>(colour)]);
}

bool HasBall(const engine::GameState& state, int column, int row) {
  if (!OnField(column, row)) return false;
  const std::int32_t value = state.board[column][row];
  return value >= 0 && value <= kLastBallValue;
}

std::string BallColourName(const engine::GameState& state, int column, int row) {
  return ColourName(engine::Game::BaseColour(state.board[column][row]));
}

bool BallSelected(const engine::GameState& state) { return OnField(state.SelX, state.SelY); }

std::string PlaceWords(int column, int row) {
  return "ряд " + std::to_string(row + 1) + ", столбец " + std::to_string(column + 1);
}

std::string DescribeCell(const engine::GameState& state, int column, int row, bool outOfReach) {
  if (!OnField(column, row)) return {};
  std::string text = CellContents(state, column, row) + ", " + PlaceWords(column, row);
  if (outOfReach && BallSelected(state) && !HasBall(state, column, row)) text += ", не дойти";
  return text;
}

}  // namespace session
