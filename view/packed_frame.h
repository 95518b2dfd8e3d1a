// A picture with a colour table kept as runs of one colour index per row: pixel art in a tenth of the bytes.
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>
#include <cstddef>
#include <vector>

namespace view {

class PackedFrame {
 public:
  struct Run {
    int length;
    uchar index;  // into Colours()
  };

  // Packs a Format_Indexed8 image; any other format gives an empty frame (IsNull()).
  static PackedFrame FromIndexed(const QImage& image);

  bool IsNull() const { return width_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const QList<QRgb>& Colours() const { return colours_; }

  // Calls visit(Run) for the runs of row `y`, left to right; their lengths add up to Width().
  template <typename Visit>
  void ForEachRun(int y, Visit visit) const {
    const std::size_t end = rowStart_[static_cast<std::size_t>(y) + 1];
    for (std::size_t i = rowStart_[static_cast<std::size_t>(y)]; i < end; ++i) visit(Run{lengths_[i] + 1, indices_[i]});
  }

 private:
  int width_ = 0;
  int height_ = 0;
  QList<QRgb> colours_;
  // Run i covers lengths_[i] + 1 pixels (a long run is split in pieces of at most 256).
  std::vector<uchar> lengths_;
  std::vector<uchar> indices_;
  std::vector<std::size_t> rowStart_;  // runs of row y: rowStart_[y] .. rowStart_[y + 1] - 1
};

}  // namespace view
