// Loading the sprite strips and drawing their images with each set's transparency rule.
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

// Loads a set the first time it is asked for.
template <typename Set, typename Load>
const Set& Loaded(std::optional<Set>& set, Load load) {
  if (!set) set = load();
  return *set;
}

// A strip stored as it is drawn, cut into `count` images of `width` x `height` on first use.
const std::vector<QImage>& LoadedStrip(std::optional<std::vector<QImage>>& set, const char* resource,
                                       QImage::Format format, int count, int width, int height) {
  return Loaded(set, [&] { return SplitStrip(LoadPicture(resource, format), count, width, height); });
}

// A strip stored with a colour table, cut into `count` packed frames on first use; none when the
// strip is missing, of another size or stored without a table.
const std::vector<PackedFrame>& LoadedPackedStrip(std::optional<std::vector<PackedFrame>>& set, const char* resource,
                                                  int count, int width, int height) {
  return Loaded(set, [&] {
    std::vector<PackedFrame> frames;
    const QImage strip = StoredPicture(resource);
    if (strip.format() != QImage::Format_Indexed8 || strip.width() != count * width || strip.height() != height) {
      return frames;
    }
    frames.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) frames.push_back(PackedFrame::FromIndexed(strip.copy(i * width, 0, width, height)));
    return frames;
  });
}

const PackedFrame& At(const std::vector<PackedFrame>& frames, int i) {
  static const PackedFrame none;
  if (i < 0 || i >= static_cast<int>(frames.size())) return none;
  return frames[static_cast<size_t>(i)];
}

}  // namespace

SpriteSets::SpriteSets() = default;

const SpriteSets& SpriteSets::Instance() {
  static const SpriteSets sets;
  return sets;
}

const std::vector<QImage>& SpriteSets::Set(engine::SpriteSet set, bool withSymbols) const {
  using namespace art;
  const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
  switch (set) {
    case engine::SpriteSet::ImageList1:
      return LoadedStrip(imageList1_, ":/imagelist1.png", premultiplied, kImageList1Count, kSpriteWidth, kSpriteHeight);
    case engine::SpriteSet::ImageList2:
      // Stored with alpha: its symbols are partly white, which the plain set's mask would drop.
      if (withSymbols)
        return LoadedStrip(imageList2Symbols_, ":/imagelist2_symbols.png", premultiplied, kImageList2Count,
                           kSpriteWidth, kSpriteHeight);
      return Loaded(imageList2_, [] {
        return SplitStrip(WhiteMadeTransparent(LoadPicture(":/imagelist2.png", QImage::Format_RGB32)), kImageList2Count,
                          kSpriteWidth, kSpriteHeight);
      });
    case engine::SpriteSet::ImageList3:
      if (withSymbols)
        return LoadedStrip(imageList3Symbols_, ":/imagelist3_symbols.png", premultiplied, kImageList3Count,
                           kSpriteWidth, kSpriteHeight);
      return LoadedStrip(imageList3_, ":/imagelist3.png", premultiplied, kImageList3Count, kSpriteWidth, kSpriteHeight);
  }
  static const std::vector<QImage> none;
  return none;
}

const QImage& SpriteSets::Image(engine::SpriteSet set, int index, bool withSymbols) const {
  return At(Set(set, withSymbols), index);
}

int SpriteSets::Count(engine::SpriteSet set, bool withSymbols) const {
  return static_cast<int>(Set(set, withSymbols).size());
}

QRect SpriteSets::DrawSprite(QImage& picture, engine::SpriteSet set, int index, int x, int y, bool withSymbols) const {
  const QImage& sprite = Image(set, index, withSymbols);
  if (sprite.isNull() || picture.isNull()) return {};
  // Every sprite pixel is either fully opaque or fully transparent, so "source over" at an
  // integer position copies the opaque pixels exactly and leaves the others untouched.
  QPainter painter(&picture);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(x, y, sprite);
  return QRect(QPoint(x, y), sprite.size()) & picture.rect();
}

const PackedFrame& SpriteSets::PackedIntroLeftFrame(int i) const {
  using namespace art;
  return At(LoadedPackedStrip(packedLeft_, ":/imagelist4.png", kIntroFrameCount, kIntroLeftWidth, kIntroFrameHeight),
            i);
}

const PackedFrame& SpriteSets::PackedIntroRightFrame(int i) const {
  using namespace art;
  return At(LoadedPackedStrip(packedRight_, ":/imagelist5.png", kIntroFrameCount, kIntroRightWidth, kIntroFrameHeight),
            i);
}

const QImage& SpriteSets::PillarRow(int i) const {
  using namespace art;
  return At(LoadedStrip(pillarRows_, ":/imagelist6.png", QImage::Format_RGB32, kPillarRowCount, kPillarRowWidth, 1), i);
}

}  // namespace view
