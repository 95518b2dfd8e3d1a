// The ball people of the score panel and the about box, and the application icon.
#pragma once

#include <QImage>

#include "canvas.h"

namespace art {

// Draws a ball person: body ball with its top-left at (x, y), w x h, a face looking forward
// (turned by `look` pixels), and two legs down to `groundY` with shoes.
struct BallPerson {
  int x, y, w, h;
  int groundY;
  BallTones tones;
  int look = 0;         // horizontal shift of the face: negative looks left
  bool sad = false;     // drooping lids, a frown and a tear
  bool puffed = false;  // cheeks blown up, mouth round (a trumpeter blowing)
};
void DrawBallPerson(Canvas& canvas, const BallPerson& person);

// A golden crown whose band spans x1..x2 with its bottom row at `bottomY`.
void DrawCrown(Canvas& canvas, int x1, int x2, int bottomY, int height);
// A white glove centred at (x, y).
void DrawGlove(Canvas& canvas, int x, int y);
// A limb from (x1, y1) to (x2, y2) in the body's dark tone.
void DrawLimb(Canvas& canvas, int x1, int y1, int x2, int y2, QRgb colour);

QImage KingFigure();              // Image3, 70 x 68
QImage ContenderFigure();         // Image4, 68 x 57
QImage DethronedKingFigure();     // Image5, 60 x 52
QImage CrownedContenderFigure();  // Image6, 66 x 61
QImage AboutKingPicture();        // 152 x 76
QImage AboutFigurePicture();      // 90 x 90, its bottom-left colour is see-through
QImage IconPicture();             // 32 x 32 with alpha
QImage RecordsPicture();          // 284 x 170

}  // namespace art
