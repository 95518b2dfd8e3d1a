// The board picture's background and the sprite strips of the board and the score panel.
#pragma once

#include <QImage>

namespace art {

// Which of the three ball poses a bounce frame shows.
enum class Pose { Rest, Raised, Squashed };
Pose PoseOf(int colour, int frame);

QImage BackgroundPicture();  // 640 x 290, four shades
QImage EmptyCell();          // 35 x 25, ImageList1 index 0
QImage ImageList1Strip();    // 5 images: empty cell, footprints up, right, down, left
QImage ImageList2Strip();    // 28 images: balls on the empty cell, opaque, white = see-through
QImage ImageList3Strip();    // 21 images: free balls with alpha
QImage ImageList6Strip();    // 4 pillar rows of 48 x 1

// The same balls, each carrying its colour's symbol, for players who tell colours apart poorly.
// ImageList2's see-through pixels are stored as alpha here, since the symbols are partly white.
QImage ImageList2SymbolsStrip();  // 28 images: ImageList2's, see-through where it is white
QImage ImageList3SymbolsStrip();  // 21 images: ImageList3's; the small balls as they are

}  // namespace art
