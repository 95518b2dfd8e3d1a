// The game's pseudo-random numbers.
#include "engine/dice.h"

#include <ctime>

namespace engine {

// Wraps one generator whose sequence restarts at each seeding, so equal seeds repeat equal draws.
void Dice::SeedRandom() { Seed(static_cast<std::uint32_t>(std::time(nullptr))); }

void Dice::Seed(std::uint32_t seed) { generator_.seed(seed); }

int Dice::RandomBelow(int n) {
  if (n <= 0) return 0;
  // Dropping one bit leaves at most 2^31 - 1, which fits the signed type.
  const auto nonNegative31 = static_cast<std::int32_t>(generator_() >> 1);
  return nonNegative31 % n;
}

}  // namespace engine
