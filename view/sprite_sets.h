// The game's sprite sets, loaded once from the resources, and drawing them with each set's transparency.
#pragma once

#include <QImage>
#include <QRect>
#include <optional>
#include <vector>

#include "engine/host.h"
#include "view/packed_frame.h"

namespace view {

// All six sprite sets of the main window. Construct it after QGuiApplication exists
// (or use Instance(), which builds the one shared copy on first use). Each set is loaded from the
// resources the first time it is used, so the window's first paint waits only for the ones it
// draws. Loading never throws: a missing resource leaves that set empty and its images null.
//
// Transparency when drawn on the board picture with DrawSprite:
//   ImageList1 replaces all 35 x 25 pixels;
//   ImageList2 leaves the pixels under its pure white ones (made transparent at load) unchanged;
//   ImageList3 changes only the pixels of the ball.
// With symbols, the balls of ImageList2 and ImageList3 carry their colour's symbol (the small
// growing ball none) and keep the same transparency; ImageList1 has no balls and stays as it is.
class SpriteSets {
 public:
  SpriteSets();

  // The one copy shared by the program, loaded at the first call.
  static const SpriteSets& Instance();

  // Image `index` of a board set (35 x 25, ARGB32 premultiplied; alpha 0 where transparent).
  // An index outside the set gives a null image.
  const QImage& Image(engine::SpriteSet set, int index, bool withSymbols = false) const;
  int Count(engine::SpriteSet set, bool withSymbols = false) const;

  // Draws image `index` of `set` with its top-left corner at (x, y); any position is allowed,
  // whatever falls outside the picture is cut off. A bad index draws nothing. Returns the part of
  // the picture it may have changed (empty when nothing was drawn).
  QRect DrawSprite(QImage& picture, engine::SpriteSet set, int index, int x, int y, bool withSymbols = false) const;

  // The pillar rows 0..3 of the score panel (ImageList6: 48 x 1, opaque).
  const QImage& PillarRow(int i) const;

  // Intro frames 0..9 (ImageList4: 169 x 135 for the left region, ImageList5: 176 x 135 for the
  // right one), opaque, packed in runs of one entry of their strip's colour table: a tenth of the
  // memory of the same frames at a byte a pixel, held while the intro runs at start-up. Null frames
  // when a strip is not stored with a colour table or a frame number is outside 0..9.
  const PackedFrame& PackedIntroLeftFrame(int i) const;
  const PackedFrame& PackedIntroRightFrame(int i) const;

 private:
  using Images = std::vector<QImage>;
  const Images& Set(engine::SpriteSet set, bool withSymbols) const;

  mutable std::optional<Images> imageList1_, imageList2_, imageList3_;
  mutable std::optional<Images> imageList2Symbols_, imageList3Symbols_;
  mutable std::optional<Images> pillarRows_;
  mutable std::optional<std::vector<PackedFrame>> packedLeft_, packedRight_;
};

}  // namespace view
