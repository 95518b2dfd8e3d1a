// Loading the six sprite strips and drawing their images with each set's transparency rule.
#include "view/sprite_sets.h"

#include <QPainter>

#include "view/art_layout.h"
#include "view/pictures.h"

namespace view {

namespace {

const QImage& NullImage() {
  static const QImage null;
  return null;
}

// Cuts a horizontal strip into `count` images of `width` pixels; a strip of the wrong size
// gives no images at all rather than wrong ones.
std::vector<QImage> SplitStrip(const QImage& strip, int count, int width, int height) {
  std::vector<QImage> images;
  if (strip.width() != count * width || strip.height() != height) return images;
  images.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) images.push_back(strip.copy(i * width, 0, width, height));
  return images;
}

// ImageList2 is stored opaque; its mask is exactly the pure white pixels.
QImage WhiteMadeTransparent(const QImage& strip) {
  QImage masked = strip.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < masked.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < masked.width(); ++x) {
      if ((line[x] & 0x00ffffffu) == 0x00ffffffu) line[x] = 0;
    }
  }
  return masked.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage& At(const std::vector<QImage>& images, int i) {
  if (i < 0 || i >= static_cast<int>(images.size())) return NullImage();
  return images[static_cast<size_t>(i)];
}

}  // namespace

SpriteSets::SpriteSets() {
  using namespace art;
  const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
  imageList1_ = SplitStrip(LoadPicture(":/imagelist1.png", premultiplied), kImageList1Count,
                           kSpriteWidth, kSpriteHeight);
  imageList2_ = SplitStrip(WhiteMadeTransparent(LoadPicture(":/imagelist2.png", QImage::Format_RGB32)),
                           kImageList2Count, kSpriteWidth, kSpriteHeight);
  imageList3_ = SplitStrip(LoadPicture(":/imagelist3.png", premultiplied), kImageList3Count,
                           kSpriteWidth, kSpriteHeight);
  introLeft_ = SplitStrip(LoadPicture(":/imagelist4.png", QImage::Format_RGB32), kIntroFrameCount,
                          kIntroLeftWidth, kIntroFrameHeight);
  introRight_ = SplitStrip(LoadPicture(":/imagelist5.png", QImage::Format_RGB32), kIntroFrameCount,
                           kIntroRightWidth, kIntroFrameHeight);
  pillarRows_ = SplitStrip(LoadPicture(":/imagelist6.png", QImage::Format_RGB32), kPillarRowCount,
                           kPillarRowWidth, 1);
}

const SpriteSets& SpriteSets::Instance() {
  static const SpriteSets sets;
  return sets;
}

const QImage& SpriteSets::Image(engine::SpriteSet set, int index) const {
  switch (set) {
    case engine::SpriteSet::ImageList1: return At(imageList1_, index);
    case engine::SpriteSet::ImageList2: return At(imageList2_, index);
    case engine::SpriteSet::ImageList3: return At(imageList3_, index);
  }
  return NullImage();
}

int SpriteSets::Count(engine::SpriteSet set) const {
  switch (set) {
    case engine::SpriteSet::ImageList1: return static_cast<int>(imageList1_.size());
    case engine::SpriteSet::ImageList2: return static_cast<int>(imageList2_.size());
    case engine::SpriteSet::ImageList3: return static_cast<int>(imageList3_.size());
  }
  return 0;
}

void SpriteSets::DrawSprite(QImage& picture, engine::SpriteSet set, int index, int x, int y) const {
  const QImage& sprite = Image(set, index);
  if (sprite.isNull() || picture.isNull()) return;
  // Every sprite pixel is either fully opaque or fully transparent, so "source over" at an
  // integer position copies the opaque pixels exactly and leaves the others untouched.
  QPainter painter(&picture);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(x, y, sprite);
}

const QImage& SpriteSets::IntroLeftFrame(int i) const { return At(introLeft_, i); }
const QImage& SpriteSets::IntroRightFrame(int i) const { return At(introRight_, i); }
const QImage& SpriteSets::PillarRow(int i) const { return At(pillarRows_, i); }

}  // namespace view
