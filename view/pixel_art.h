// Showing the game's pixel art at another size: whole pixels first, smoothing only the rest.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace view {

namespace pixel_art_detail {

// The whole factor that enlarges `length` pixels to `to` or just beyond.
inline int EnlargingFactor(int length, int to) { return (to + length - 1) / length; }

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

// Writes the output pixels of `area` of `to`: the picture enlarged by whole factors and then
// shrunk by averaging the exact area each output pixel covers, in one pass. An output pixel that
// lies wholly inside one enlarged pixel keeps that pixel's colour unchanged. `from` holds the
// picture's pixels (ARGB32 premultiplied) from its pixel `origin` on, at least those `area` covers.
inline void AverageArea(const QImage& from, const QPoint& origin, const AxisShares& columns, const AxisShares& rows,
                        QImage& to, const QRect& area) {
  const long long total = columns.total * rows.total;
  const auto mean = [total](long long value) { return static_cast<int>((value + total / 2) / total); };
  const auto line = [&](std::size_t share) {
    return reinterpret_cast<const QRgb*>(from.constScanLine(rows.shares[share].from - origin.y())) - origin.x();
  };
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(to.scanLine(y));
    const std::size_t rowFirst = rows.first[static_cast<std::size_t>(y)];
    const std::size_t rowEnd = rows.first[static_cast<std::size_t>(y) + 1];
    for (int x = area.left(); x <= area.right(); ++x) {
      const std::size_t columnFirst = columns.first[static_cast<std::size_t>(x)];
      const std::size_t columnEnd = columns.first[static_cast<std::size_t>(x) + 1];
      if (rowEnd - rowFirst == 1 && columnEnd - columnFirst == 1) {
        // Wholly inside one pixel of the picture: its colour, unchanged.
        out[x] = line(rowFirst)[columns.shares[columnFirst].from];
        continue;
      }
      std::array<long long, 4> sum{};
      for (std::size_t r = rowFirst; r < rowEnd; ++r) {
        const QRgb* in = line(r);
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
}

// The whole picture enlarged by whole factors and averaged down to `target` (see AverageArea).
inline QImage EnlargeAndAverage(const QImage& picture, int xFactor, int yFactor, const QSize& target) {
  const QImage from = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage to(target, QImage::Format_ARGB32_Premultiplied);
  AverageArea(from, QPoint(0, 0), AxisShares(from.width(), xFactor, target.width()),
              AxisShares(from.height(), yFactor, target.height()), to, to.rect());
  return to;
}

// The output pixels along one axis that show anything of the picture's pixels begin .. end - 1:
// every output pixel whose span of the picture overlaps them, partly covered ones included.
inline std::pair<int, int> OutputSpan(int begin, int end, int length, int to) {
  const long long first = static_cast<long long>(begin) * to / length;
  const long long last = (static_cast<long long>(end) * to + length - 1) / length;
  return {static_cast<int>(first), static_cast<int>(last)};
}

// The picture pixels along one axis that output pixels begin .. end - 1 are made from.
inline std::pair<int, int> SourceSpan(const AxisShares& shares, int begin, int end) {
  return {shares.shares[shares.first[static_cast<std::size_t>(begin)]].from,
          shares.shares[shares.first[static_cast<std::size_t>(end)] - 1].from + 1};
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
  const int xFactor = pixel_art_detail::EnlargingFactor(picture.width(), target.width());
  const int yFactor = pixel_art_detail::EnlargingFactor(picture.height(), target.height());
  if (target == QSize(picture.width() * xFactor, picture.height() * yFactor)) {
    return picture.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  return pixel_art_detail::EnlargeAndAverage(picture, xFactor, yFactor, target);
}

// The pixels of a picture of `picture` pixels shown over `shown` pixels that show anything of its
// pixels `part`, those partly covered by them included.
inline QRect ShowingPixels(const QRect& part, const QSize& picture, const QSize& shown) {
  using pixel_art_detail::OutputSpan;
  const auto [left, right] = OutputSpan(part.left(), part.right() + 1, picture.width(), shown.width());
  const auto [top, bottom] = OutputSpan(part.top(), part.bottom() + 1, picture.height(), shown.height());
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The part of a control of `control` logical pixels, showing a picture of `picture` pixels, to
// repaint after a change to the picture's pixels `part`: a pixel wider all round, as the screen's
// pixels may round either way under a fractional device ratio.
inline QRect ControlAreaShowing(const QRect& part, const QSize& picture, const QSize& control) {
  if (part.isEmpty()) return {};
  return ShowingPixels(part, picture, control).adjusted(-1, -1, 1, 1) & QRect(QPoint(0, 0), control);
}

// Scaling pictures of one size to one target size as ScalePixelArt does, a part at a time: after a
// change to some pixels of the picture, only the output pixels that show them are made again.
class PixelArtRescaler {
 public:
  PixelArtRescaler(const QSize& picture, const QSize& target)
      : picture_(picture),
        target_(target),
        xFactor_(pixel_art_detail::EnlargingFactor(picture.width(), target.width())),
        yFactor_(pixel_art_detail::EnlargingFactor(picture.height(), target.height())),
        replicates_(target == QSize(picture.width() * xFactor_, picture.height() * yFactor_)) {
    if (!replicates_) {
      columns_.emplace(picture.width(), xFactor_, target.width());
      rows_.emplace(picture.height(), yFactor_, target.height());
    }
  }

  bool Fits(const QSize& picture, const QSize& target) const { return picture == picture_ && target == target_; }

  // Makes again the pixels of `scaled`, ScalePixelArt(old picture, target), that show `changed`
  // (picture pixels), where `picture` differs from the old one; afterwards `scaled` is
  // ScalePixelArt(picture, target), pixel for pixel. False, with nothing done, for a picture or
  // scaled image that cannot be made a part at a time (a colour table, another format).
  bool Rescale(const QImage& picture, QImage& scaled, const QRect& changed) const {
    if (!Fits(picture.size(), scaled.size()) || picture_ == target_) return false;
    const QRect area = changed & picture.rect();
    if (area.isEmpty()) return true;
    const QRect output = ShowingPixels(area, picture_, target_);
    if (replicates_) return Replicate(picture, scaled, output);
    if (scaled.format() != QImage::Format_ARGB32_Premultiplied) return false;
    using pixel_art_detail::SourceSpan;
    const auto [sourceLeft, sourceRight] = SourceSpan(*columns_, output.left(), output.right() + 1);
    const auto [sourceTop, sourceBottom] = SourceSpan(*rows_, output.top(), output.bottom() + 1);
    const QRect source(QPoint(sourceLeft, sourceTop), QPoint(sourceRight - 1, sourceBottom - 1));
    // Only the pixels read are converted, as the whole picture is for a whole scaling.
    pixel_art_detail::AverageArea(picture.copy(source).convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                  source.topLeft(), *columns_, *rows_, scaled, output);
    return true;
  }

 private:
  // Whole multiples: every output pixel is a copy of the one picture pixel it lies in.
  bool Replicate(const QImage& picture, QImage& scaled, const QRect& output) const {
    if (picture.depth() != 32 || scaled.format() != picture.format()) return false;
    for (int y = output.top(); y <= output.bottom(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y / yFactor_));
      auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(y));
      for (int x = output.left(); x <= output.right(); ++x) out[x] = in[x / xFactor_];
    }
    return true;
  }

  QSize picture_;
  QSize target_;
  int xFactor_;
  int yFactor_;
  bool replicates_;
  std::optional<pixel_art_detail::AxisShares> columns_, rows_;
};

// Draws a picture over `area` (logical pixels) at the painter's device pixel ratio, so that it is
// scaled once, as pixel art, straight to the pixels of the screen. Told which part of the picture
// a drawing changed, it scales only that part again.
class PixelArtPainter {
 public:
  // The picture, whose cacheKey() was `before`, has since been drawn on within `area` (picture
  // pixels) alone. A drawing nobody told of in between leaves the next Draw to scale it whole.
  void Changed(const QImage& picture, qint64 before, const QRect& area) {
    if (!scaledKey_ || *scaledKey_ != before) return;
    if (changed_.size() >= kMostChanges) {
      scaledKey_.reset();
      return;
    }
    changed_.push_back(area);
    scaledKey_ = picture.cacheKey();
  }

  void Draw(QPainter& painter, const QRect& area, const QImage& picture) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize target = (QSizeF(area.size()) * ratio).toSize();
    if (target == picture.size()) {
      // Pixel for pixel; keeping no copy, so drawing on the picture never has to detach it.
      painter.drawImage(area, picture);
      scaled_ = QImage();
      changed_.clear();
      scaledKey_ = picture.cacheKey();
      return;
    }
    // The picture's cache key changes whenever it is drawn on, so an unchanged picture is not
    // scaled again on every repaint.
    if (picture.cacheKey() != scaledKey_ || target != scaled_.size() || !RescaleChanged(picture)) {
      scaled_ = ScalePixelArt(picture, target);
    }
    changed_.clear();
    scaledKey_ = picture.cacheKey();
    scaled_.setDevicePixelRatio(ratio);
    painter.drawImage(area.topLeft(), scaled_);
  }

 private:
  // Beyond this many small changes between two repaints one whole scaling is as quick.
  static constexpr std::size_t kMostChanges = 64;

  bool RescaleChanged(const QImage& picture) {
    if (changed_.empty()) return true;
    if (!rescaler_ || !rescaler_->Fits(picture.size(), scaled_.size()))
      rescaler_.emplace(picture.size(), scaled_.size());
    for (const QRect& area : changed_) {
      if (!rescaler_->Rescale(picture, scaled_, area)) return false;
    }
    return true;
  }

  // The picture that scaled_, with the parts in changed_ made again, shows (by its cache key); at
  // 1:1, where nothing is kept, the picture last drawn with the parts told since.
  std::optional<qint64> scaledKey_;
  QImage scaled_;
  std::vector<QRect> changed_;
  std::optional<PixelArtRescaler> rescaler_;
};

}  // namespace view
