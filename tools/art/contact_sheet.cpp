// A review sheet: every picture and sprite enlarged four times, each with its name.
#include "contact_sheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace art {

namespace {
constexpr int kZoom = 4;
constexpr int kSheetWidth = 2800;
constexpr int kMargin = 16;
constexpr int kLabelHeight = 22;
const QColor kNeutral(0x80, 0x80, 0x88);
}  // namespace

QImage ContactSheet(const std::vector<SheetEntry>& entries) {
  // Lay the entries out in rows, left to right.
  struct Placed {
    int x, y;
  };
  // Positions are worked out before anything is painted, because the sheet's height depends on the
  // last row.
  std::vector<Placed> places;
  int x = kMargin, y = kMargin, rowHeight = 0;
  for (const SheetEntry& entry : entries) {
    const int w = entry.image.width() * kZoom, h = entry.image.height() * kZoom + kLabelHeight;
    // The second condition keeps an entry too wide for the sheet at the start of its row instead
    // of wrapping again.
    if (x + w > kSheetWidth - kMargin && x > kMargin) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    places.push_back({x, y});
    // Narrow pictures still reserve 160 pixels for their label: a 35-pixel cell is 140 wide when
    // enlarged, yet the next entry starts 176 further on.
    x += std::max(w, 160) + kMargin;
    rowHeight = std::max(rowHeight, h);
  }
  QImage sheet(kSheetWidth, y + rowHeight + kMargin, QImage::Format_RGB32);
  sheet.fill(kNeutral);
  QPainter painter(&sheet);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(16);
  painter.setFont(font);
  for (size_t i = 0; i < entries.size(); ++i) {
    const SheetEntry& entry = entries[i];
    painter.setPen(Qt::black);
    // drawText takes the baseline, hence the offset into the label strip.
    painter.drawText(places[i].x, places[i].y + 16, entry.label);
    // Fast transformation repeats pixels without smoothing, so each becomes a sharp 4 x 4 block.
    const QImage big = entry.image.scaled(entry.image.size() * kZoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.drawImage(places[i].x, places[i].y + kLabelHeight, big);
  }
  return sheet;
}

}  // namespace art
