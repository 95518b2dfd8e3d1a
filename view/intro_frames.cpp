// Drawing the trumpeters: each frame replaces its whole region, pixel for pixel.
#include "view/intro_frames.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "view/art_layout.h"
#include "view/sprite_sets.h"

namespace view {
namespace {

// The picture's index of every colour of the frame's table, the picture's table growing by the
// colours it lacks; nothing when a colour is not opaque or the table would outgrow 256 entries.
std::optional<std::array<uchar, 256>> IndicesInPicture(QImage& picture, const QList<QRgb>& colours) {
  QList<QRgb> table = picture.colorTable();
  std::array<uchar, 256> indices{};
  for (qsizetype i = 0; i < colours.size() && i < 256; ++i) {
    const QRgb colour = colours[i];
    if (qAlpha(colour) != 255) return std::nullopt;
    qsizetype at = table.indexOf(colour);
    if (at < 0) {
      if (table.size() >= 256) return std::nullopt;
      table.append(colour);
      at = table.size() - 1;
    }
    indices[static_cast<std::size_t>(i)] = static_cast<uchar>(at);
  }
  if (table.size() != picture.colorCount()) picture.setColorTable(table);
  return indices;
}

// Copies a packed frame into a picture with a colour table, run by run through the table; false,
// with nothing drawn, when the frame is missing or its colours cannot be shared.
bool CopyPacked(QImage& picture, const PackedFrame& frame, int left, int top) {
  if (frame.IsNull()) return false;
  const std::optional<std::array<uchar, 256>> indices = IndicesInPicture(picture, frame.Colours());
  if (!indices) return false;
  const QRect area = QRect(left, top, frame.Width(), frame.Height()) & picture.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    uchar* line = picture.scanLine(y);
    int x = left;
    frame.ForEachRun(y - top, [&](PackedFrame::Run run) {
      const int from = std::max(x, area.left());
      const int to = std::min(x + run.length, area.right() + 1);
      if (from < to) std::memset(line + from, (*indices)[run.index], static_cast<std::size_t>(to - from));
      x += run.length;
    });
  }
  return true;
}

}  // namespace

void DrawIntroFrames(QImage& picture, int frame) {
  const SpriteSets& sprites = SpriteSets::Instance();
  // A title picture held with a colour table takes the packed frames as they are when their
  // colours fit in it; otherwise it turns into 32-bit pixels for good, drawn on as below.
  if (picture.format() == QImage::Format_Indexed8) {
    if (frame < 0 || frame >= kIntroFrameCount) return;
    if (CopyPacked(picture, sprites.PackedIntroLeftFrame(frame), art::kIntroLeftX, art::kIntroLeftY) &&
        CopyPacked(picture, sprites.PackedIntroRightFrame(frame), art::kIntroRightX, art::kIntroRightY)) {
      return;
    }
    picture.convertTo(QImage::Format_RGB32);
  }
  const QImage& left = sprites.IntroLeftFrame(frame);
  const QImage& right = sprites.IntroRightFrame(frame);
  QPainter painter(&picture);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (!left.isNull()) painter.drawImage(art::kIntroLeftX, art::kIntroLeftY, left);
  if (!right.isNull()) painter.drawImage(art::kIntroRightX, art::kIntroRightY, right);
}

}  // namespace view
