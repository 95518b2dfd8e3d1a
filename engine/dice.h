// The game's pseudo-random numbers: a Mersenne twister seeded from the clock or from a given number.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Dice {
 public:
  // Seeds from the current calendar time in whole seconds.
  void SeedRandom();
  void Seed(std::uint32_t seed);
  // 0 when n is 0 (or negative); else the remainder of a non-negative 31-bit number by n.
  int RandomBelow(int n);

 private:
  std::mt19937 generator_;
};

}  // namespace engine
