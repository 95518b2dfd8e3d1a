// The two display scales: the window's client area and the hit-test geometry that goes with it.
#pragma once

#include "engine/geometry.h"
#include "view/art_layout.h"

namespace view {

struct DisplayScale {
  int clientWidth;
  int clientHeight;
  engine::HitGeometry hit;
};

// The pictures are always drawn at 640 x 290 and only stretched; at 1.5x the hit test keeps the
// whole-pixel values 251, 73, 52, 37 rather than the exact 252, 73.5, 52.5, 37.5.
inline constexpr DisplayScale kScale1x{art::kBoardPictureWidth, art::kBoardPictureHeight, engine::kHitGeometry1x};
inline constexpr DisplayScale kScale15x{art::kBoardPictureWidth * 3 / 2, art::kBoardPictureHeight * 3 / 2,
                                        engine::kHitGeometry15x};

}  // namespace view
