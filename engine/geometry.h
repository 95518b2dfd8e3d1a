// Fixed geometry of the board picture, the hint row and the animation timings.
#pragma once

namespace engine {

inline constexpr int kColumns = 9;
inline constexpr int kRows = 9;

// The board array is larger than the field: the line finder's windows reach four cells past it
// (index 12) and must read the empty value there.
inline constexpr int kBoardSize = 35;
inline constexpr int kClearedSize = 30;

// Design coordinates of the 640 x 290 board picture; drawing always uses these, at both scales.
inline constexpr int kBoardLeft = 168;
inline constexpr int kBoardTop = 49;
inline constexpr int kCellWidth = 35;
inline constexpr int kCellHeight = 25;
inline constexpr int kHintLeft = 270;
inline constexpr int kHintTop = 3;
inline constexpr int kHintSlots = 3;

inline constexpr int kStepDelayMs = 50;
inline constexpr int kBounceIntervalMs = 80;
inline constexpr int kRemovalIntervalMs = 50;

// The hit test works in the control's own pixels, which differ between the two display scales; at
// 1.5x it keeps the whole-pixel values 251, 73, 52, 37 rather than the exact 252, 73.5, 52.5, 37.5.
struct HitGeometry {
  int originX;
  int originY;
  int cellWidth;
  int cellHeight;
};
inline constexpr HitGeometry kHitGeometry1x{kBoardLeft, kBoardTop, kCellWidth, kCellHeight};
inline constexpr HitGeometry kHitGeometry15x{251, 73, 52, 37};

constexpr int CellX(int column) { return kBoardLeft + kCellWidth * column; }
constexpr int CellY(int row) { return kBoardTop + kCellHeight * row; }
constexpr int HintX(int slot) { return kHintLeft + kCellWidth * slot; }

}  // namespace engine
