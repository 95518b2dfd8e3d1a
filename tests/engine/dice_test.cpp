// The dice and the colour of a cell value.
#include "engine/dice.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/game.h"

namespace {

// Checks the dice by range, coverage and dependence on the seed, and the colour of a cell value by
// its remainder. Each dice test seeds before drawing, so its result is the same on every run.
TEST(Dice, ZeroAndNegativeRangesGiveZero) {
  engine::Dice dice;
  dice.Seed(7);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(dice.RandomBelow(0), 0);
    EXPECT_EQ(dice.RandomBelow(-5), 0);
  }
}

TEST(Dice, NumbersStayInRangeAndCoverIt) {
  for (const int n : {1, 2, 7, 9, 1000, INT_MAX}) {
    engine::Dice dice;
    dice.Seed(12345);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int number = dice.RandomBelow(n);
      ASSERT_GE(number, 0) << "n=" << n;
      ASSERT_LT(number, n) << "n=" << n;
      seen.insert(number);
    }
    // With 5000 draws a range of 9 gets some 555 per value, but a range of 1000 could miss one by
    // chance.
    if (n <= 9) {
      EXPECT_EQ(static_cast<int>(seen.size()), n) << "every value of 0.." << n - 1 << " comes up";
    }
  }
}

TEST(Dice, SameSeedSameSequenceOtherSeedOtherSequence) {
  auto sequence = [](std::uint32_t seed) {
    engine::Dice dice;
    dice.Seed(seed);
    std::vector<int> numbers;
    for (int i = 0; i < 50; ++i) numbers.push_back(dice.RandomBelow(9));
    return numbers;
  };
  EXPECT_EQ(sequence(42), sequence(42));
  EXPECT_NE(sequence(42), sequence(43));
}

TEST(Dice, ReseedingRestartsTheSequence) {
  engine::Dice dice;
  dice.Seed(99);
  const int first = dice.RandomBelow(1000000);
  // This extra draw moves the sequence on, so only a real restart brings the first number back.
  dice.RandomBelow(1000000);
  dice.Seed(99);
  EXPECT_EQ(dice.RandomBelow(1000000), first);
}

TEST(BaseColour, EveryCellValueGivesItsColour) {
  for (int value = 0; value <= 27; ++value) EXPECT_EQ(engine::Game::BaseColour(value), value % 7) << value;
}

}  // namespace
