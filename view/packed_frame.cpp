// Packing an indexed picture into runs of one colour index.
#include "view/packed_frame.h"

namespace view {

PackedFrame PackedFrame::FromIndexed(const QImage& image) {
  PackedFrame frame;
  if (image.format() != QImage::Format_Indexed8 || image.isNull()) return frame;
  frame.width_ = image.width();
  frame.height_ = image.height();
  frame.colours_ = image.colorTable();
  frame.rowStart_.reserve(static_cast<std::size_t>(frame.height_) + 1);
  for (int y = 0; y < frame.height_; ++y) {
    // Both run vectors grow together, so this size is the index of the row's first run.
    frame.rowStart_.push_back(frame.lengths_.size());
    const uchar* line = image.constScanLine(y);
    int x = 0;
    while (x < frame.width_) {
      int end = x + 1;
      while (end < frame.width_ && end - x < 256 && line[end] == line[x]) ++end;
      // Stored less one so that 256 fits a byte: 300 equal pixels become 255 and 43.
      frame.lengths_.push_back(static_cast<uchar>(end - x - 1));
      frame.indices_.push_back(line[x]);
      x = end;
    }
  }
  // The closing entry gives the last row its end, which ForEachRun reads at y + 1.
  frame.rowStart_.push_back(frame.lengths_.size());
  frame.lengths_.shrink_to_fit();
  frame.indices_.shrink_to_fit();
  return frame;
}

}  // namespace view
