// The intro's trumpeter frames drawn into the title picture.
#pragma once

#include "view/art_layout.h"

class QImage;

namespace view {

// Copies frame `frame` of both trumpeter sets, opaque, into their regions of the title picture,
// which is held with a colour table (IntroPictureWithColourTable): the table grows by the frames'
// colours it lacks. A frame outside 0..9, a picture without a colour table or one whose table
// cannot take the frames' colours is left as it is.
void DrawIntroFrames(QImage& picture, int frame);

}  // namespace view
