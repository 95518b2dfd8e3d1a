// Reading a row or a column with its runs counted, and finding balls by reading order.
#include "session/board_reading.h"

#include <string_view>
#include <vector>

#include "engine/game.h"
#include "engine/geometry.h"
#include "session/cell_description.h"

namespace session {
namespace {

constexpr int kCells = engine::kColumns * engine::kRows;
constexpr std::string_view kEmptyCell = "пусто";

// One word for what a cell holds, for a line read as a whole.
std::string Contents(const engine::GameState& state, int column, int row) {
  if (!HasBall(state, column, row)) return std::string(kEmptyCell);
  std::string name = BallColourName(state, column, row);
  if (state.SelX == column && state.SelY == row) name += " выбран";
  return name;
}

// "пусто 2 синий голубой" for the contents in their order. The cells beyond the last ball go
// unsaid, so a line says only as much as it holds; a line without a ball is "пусто". Every cell's
// word is one word and a count follows its word, so no commas are needed to part them: spaces
// read alike on a braille display, and the listener is spared a pause at each cell.
std::string Runs(const std::vector<std::string>& contents) {
  std::size_t told = contents.size();
  while (told > 0 && contents[told - 1] == kEmptyCell) --told;
  if (told == 0) return std::string(kEmptyCell);
  std::string text;
  for (std::size_t i = 0; i < told;) {
    std::size_t end = i + 1;
    while (end < told && contents[end] == contents[i]) ++end;
    if (!text.empty()) text += " ";
    text += contents[i];
    if (end - i > 1) text += " " + std::to_string(end - i);
    i = end;
  }
  return text;
}

Cell CellNumbered(int index) { return {index % engine::kColumns, index / engine::kColumns}; }

}  // namespace

std::string DescribeRow(const engine::GameState& state, int row) {
  std::vector<std::string> contents;
  for (int column = 0; column < engine::kColumns; ++column) contents.push_back(Contents(state, column, row));
  return "ряд " + std::to_string(row + 1) + ": " + Runs(contents);
}

std::string DescribeColumn(const engine::GameState& state, int column) {
  std::vector<std::string> contents;
  for (int row = 0; row < engine::kRows; ++row) contents.push_back(Contents(state, column, row));
  return "столбец " + std::to_string(column + 1) + ": " + Runs(contents);
}

std::optional<Cell> FindBall(const engine::GameState& state, Cell from, bool forward) {
  const bool selected = HasBall(state, state.SelX, state.SelY);
  const int colour = selected ? engine::Game::BaseColour(state.board[state.SelX][state.SelY]) : -1;
  const int start = from.row * engine::kColumns + from.column;
  for (int step = 1; step <= kCells; ++step) {
    const Cell cell = CellNumbered(((start + (forward ? step : -step)) % kCells + kCells) % kCells);
    if (!HasBall(state, cell.column, cell.row)) continue;
    if (selected && engine::Game::BaseColour(state.board[cell.column][cell.row]) != colour) continue;
    return cell;
  }
  return std::nullopt;
}

std::string DescribeKeys() {
  return "Клавиши: стрелки, Home, End, Page Up и Page Down ведут курсор; пробел или Enter выбирает шар и "
         "делает ход; R читает ряд, C столбец; N и Shift+N ищут следующий и предыдущий шар, а при выбранном "
         "шаре шар его цвета; F2 говорит счёт и следующие шары; F10 открывает меню; F1 эта справка.";
}

}  // namespace session
