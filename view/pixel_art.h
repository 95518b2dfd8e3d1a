// Showing the game's pixel art at another size: whole pixels first, smoothing only the rest.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <algorithm>
#include <array>
#include <vector>

namespace view {

namespace pixel_art_detail {

// One pixel of the picture and how much of an output pixel it covers.
struct Share {
  int from;
  int weight;
};

// The shares along one axis: the picture's `length` pixels, each enlarged `factor` times, shrunk
// to `to` output pixels. Lengths are counted in units small enough that every overlap is a whole
// number: a picture pixel spans factor·to units, an output pixel length·factor units.
struct AxisShares {
  AxisShares(int length, int factor, int to) : first(static_cast<std::size_t>(to) + 1) {
    const long long pixel = static_cast<long long>(factor) * to;
    const long long output = static_cast<long long>(length) * factor;
    for (int i = 0; i < to; ++i) {
      first[static_cast<std::size_t>(i)] = shares.size();
      const long long begin = i * output;
      const long long end = begin + output;
      for (long long j = begin / pixel; j < length && j * pixel < end; ++j) {
        const long long overlap = std::min(end, (j + 1) * pixel) - std::max(begin, j * pixel);
        if (overlap > 0) shares.push_back({static_cast<int>(j), static_cast<int>(overlap)});
      }
    }
    first.back() = shares.size();
    total = output;
  }
  std::vector<Share> shares;
  std::vector<std::size_t> first;  // output pixel i uses shares[first[i]] .. shares[first[i + 1] - 1]
  long long total = 0;             // the weights of one output pixel add up to this
};

// The picture enlarged by whole factors and then shrunk to `target` by averaging the exact area
// each output pixel covers, in one pass: an output pixel that lies wholly inside one enlarged
// pixel keeps that pixel's colour unchanged.
inline QImage EnlargeAndAverage(const QImage& picture, int xFactor, int yFactor, const QSize& target) {
  const QImage from = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage to(target, QImage::Format_ARGB32_Premultiplied);
  const AxisShares columns(from.width(), xFactor, target.width());
  const AxisShares rows(from.height(), yFactor, target.height());
  const long long total = columns.total * rows.total;
  const auto mean = [total](long long value) { return static_cast<int>((value + total / 2) / total); };
  for (int y = 0; y < target.height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(to.scanLine(y));
    const std::size_t rowFirst = rows.first[static_cast<std::size_t>(y)];
    const std::size_t rowEnd = rows.first[static_cast<std::size_t>(y) + 1];
    for (int x = 0; x < target.width(); ++x) {
      const std::size_t columnFirst = columns.first[static_cast<std::size_t>(x)];
      const std::size_t columnEnd = columns.first[static_cast<std::size_t>(x) + 1];
      if (rowEnd - rowFirst == 1 && columnEnd - columnFirst == 1) {
        // Wholly inside one pixel of the picture: its colour, unchanged.
        out[x] = reinterpret_cast<const QRgb*>(from.constScanLine(rows.shares[rowFirst].from))[columns.shares[columnFirst].from];
        continue;
      }
      std::array<long long, 4> sum{};
      for (std::size_t r = rowFirst; r < rowEnd; ++r) {
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(rows.shares[r].from));
        for (std::size_t c = columnFirst; c < columnEnd; ++c) {
          const long long weight = static_cast<long long>(rows.shares[r].weight) * columns.shares[c].weight;
          const QRgb pixel = in[columns.shares[c].from];
          sum[0] += weight * qAlpha(pixel);
          sum[1] += weight * qRed(pixel);
          sum[2] += weight * qGreen(pixel);
          sum[3] += weight * qBlue(pixel);
        }
      }
      out[x] = qRgba(mean(sum[1]), mean(sum[2]), mean(sum[3]), mean(sum[0]));
    }
  }
  return to;
}

}  // namespace pixel_art_detail

// The picture at `target` device pixels. A whole multiple of its size (1:1 included) is plain
// pixel replication. Any other size is first enlarged by whole pixels to the next multiple at or
// above the target and then shrunk to it by area averaging: one-pixel lines and the checker
// dithering stay crisp, every pixel of the picture keeps at least one output pixel of its own
// exact colour, and only the last, fractional step blends neighbours. (Smoothing straight from
// 1:1 blurs every pixel into its neighbours; replication alone gives rows of uneven width.)
inline QImage ScalePixelArt(const QImage& picture, const QSize& target) {
  if (picture.isNull() || target.isEmpty() || picture.size() == target) return picture;
  const int xFactor = (target.width() + picture.width() - 1) / picture.width();
  const int yFactor = (target.height() + picture.height() - 1) / picture.height();
  if (target == QSize(picture.width() * xFactor, picture.height() * yFactor)) {
    return picture.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  return pixel_art_detail::EnlargeAndAverage(picture, xFactor, yFactor, target);
}

// Draws a picture over `area` (logical pixels) at the painter's device pixel ratio, so that it is
// scaled once, as pixel art, straight to the pixels of the screen.
class PixelArtPainter {
 public:
  void Draw(QPainter& painter, const QRect& area, const QImage& picture) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize target = (QSizeF(area.size()) * ratio).toSize();
    if (target == picture.size()) {
      // Pixel for pixel; keeping no copy, so drawing on the picture never has to detach it.
      painter.drawImage(area, picture);
      return;
    }
    // The picture's cache key changes whenever it is drawn on, so an unchanged picture is not
    // scaled again on every repaint.
    if (picture.cacheKey() != sourceKey_ || target != scaled_.size()) {
      scaled_ = ScalePixelArt(picture, target);
      sourceKey_ = picture.cacheKey();
    }
    scaled_.setDevicePixelRatio(ratio);
    painter.drawImage(area.topLeft(), scaled_);
  }

 private:
  qint64 sourceKey_ = 0;
  QImage scaled_;
};

}  // namespace view
