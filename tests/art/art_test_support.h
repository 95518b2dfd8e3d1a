// Helpers shared by the picture tests: loading the embedded files, unpacking frames, colours, bounding boxes.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <cstring>
#include <functional>
#include <set>

#include "view/packed_frame.h"

namespace art_test {

inline constexpr QRgb kBlack = 0xff000000;
inline constexpr QRgb kWhite = 0xffffffff;
inline constexpr QRgb kLightGrey = 0xffaaaaaa;
inline constexpr QRgb kDarkGrey = 0xff555555;

// The seven ball colours: two tones and the highlight, as the game defines them.
struct Tones {
  QRgb dark, light, highlight;
};
inline const Tones kBallTones[7] = {
    {0xffaa00aa, 0xffff00ff, kLightGrey},  // magenta
    {0xff0000aa, 0xff5555ff, 0xff00aaff},  // blue
    {0xffffaa00, 0xffffff00, kWhite},      // yellow
    {0xff555555, 0xff00aa00, kLightGrey},  // green
    {0xff550000, 0xffaa0000, kLightGrey},  // dark red
    {0xffaa0000, 0xffff0000, kLightGrey},  // red
    {0xff00aaff, 0xff00ffff, kWhite},      // cyan
};

// An embedded file exactly as stored (its own format), or one image cut out of a strip.
inline QImage Stored(const char* path) { return QImage(QString::fromLatin1(path)); }
inline QImage Opaque(const char* path) { return Stored(path).convertToFormat(QImage::Format_RGB32); }
inline QImage Cut(const QImage& strip, int index, int width) {
  return strip.copy(index * width, 0, width, strip.height());
}

// A packed frame unpacked run by run into an image with its colour table; null for a null frame.
inline QImage Unpacked(const view::PackedFrame& frame) {
  if (frame.IsNull()) return {};
  QImage image(frame.Width(), frame.Height(), QImage::Format_Indexed8);
  image.setColorTable(frame.Colours());
  for (int y = 0; y < frame.Height(); ++y) {
    uchar* out = image.scanLine(y);
    frame.ForEachRun(y, [&out](view::PackedFrame::Run run) {
      std::memset(out, run.index, static_cast<std::size_t>(run.length));
      out += run.length;
    });
  }
  return image;
}

inline QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

// The smallest rectangle holding every pixel for which `take` holds; null when there is none.
inline QRect BoundingBox(const QImage& image, const std::function<bool(int, int)>& take) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (take(x, y)) box = box.united(QRect(x, y, 1, 1));
  return box;
}

inline std::set<QRgb> Colours(const QImage& image, const QRect& area) {
  std::set<QRgb> colours;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) colours.insert(Rgb(image, x, y));
  return colours;
}

inline int Count(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += Rgb(image, x, y) == colour ? 1 : 0;
  return n;
}

}  // namespace art_test
