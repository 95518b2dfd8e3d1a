// The two display scales: the window's client area at each. The pictures are always drawn at
// 640 x 290 and only stretched; the hit test that goes with each scale is the engine's
// (engine::kHitGeometry1x, engine::kHitGeometry15x).
#pragma once

#include "view/art_layout.h"

namespace view {

struct DisplayScale {
  int clientWidth;
  int clientHeight;
};

inline constexpr DisplayScale kScale1x{art::kBoardPictureWidth, art::kBoardPictureHeight};
inline constexpr DisplayScale kScale15x{art::kBoardPictureWidth * 3 / 2, art::kBoardPictureHeight * 3 / 2};

}  // namespace view
