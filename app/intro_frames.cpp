// Drawing the trumpeters: each frame replaces its whole region, pixel for pixel.
#include "app/intro_frames.h"

#include <QImage>
#include <QPainter>

#include "view/art_layout.h"
#include "view/sprite_sets.h"

namespace app {

void DrawIntroFrames(QImage& picture, int frame) {
  const view::SpriteSets& sprites = view::SpriteSets::Instance();
  const QImage& left = sprites.IntroLeftFrame(frame);
  const QImage& right = sprites.IntroRightFrame(frame);
  QPainter painter(&picture);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (!left.isNull()) painter.drawImage(view::art::kIntroLeftX, view::art::kIntroLeftY, left);
  if (!right.isNull()) painter.drawImage(view::art::kIntroRightX, view::art::kIntroRightY, right);
}

}  // namespace app
