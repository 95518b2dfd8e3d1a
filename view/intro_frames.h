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

// Copies frame `frame` of both trumpeter sets, opaque, into their regions of the title picture,
// which is held with a colour table (IntroPictureWithColourTable): the table grows by the frames'
// colours it lacks. A frame outside 0..9, a picture without a colour table or one whose table
// cannot take the frames' colours is left as it is.
void DrawIntroFrames(QImage& picture, int frame);

}  // namespace view
