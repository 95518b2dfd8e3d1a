// Drawing the trumpeters: each frame replaces its whole region, pixel for pixel.
#include "app/intro_frames.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <array>
#include <optional>

#include "view/art_layout.h"
#include "view/sprite_sets.h"

namespace app {
namespace {

// The picture's index of every colour of the frame's table, the picture's table growing by the
// colours it lacks; nothing when a colour is not opaque or the table would outgrow 256 entries.
std::optional<std::array<uchar, 256>> IndicesInPicture(QImage& picture, const QImage& frame) {
  QList<QRgb> table = picture.colorTable();
  std::array<uchar, 256> indices{};
  for (int i = 0; i < frame.colorCount(); ++i) {
    const QRgb colour = frame.color(i);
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

// Copies a frame with a colour table into a picture with one, byte for byte through the table;
// false, with nothing drawn, when the colours cannot be shared.
bool CopyIndexed(QImage& picture, const QImage& frame, int left, int top) {
  if (frame.format() != QImage::Format_Indexed8) return false;
  const std::optional<std::array<uchar, 256>> indices = IndicesInPicture(picture, frame);
  if (!indices) return false;
  const QRect area = QRect(left, top, frame.width(), frame.height()) & picture.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const uchar* from = frame.constScanLine(y - top);
    uchar* to = picture.scanLine(y);
    for (int x = area.left(); x <= area.right(); ++x) to[x] = (*indices)[from[x - left]];
  }
  return true;
}

}  // namespace

void DrawIntroFrames(QImage& picture, int frame) {
  const view::SpriteSets& sprites = view::SpriteSets::Instance();
  const QImage& left = sprites.IntroLeftFrame(frame);
  const QImage& right = sprites.IntroRightFrame(frame);
  // A title picture held with its colour table takes frames that share its colours as they are;
  // any other frame turns it into 32-bit pixels for good, drawn on as below.
  if (picture.format() == QImage::Format_Indexed8) {
    const bool copied = (left.isNull() || CopyIndexed(picture, left, view::art::kIntroLeftX, view::art::kIntroLeftY)) &&
                        (right.isNull() || CopyIndexed(picture, right, view::art::kIntroRightX, view::art::kIntroRightY));
    if (copied) return;
    picture.convertTo(QImage::Format_RGB32);
  }
  QPainter painter(&picture);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (!left.isNull()) painter.drawImage(view::art::kIntroLeftX, view::art::kIntroLeftY, left);
  if (!right.isNull()) painter.drawImage(view::art::kIntroRightX, view::art::kIntroRightY, right);
}

}  // namespace app
