// Measurements of the engine: the recursive distance fill, the line search and whole games.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "engine/game.h"
#include "engine/null_host.h"
#include "tests/support/open_game.h"

namespace {

using engine::NullHost;

// Fills from one cell of an otherwise open board; the argument is column * 9 + row.
void BM_SpreadDistancesFromCell(benchmark::State& bench) {
  NullHost host(1);
  test_support::OpenGame game(host);
  const int column = static_cast<int>(bench.range(0)) / 9;
  const int row = static_cast<int>(bench.range(0)) % 9;
  game.State().board[column][row] = 0;
  const std::uint64_t before = game.SpreadCalls();
  for (auto _ : bench) {
    game.ClearMarks();
    game.BlockOccupiedCells();
    game.SpreadDistances(column, row, 1);
    benchmark::DoNotOptimize(game.State().marks);
  }
  bench.counters["calls_per_fill"] =
      static_cast<double>(game.SpreadCalls() - before) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_SpreadDistancesFromCell)->Arg(0)->Arg(4 * 9 + 4)->Arg(8 * 9 + 4)->Arg(2 * 9 + 7);

// One fill from each of the 81 cells of an open board per iteration.
void BM_SpreadDistancesEveryCell(benchmark::State& bench) {
  NullHost host(1);
  test_support::OpenGame game(host);
  std::uint64_t fewest = UINT64_MAX;
  std::uint64_t most = 0;
  std::uint64_t total = 0;
  std::uint64_t fills = 0;
  for (auto _ : bench) {
    for (int column = 0; column < engine::kColumns; ++column) {
      for (int row = 0; row < engine::kRows; ++row) {
        game.State().board[column][row] = 0;
        const std::uint64_t before = game.SpreadCalls();
        game.ClearMarks();
        game.BlockOccupiedCells();
        game.SpreadDistances(column, row, 1);
        benchmark::DoNotOptimize(game.State().marks);
        const std::uint64_t calls = game.SpreadCalls() - before;
        fewest = std::min(fewest, calls);
        most = std::max(most, calls);
        total += calls;
        ++fills;
        game.State().board[column][row] = engine::kEmpty;
      }
    }
  }
  bench.SetItemsProcessed(static_cast<std::int64_t>(fills));
  bench.counters["calls_min"] = static_cast<double>(fewest);
  bench.counters["calls_max"] = static_cast<double>(most);
  bench.counters["calls_avg"] = static_cast<double>(total) / static_cast<double>(fills);
}
BENCHMARK(BM_SpreadDistancesEveryCell);

// A full board: colours step by 1 to the right and 2 downwards, so no window matches unless
// the argument asks for lines (then the last row and the first column are one colour).
void BM_FindLinesFullBoard(benchmark::State& bench) {
  NullHost host(1);
  test_support::OpenGame game(host);
  auto& board = game.State().board;
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) board[column][row] = (column + 2 * row) % 7;
  if (bench.range(0) != 0) {
    for (int i = 0; i < 9; ++i) {
      board[i][8] = 3;
      board[0][i] = 3;
    }
  }
  bool none = false;
  for (auto _ : bench) {
    none = game.FindLines();
    benchmark::DoNotOptimize(none);
  }
  bench.SetLabel(none ? "no line" : "lines found");
}
BENCHMARK(BM_FindLinesFullBoard)->Arg(0)->Arg(1);

// Whole games through the entry points: select a random ball, release on a random empty cell,
// let the removal tick when it is due, until the board is full. Steps, sound and hints are on.
void BM_WholeGame(benchmark::State& bench) {
  std::uint32_t seed = 1;
  std::int64_t games = 0;
  std::int64_t turns = 0;
  for (auto _ : bench) {
    NullHost host(seed);
    engine::Dice driver;
    driver.Seed(seed * 2654435761u);
    ++seed;
    engine::Game game(host);
    game.StartUp();
    game.NewGame();
    const auto& state = game.State();
    auto cellOf = [&](bool ball) {
      int count = 0;
      for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 9; ++row) count += (state.board[column][row] != engine::kEmpty) == ball;
      int pick = driver.RandomBelow(count);
      for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 9; ++row)
          if ((state.board[column][row] != engine::kEmpty) == ball && pick-- == 0) return column * 9 + row;
      return -1;
    };
    auto click = [&](int cell) {
      if (cell < 0) return;
      game.ClickAt(state.OriginX + state.CellWidth * (cell / 9), state.OriginY + state.CellHeight * (cell % 9));
    };
    while (host.recordEntries == 0) {
      click(cellOf(true));
      click(cellOf(false));
      if (game.RemovalPending()) game.RemovalTick();
      ++turns;
    }
    ++games;
  }
  bench.SetItemsProcessed(games);
  bench.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  bench.counters["attempts_per_game"] = static_cast<double>(turns) / static_cast<double>(games);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
