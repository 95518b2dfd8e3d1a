// Many seeded games played to a full board through the game's own entry points, with the
// board, the picture, the ball count and the score checked after every action.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/game.h"
#include "recording_host.h"

namespace {

using enginetest::IL1;
using enginetest::IL2;

// Play takes one action at a time: a removal tick while a removal is pending, otherwise a random
// click or bounce tick. After each action Account turns the newly logged calls into counts and
// Check compares board, picture, score and timers with them. Account must run before Check, which
// would otherwise compare the new board with old counts.
class SeededGame {
 public:
  // Two random streams are in play: the host's dice take the seed itself, while the clicks come
  // from driver_ with a seed derived from it, 7920 for seed 1.
  explicit SeededGame(std::uint32_t seed) : driver_(seed * 7919u + 1u) {
    host_.UseDice(seed);
    // The low four bits of the seed pick the settings, so seeds 1 to 120 cover all 16
    // combinations. Seed 5 is 0101 in binary: hints and sound on, steps off, and the hit geometry
    // left as it was.
    host_.hints = (seed & 1u) != 0;
    host_.steps = (seed & 2u) != 0;
    host_.sound = (seed & 4u) != 0;
    if ((seed & 8u) != 0) {
      const engine::HitGeometry large = engine::kHitGeometry15x;
      game_.SetHitGeometry(large.originX, large.originY, large.cellWidth, large.cellHeight);
    }
  }

  // Plays until the board is full with nothing left to remove; false when the action limit is hit.
  bool Play() {
    game_.StartUp();
    game_.NewGame();
    Account();
    Check("new game");
    // Removal ticks use up the limit as well, since the continue below also moves the counter on.
    for (int action = 0; action < 3000; ++action) {
      // A full board alone is not the end: a removal still pending will free cells again.
      if (Full() && !game_.RemovalPending()) return true;
      if (game_.RemovalPending()) {
        game_.RemovalTick();
        Account();
        Check("removal");
        continue;
      }
      // Out of ten draws, one clicks any pixel, two tick the bounce, three click a ball whether or
      // not one is selected, and four go for the next useful click.
      switch (Below(10)) {
        case 0:
          ClickPixel(Below(640), Below(290));
          break;  // anywhere, mostly outside the field
        case 1:
        case 2:
          game_.BounceTick();
          break;
        case 3:
        case 4:
        case 5:
          ClickCell(true);
          break;
        default:
          // With nothing selected this clicks a ball to select it; with a ball selected it clicks
          // an empty cell, which attempts a move.
          ClickCell(state().SelX == -1);
          break;
      }
      Account();
      Check("action " + std::to_string(action));
      // A failed ASSERT inside Check only returns from Check, so the loop has to ask for the
      // failure itself before going on.
      if (::testing::Test::HasFatalFailure()) return false;
    }
    return false;
  }

  const enginetest::RecordingHost& host() const { return host_; }
  int records() const { return records_; }
  int removed() const { return removed_; }

 private:
  const engine::GameState& state() const { return game_.State(); }

  // Gives 0 to n - 1, so n must be above zero.
  int Below(int n) { return static_cast<int>(driver_() % static_cast<std::uint32_t>(n)); }

  bool Full() const { return enginetest::CountBalls(state()) == 81; }

  void ClickPixel(int x, int y) { game_.ClickAt(x, y); }

  // A release somewhere inside a random ball's cell or a random empty cell.
  void ClickCell(bool onBall) {
    std::vector<std::pair<int, int>> cells;
    for (int column = 0; column < 9; ++column)
      for (int row = 0; row < 9; ++row)
        if ((state().board[column][row] != engine::kEmpty) == onBall) cells.emplace_back(column, row);
    // With no cell of the wanted kind, Below(0) would divide by zero.
    if (cells.empty()) return;
    const auto [column, row] = cells[static_cast<std::size_t>(Below(static_cast<int>(cells.size())))];
    // The offsets stay below the cell's width and height, so the pixel cannot slip into the next
    // cell. Reading the geometry from the state makes this right at both scales.
    ClickPixel(state().OriginX + state().CellWidth * column + Below(state().CellWidth),
               state().OriginY + state().CellHeight * row + Below(state().CellHeight));
  }

