// The seven symbols as pixel masks, and stamping one with its edge.
#include "ball_symbols.h"

#include <array>
#include <cstddef>

namespace art {

namespace {

// Inside pixels '#'. The pairs of colours that look alike to many players (green and red, blue
// and magenta, dark red and red, green and blue or yellow) get shapes that differ most.
using FullMask = std::array<const char*, 9>;
using MediumMask = std::array<const char*, 5>;

// In colour order: magenta cross, blue square, yellow star, green ring, dark red bar, red
// triangle, cyan diamond.
constexpr std::array<FullMask, 7> kFull{{
    {"...###...", "...###...", "...###...", "#########", "#########", "#########", "...###...", "...###...",
     "...###..."},
    {".........", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.", ".#######.",
     "........."},
    {"....#....", "....#....", "...###...", "#########", ".#######.", "..#####..", "..##.##..", ".##...##.",
     "##.....##"},
    {"..#####..", ".#######.", "###...###", "##.....##", "##.....##", "##.....##", "###...###", ".#######.",
     "..#####.."},
    {".........", ".........", ".........", "#########", "#########", "#########", ".........", ".........",
     "........."},
    {"....#....", "....#....", "...###...", "...###...", "..#####..", "..#####..", ".#######.", ".#######.",
     "#########"},
    {"....#....", "...###...", "..#####..", ".#######.", "#########", ".#######.", "..#####..", "...###...",
     "....#...."},
}};

constexpr std::array<MediumMask, 7> kMedium{{
    {"..#..", "..#..", "#####", "..#..", "..#.."},
    {"#####", "#####", "#####", "#####", "#####"},
    {"..#..", "#####", ".###.", ".#.#.", "#...#"},
    {".###.", "#...#", "#...#", "#...#", ".###."},
    {".....", "#####", "#####", ".....", "....."},
    {"..#..", "..#..", ".###.", ".###.", "#####"},
    {"..#..", ".###.", "#####", ".###.", "..#.."},
}};

template <std::size_t N>
bool Inside(const std::array<const char*, N>& mask, int x, int y) {
  const int n = static_cast<int>(N);
  return x >= 0 && y >= 0 && x < n && y < n && mask[static_cast<std::size_t>(y)][x] == '#';
}

// The edge is every pixel beside or diagonal to the inside, the ring's hole included.
template <std::size_t N>
void Stamp(Canvas& canvas, const std::array<const char*, N>& mask, int left, int top) {
  const int n = static_cast<int>(N);
  for (int y = -1; y <= n; ++y) {
    for (int x = -1; x <= n; ++x) {
      if (Inside(mask, x, y)) {
        canvas.Put(left + x, top + y, kWhite);
        continue;
      }
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || Inside(mask, x + dx, y + dy);
      if (edge) canvas.Put(left + x, top + y, kBlack);
    }
  }
}

}  // namespace

void StampSymbol(Canvas& canvas, int colour, int centreX, int centreY, SymbolSize size) {
  const auto c = static_cast<std::size_t>(colour);
  if (size == SymbolSize::Full) {
    Stamp(canvas, kFull[c], centreX - 4, centreY - 4);
  } else {
    Stamp(canvas, kMedium[c], centreX - 2, centreY - 2);
  }
}

}  // namespace art
