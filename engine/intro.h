// The intro's trumpeter sequence: which frame each tick draws and how long the ticks are.
#pragma once

namespace engine {

// The first pass runs frames 0..9 at the first interval; from then on frames 7, 8, 9 loop at the
// slower one, with a blocking pause before every return to frame 7.
inline constexpr int kIntroFirstIntervalMs = 80;
inline constexpr int kIntroLoopIntervalMs = 180;
inline constexpr int kIntroLoopPauseMs = 400;
inline constexpr int kIntroFrameCount = 10;
inline constexpr int kIntroLoopFirstFrame = 7;
// The frame before the first tick: nothing drawn yet.
inline constexpr int kIntroNoFrame = -1;

}  // namespace engine