  // Reads the calls logged since the last look: each removed ball shows its new score once, and
  // every ball placed or removed passes once through the small size (growing in or shrinking away).
  void Account() {
    // seen_ keeps its value between calls, so each logged call is counted exactly once.
    for (; seen_ < host_.log.size(); ++seen_) {
      const std::string& call = host_.log[seen_];
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test.
      if (call.rfind("score ", 0) == 0) {
        const int value = std::stoi(call.substr(6));
        // A score of 0 is a display without any removed ball behind it, so it must not count as a
        // removal.
        if (value == 0) continue;
        // The score shown for the n-th removed ball must be n times the points per ball: the fifth
        // shows 10 with hints on and 15 with hints off.
        ++removed_;
        EXPECT_EQ(value, removed_ * (host_.hints ? 2 : 3)) << "each ball adds its points once";
      } else if (call.rfind("IL3 ", 0) == 0) {
        const int index = std::stoi(call.substr(4));
        // In the IL3 list the small size starts at 14, so the seven colours 0 to 6 take the
        // indices 14 to 20; other indices are passed over.
        if (index >= 14 && index <= 20) ++smallBalls_;
      } else if (call.rfind("record ", 0) == 0) {
        ++records_;
        EXPECT_EQ(std::stoi(call.substr(7)), state().Score);
        EXPECT_EQ(enginetest::CountBalls(state()), 81);
      }
    }
  }

  void Check(const std::string& when) {
    SCOPED_TRACE(when);
    const auto& board = state().board;
    // The loop goes past the 9 by 9 field to prove that no action writes into the margin, which
    // must stay at -1.
    for (int column = 0; column < engine::kClearedSize; ++column) {
      for (int row = 0; row < engine::kClearedSize; ++row) {
        const int value = board[column][row];
        if (column >= 9 || row >= 9) {
          ASSERT_EQ(value, -1) << "margin " << column << "," << row;
          continue;
        }
        // Only the selected ball may hold a bounce frame, its colour plus 7, 14 or 21, so its
        // highest value is 6 + 21 = 27. It can never be empty, hence the lower limit of 0.
        const bool selected = column == state().SelX && row == state().SelY;
        ASSERT_GE(value, selected ? 0 : -1) << column << "," << row;
        ASSERT_LE(value, selected ? 27 : 6) << column << "," << row;
        const auto shown = host_.PictureAt(engine::CellX(column), engine::CellY(row));
        ASSERT_TRUE(shown.has_value());
        const auto expected = value == -1 ? std::pair{IL1, 0} : std::pair{IL2, value};
        ASSERT_EQ(*shown, expected) << "the picture shows the board at " << column << "," << row;
      }
    }
    // A removed ball went through the small size twice, once growing and once shrinking. With 20
    // small sprites and 5 removals, 15 balls were placed and 10 must be on the board.
    const int placed = smallBalls_ - removed_;
    ASSERT_EQ(enginetest::CountBalls(state()), placed - removed_) << "balls on board = placed - removed";
    ASSERT_EQ(state().Score, removed_ * (host_.hints ? 2 : 3));
    // Timer1 must run exactly while a ball is selected and Timer2 exactly while a removal is
    // pending, checked after every action.
    ASSERT_EQ(host_.timer1, state().SelX != -1);
    ASSERT_EQ(host_.timer2, game_.RemovalPending());
    ASSERT_TRUE(host_.input);
  }

  // host_ is declared before game_ because game_ is constructed with it and members are
  // initialised in this order.
  enginetest::RecordingHost host_;
  engine::Game game_{host_};
  std::mt19937 driver_;
  std::size_t seen_ = 0;
  int removed_ = 0;
  int smallBalls_ = 0;
  int records_ = 0;
};

TEST(SeededGames, PlayedToAFullBoardKeepEveryInvariant) {
  int withLines = 0;
  for (std::uint32_t seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeededGame game(seed);
    ASSERT_TRUE(game.Play()) << "the game reaches a full board";
    // Account uses EXPECT, which does not end Play, so any failure is looked for here and stops
    // the run at the first bad seed.
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_GE(game.records(), 1) << "a full board enters the record";
    if (game.removed() > 0) ++withLines;
  }
  // In a game without removals the score stays 0 and the point checks hold trivially, so more than
  // ten games must really remove balls.
  EXPECT_GT(withLines, 10) << "enough games remove lines for the scoring checks to bite";
}

TEST(SeededGames, SameSeedPlaysTheSameGame) {
  // The low bits of these seeds differ, so the comparison covers hints on and off, steps on and
  // off, sound on and off, and both hit geometries.
  for (const std::uint32_t seed : {3u, 14u, 77u}) {
    SeededGame first(seed);
    SeededGame second(seed);
    first.Play();
    second.Play();
    // The whole log is compared, so a difference in the order of drawing fails the test even if
    // both games end on the same board.
    EXPECT_EQ(first.host().log, second.host().log) << "seed " << seed;
  }
}

}  // namespace
