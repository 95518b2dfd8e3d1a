// Drawing the trumpeters: each frame replaces its whole region, pixel for pixel.
#include "view/intro_frames.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "view/art_layout.h"
#include "view/sprite_sets.h"

namespace view {
namespace {

// The index in `table` of every colour of a frame's table, `table` growing by the colours it
// lacks; nothing when a colour is not opaque or the table would outgrow 256 entries.
std::optional<std::array<uchar, 256>> IndicesInTable(QList<QRgb>& table, const QList<QRgb>& colours) {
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
  return indices;
}

// Copies a packed frame into a picture with a colour table, run by run through `indices`, the
// picture's index of every colour of the frame's table.
void CopyPacked(QImage& picture, const PackedFrame& frame, const std::array<uchar, 256>& indices, int left, int top) {
  const QRect area = QRect(left, top, frame.Width(), frame.Height()) & picture.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    uchar* line = picture.scanLine(y);
    int x = left;
    frame.ForEachRun(y - top, [&](PackedFrame::Run run) {
      const int from = std::max(x, area.left());
      const int to = std::min(x + run.length, area.right() + 1);
      if (from < to) std::memset(line + from, indices[run.index], static_cast<std::size_t>(to - from));
      x += run.length;
    });
  }
}

}  // namespace

void DrawIntroFrames(QImage& picture, int frame) {
  if (picture.format() != QImage::Format_Indexed8 || frame < 0 || frame >= art::kIntroFrameCount) return;
  const SpriteSets& sprites = SpriteSets::Instance();
  const PackedFrame& left = sprites.PackedIntroLeftFrame(frame);
  const PackedFrame& right = sprites.PackedIntroRightFrame(frame);
  if (left.IsNull() || right.IsNull()) return;
  // Both frames' colours find their places in the table before either is drawn, so a picture
  // whose table cannot take them is left whole rather than half drawn.
  QList<QRgb> table = picture.colorTable();
  const std::optional<std::array<uchar, 256>> leftIndices = IndicesInTable(table, left.Colours());
  if (!leftIndices) return;
  const std::optional<std::array<uchar, 256>> rightIndices = IndicesInTable(table, right.Colours());
  if (!rightIndices) return;
  if (table.size() != picture.colorCount()) picture.setColorTable(table);
  CopyPacked(picture, left, *leftIndices, art::kIntroLeftX, art::kIntroLeftY);
  CopyPacked(picture, right, *rightIndices, art::kIntroRightX, art::kIntroRightY);
}

}  // namespace view
