// The ball people of the score panel and the about box, and the application icon.
#include "figures_art.h"

#include "view/art_layout.h"

namespace art {

namespace {

const BallTones& Red() { return BallColours()[5]; }
const BallTones& Magenta() { return BallColours()[0]; }

void DrawEye(Canvas& canvas, int x, int y, int w, int h, int look, bool sad) {
  canvas.FillEllipse(x, y, w, h, kWhite);
  const int px = x + w / 2 - 1 + (look > 0 ? 1 : look < 0 ? -1 : 0);
  const int py = y + h / 2 - (sad ? 0 : 1) + (sad ? 1 : 0);
  canvas.FillRect(px, py, px + 1, py + 1, kBlack);
  if (sad) {
    // Heavy lids drooping toward the outer corners.
    canvas.FillRect(x, y, x + w - 1, y + h / 2 - 2, kDarkRed);
    canvas.HLine(x, x + w - 1, y + h / 2 - 1, kBlack);
  }
}

void DrawSword(Canvas& canvas, int hiltX, int hiltY, int tipX, int tipY) {
  // Blade: light grey with a white edge; a steel guard, a brown grip and a tan pommel (no gold:
  // gold is the crown's).
  canvas.ThickLine(hiltX, hiltY, tipX, tipY, 1, kLightGrey);
  canvas.Line(hiltX, hiltY - 1, tipX, tipY - 1, kWhite);
  const int dx = tipX - hiltX, dy = tipY - hiltY;
  // The guard stands across the blade.
  canvas.ThickLine(hiltX - dy / 6, hiltY + dx / 6, hiltX + dy / 6, hiltY - dx / 6, 1, kDarkGrey);
  canvas.ThickLine(hiltX, hiltY, hiltX - dx / 7, hiltY - dy / 7, 1, kBrown);
  canvas.FillRect(hiltX - dx / 6 - 1, hiltY - dy / 6 - 1, hiltX - dx / 6, hiltY - dy / 6, kTan);
}

void DrawSceptre(Canvas& canvas, int x, int topY, int bottomY) {
  canvas.FillRect(x, topY + 5, x + 1, bottomY, kOrange);
  canvas.VLine(x, topY + 5, bottomY, kYellow);
  canvas.FillEllipse(x - 3, topY, 8, 7, kOrange);
  canvas.FillRect(x - 1, topY + 1, x, topY + 2, kPaleYellow);
  canvas.Put(x + 2, topY + 5, kBrown);
  canvas.FillRect(x - 1, bottomY - 8, x + 2, bottomY - 7, kYellow);
}

}  // namespace

void DrawLimb(Canvas& canvas, int x1, int y1, int x2, int y2, QRgb colour) {
  canvas.ThickLine(x1, y1, x2, y2, 1, colour);
}

void DrawGlove(Canvas& canvas, int x, int y) {
  canvas.FillEllipse(x - 2, y - 2, 5, 5, kWhite);
  canvas.Put(x + 1, y + 1, kLightGrey);
  canvas.Put(x + 2, y, kLightGrey);
}

void DrawCrown(Canvas& canvas, int x1, int x2, int bottomY, int height) {
  const int band = std::max(3, height / 3);
  const int top = bottomY - height + 2;
  const int w = x2 - x1;
  const int valley = bottomY - band - std::max(1, (height - band) / 3);
  // Five points on a zigzag above the band, the middle one highest, each with a pearl.
  std::vector<QPoint> outline = {{x1, bottomY}};
  for (int k = 0; k < 5; ++k) {
    const int px = x1 + w * k / 4;
    const int peak = top + (k == 2 ? 0 : (k == 0 || k == 4) ? 3 : 1);
    outline.push_back({px, peak});
    if (k < 4) outline.push_back({x1 + w * (2 * k + 1) / 8, valley});
  }
  outline.push_back({x2, bottomY});
  canvas.FillPolygon(outline, kOrange);
  for (int k = 0; k < 5; ++k) {
    const int px = x1 + w * k / 4;
    const int peak = top + (k == 2 ? 0 : (k == 0 || k == 4) ? 3 : 1);
    canvas.FillRect(px - 1, peak - 2, px, peak - 1, kPaleYellow);
    canvas.Line(px, peak, px - (k == 0 ? 0 : 2), peak + 4, kYellow);
  }
  canvas.HLine(x1, x2, bottomY - band, kYellow);
  canvas.HLine(x1 + 1, x2, bottomY, kBrown);
  // Jewels on the band.
  const int jewelY = bottomY - band / 2;
  canvas.FillRect(x1 + w / 2 - 1, jewelY - 1, x1 + w / 2, jewelY, kBrightRed);
  canvas.FillRect(x1 + w / 4 - 1, jewelY - 1, x1 + w / 4, jewelY, kSkyBlue);
  canvas.FillRect(x1 + 3 * w / 4 - 1, jewelY - 1, x1 + 3 * w / 4, jewelY, kGreen);
}

void DrawBallPerson(Canvas& canvas, const BallPerson& p) {
  const int cx = p.x + p.w / 2;
  const int hipY = p.y + p.h - 4;
  const int spread = std::max(3, p.w / 5);
  // Legs and shoes first, so the body covers their tops.
  DrawLimb(canvas, cx - spread, hipY, cx - spread - 1, p.groundY - 3, p.tones.dark);
  DrawLimb(canvas, cx + spread, hipY, cx + spread + 1, p.groundY - 3, p.tones.dark);
  canvas.FillEllipse(cx - spread - 6, p.groundY - 4, 9, 5, kBrown);
  canvas.FillEllipse(cx + spread - 2, p.groundY - 4, 9, 5, kBrown);
  canvas.HLine(cx - spread - 4, cx - spread - 1, p.groundY - 4, kTan);
  canvas.HLine(cx + spread, cx + spread + 3, p.groundY - 4, kTan);
  DrawBall(canvas, p.x, p.y, p.w, p.h, p.tones);

  // Face.
  const int eyeW = p.w >= 28 ? 5 : 4, eyeH = p.w >= 28 ? 6 : 5;
  const int eyeY = p.y + p.h * 3 / 10;
  const int faceX = cx + p.look;
  DrawEye(canvas, faceX - eyeW - 1, eyeY, eyeW, eyeH, p.look, p.sad);
  DrawEye(canvas, faceX + 1, eyeY, eyeW, eyeH, p.look, p.sad);
  const int mouthY = eyeY + eyeH + p.h / 7;
  if (p.puffed) {
    canvas.FillEllipse(faceX - 2, mouthY - 1, 4, 4, kBlack);
    canvas.FillEllipse(faceX - eyeW - 4, mouthY - 3, 4, 3, p.tones.light);
    canvas.FillEllipse(faceX + eyeW + 1, mouthY - 3, 4, 3, p.tones.light);
  } else if (p.sad) {
    canvas.HLine(faceX - 3, faceX + 2, mouthY, kBlack);
    canvas.Put(faceX - 4, mouthY + 1, kBlack);
    canvas.Put(faceX + 3, mouthY + 1, kBlack);
    canvas.FillRect(faceX - eyeW - 1, eyeY + eyeH + 1, faceX - eyeW - 1, eyeY + eyeH + 2, kBrightCyan);
  } else {
    canvas.HLine(faceX - 3, faceX + 2, mouthY + 1, kBlack);
    canvas.Put(faceX - 4, mouthY, kBlack);
    canvas.Put(faceX + 3, mouthY, kBlack);
  }
}

QImage KingFigure() {
  Canvas c(view::art::kKingWidth, view::art::kKingHeight, kBlack);
  // He stands on the left pillar, whose middle is 30 pixels into this picture.
  const BallPerson king{12, 22, 36, 32, 67, Red(), 1};
  // Red cape behind the body.
  // A royal blue cape behind the body, hemmed with ermine.
  c.FillPolygon({{19, 28}, {41, 28}, {50, 62}, {10, 62}}, kBlue);
  c.Dither(10, 44, 50, 62, kBlue, kLightBlue,
           [&](int x, int y) { return c.At(x, y) == kBlue && x < 17 + (y - 44) / 4; });
  c.FillRect(10, 59, 50, 62, kWhite);
  for (int x = 12; x < 50; x += 5) c.FillRect(x, 60, x, 61, kBlack);
  DrawBallPerson(c, king);
  DrawLimb(c, 14, 40, 6, 46, Red().dark);
  DrawGlove(c, 6, 46);
  DrawSceptre(c, 55, 6, 58);
  DrawLimb(c, 45, 40, 53, 38, Red().dark);
  DrawGlove(c, 54, 38);
  DrawCrown(c, 19, 41, 25, 15);
  return c.Image();
}

QImage ContenderFigure() {
  Canvas c(view::art::kContenderWidth, view::art::kContenderHeight, kBlack);
  // On the right pillar (middle 41 pixels in), sword raised toward the king.
  const BallPerson contender{26, 13, 30, 28, 56, Magenta(), -1};
  DrawBallPerson(c, contender);
  DrawLimb(c, 29, 30, 20, 32, Magenta().dark);
  DrawSword(c, 19, 31, 5, 4);
  DrawGlove(c, 19, 32);
  DrawLimb(c, 53, 30, 60, 36, Magenta().dark);
  DrawGlove(c, 61, 37);
  c.FillRect(0, 0, 1, c.Height() - 1, kBlack);
  return c.Image();
}

QImage CrownedContenderFigure() {
  Canvas c(view::art::kCrownedWidth, view::art::kCrownedHeight, kBlack);
  const BallPerson contender{24, 17, 30, 28, 60, Magenta(), -1};
  DrawBallPerson(c, contender);
  DrawLimb(c, 27, 33, 16, 28, Magenta().dark);
  DrawSword(c, 14, 26, 8, 1);
  DrawGlove(c, 15, 27);
  DrawLimb(c, 51, 33, 59, 38, Magenta().dark);
  DrawGlove(c, 59, 39);
  DrawCrown(c, 29, 49, 20, 13);
  return c.Image();
}

QImage DethronedKingFigure() {
  Canvas c(view::art::kDethronedWidth, view::art::kDethronedHeight, kBlack);
  // Slumped on the ground, legs splayed toward us with the soles showing, one hand propped on
  // the ground, no crown. He sits in the middle of the pillar, 28 pixels into this picture.
  c.ThickLine(20, 44, 14, 48, 1, Red().dark);
  c.ThickLine(36, 44, 42, 48, 1, Red().dark);
  c.FillEllipse(8, 45, 9, 7, kBrown);
  c.FillEllipse(39, 45, 9, 7, kBrown);
  c.FillEllipse(10, 47, 5, 3, kTan);
  c.FillEllipse(41, 47, 5, 3, kTan);
  DrawBall(c, 10, 22, 36, 27, Red());
  // Eyes cast down under worried brows that rise toward the middle.
  c.FillEllipse(21, 30, 6, 5, kWhite);
  c.FillEllipse(29, 30, 6, 5, kWhite);
  c.FillRect(23, 33, 24, 34, kBlack);
  c.FillRect(31, 33, 32, 34, kBlack);
  c.HLine(21, 26, 30, kDarkRed);
  c.HLine(29, 34, 30, kDarkRed);
  c.Line(20, 28, 25, 26, kBlack);
  c.Line(30, 26, 35, 28, kBlack);
  c.HLine(24, 31, 42, kBlack);
  c.Put(23, 43, kBlack);
  c.Put(32, 43, kBlack);
  c.FillRect(22, 36, 22, 38, kBrightCyan);
  DrawLimb(c, 11, 37, 5, 43, Red().dark);
  DrawGlove(c, 4, 44);
  DrawLimb(c, 45, 38, 51, 44, Red().dark);
  DrawGlove(c, 52, 45);
  // Stars circling over the bare head where the crown sat.
  for (const QPoint star : {QPoint{16, 14}, QPoint{28, 9}, QPoint{40, 15}}) {
    c.HLine(star.x() - 2, star.x() + 2, star.y(), kYellow);
    c.VLine(star.x(), star.y() - 2, star.y() + 2, kYellow);
    c.Put(star.x(), star.y(), kWhite);
  }
  return c.Image();
}

QImage AboutKingPicture() {
  Canvas c(view::art::kAboutKingWidth, view::art::kAboutKingHeight, kBlack);
  // Ermine cape: white with black tails, lined with red, spread behind the king.
  c.FillPolygon({{58, 26}, {94, 26}, {124, 75}, {28, 75}}, kRed);
  c.FillPolygon({{56, 30}, {96, 30}, {120, 75}, {32, 75}}, kWhite);
  for (int y = 36; y < 76; y += 6)
    for (int x = 30 + (y / 6 % 2) * 4; x < 124; x += 8)
      if (c.At(x, y) == kWhite) {
        c.Put(x, y, kBlack);
        c.Put(x, y + 1, kBlack);
      }
  c.FillEllipse(52, 22, 48, 12, kWhite);  // ermine collar
  for (int x = 56; x < 98; x += 6) c.Put(x, 27, kBlack);
  DrawBall(c, 56, 28, 40, 36, Red());
  DrawEye(c, 69, 37, 6, 7, 0, false);
  DrawEye(c, 77, 37, 6, 7, 0, false);
  c.HLine(71, 81, 52, kBlack);
  c.Put(70, 51, kBlack);
  c.Put(82, 51, kBlack);
  DrawCrown(c, 62, 90, 30, 24);
  DrawSceptre(c, 112, 10, 60);
  DrawGlove(c, 112, 44);
  DrawGlove(c, 40, 52);
  c.FillEllipse(34, 42, 11, 10, kOrange);  // the orb
  c.FillRect(38, 38, 39, 42, kYellow);
  c.HLine(36, 41, 39, kYellow);
  return c.Image();
}

QImage AboutFigurePicture() {
  Canvas c(view::art::kAboutFigureWidth, view::art::kAboutFigureHeight, kLightGreen);
  // Bat wings spread behind a dark ball with glowing eyes: bones from the shoulder to every
  // point of the scalloped edge, the skin between them dithered dark grey and dark magenta.
  for (int side = 0; side < 2; ++side) {
    const int s = side == 0 ? -1 : 1;
    auto at = [&](int dx, int y) { return QPoint(45 + s * dx, y); };
    const QPoint shoulder = at(10, 42);
    const std::vector<QPoint> edge = {at(40, 6),  at(43, 30), at(34, 36), at(37, 50),
                                      at(26, 46), at(24, 60), at(12, 54)};
    std::vector<QPoint> wing = {shoulder};
    wing.insert(wing.end(), edge.begin(), edge.end());
    c.FillPolygon(wing, kDarkGrey);
    c.Dither(0, 0, 89, 89, kDarkGrey, kDarkMagenta,
             [&](int x, int y) { return c.At(x, y) == kDarkGrey && (x - shoulder.x()) * s > 14 && y > 20; });
    for (size_t k = 0; k < edge.size(); k += 2) c.Line(shoulder.x(), shoulder.y(), edge[k].x(), edge[k].y(), kBlack);
    c.Line(shoulder.x(), shoulder.y() - 1, edge[0].x(), edge[0].y(), kLightGrey);
    c.FillRect(edge[0].x() - 1, edge[0].y() - 1, edge[0].x(), edge[0].y(), kLightGrey);
  }
  // Two small horns.
  c.FillPolygon({{35, 40}, {33, 29}, {40, 37}}, kDarkGrey);
  c.FillPolygon({{55, 40}, {57, 29}, {50, 37}}, kDarkGrey);
  DrawLimb(c, 38, 66, 36, 84, kDarkBlue);
  DrawLimb(c, 52, 66, 54, 84, kDarkBlue);
  c.FillEllipse(30, 82, 9, 5, kBlack);
  c.FillEllipse(51, 82, 9, 5, kBlack);
  DrawBall(c, 29, 36, 32, 32, BallTones{kDarkBlue, kDarkMagenta, kDarkGrey});
  c.FillRect(38, 46, 41, 47, kBrightRed);
  c.FillRect(48, 46, 51, 47, kBrightRed);
  c.HLine(40, 49, 57, kBlack);
  return c.Image();
}

QImage IconPicture() {
  Canvas c(view::art::kIconSize, view::art::kIconSize, kTransparent, QImage::Format_ARGB32);
  DrawBall(c, 3, 11, 26, 20, Red());
  DrawCrown(c, 8, 23, 13, 11);
  return c.Image();
}

}  // namespace art
