// The intro's timing and its trumpeter frames drawn into the title picture.
#pragma once

#include "view/art_layout.h"

class QImage;

namespace view {

// The first pass runs frames 0..9 at the first interval; from then on frames 7, 8, 9 loop at the
// slower one, with a blocking pause before every return to frame 7.
inline constexpr int kIntroFirstIntervalMs = 80;
inline constexpr int kIntroLoopIntervalMs = 180;
inline constexpr int kIntroLoopPauseMs = 400;
inline constexpr int kIntroFrameCount = art::kIntroFrameCount;
inline constexpr int kIntroLoopFirstFrame = 7;
// IntroFrame before the first tick: nothing drawn yet.
inline constexpr int kIntroNoFrame = -1;

// Copies frame `frame` of both trumpeter sets, opaque, into their regions of the title picture.
// A frame outside 0..9 draws nothing. A picture with a colour table keeps it while the frames'
// colours fit in it (a byte a pixel), and otherwise becomes Format_RGB32; its colours are the same.
void DrawIntroFrames(QImage& picture, int frame);

}  // namespace view
