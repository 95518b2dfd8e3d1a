// The faces the game's design names, mapped to installed ones, and sized as on a 96-dpi screen.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>

namespace view {

inline constexpr const char* kDefaultFace = "MS Sans Serif";
inline constexpr const char* kCasualFace = "Comic Sans MS";
inline constexpr const char* kFixedFace = "Courier";

// The named faces do not exist here; these installed ones cover Cyrillic.
inline void InstallFontSubstitutes() {
  QFont::insertSubstitution(QString::fromLatin1(kDefaultFace), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QString::fromLatin1(kCasualFace), QStringLiteral("Comfortaa"));
  QFont::insertSubstitution(QString::fromLatin1(kFixedFace), QStringLiteral("DejaVu Sans Mono"));
}

// A size in points as the design's 96-dpi screen turns it into pixels (rounded: 8 pt is 11 px,
// 14 pt is 19 px, 6 pt is 8 px), so text is the same size on any picture and any screen.
inline constexpr int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

inline QFont DesignFont(const char* face, int points, bool bold = false) {
  QFont font(QString::fromLatin1(face));
  font.setPixelSize(PointsToPixels(points));
  font.setBold(bold);
  return font;
}

// Text drawn into the game's pictures is crisp, in exactly its colour, as on the design's screen.
inline QFont PictureFont(const char* face, int points, bool bold = false) {
  QFont font = DesignFont(face, points, bold);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The capitals of the names' code page that carry a mark above them.
inline constexpr char16_t kMarkedCapitals[] = u"ЁЙЇЎЃЌ";

// From the top of a text's cell to its baseline. The design's faces keep the marks of Ё and Й
// inside the cell; the stand-ins report a smaller ascent and draw those marks above it, where a
// box around the cell would cut them off. The cell grows to take them in.
inline int CellAscent(const QFontMetrics& metrics) {
  const int marksTop = metrics.tightBoundingRect(QString::fromUtf16(kMarkedCapitals)).top();
  return std::max(metrics.ascent(), -marksTop);
}

}  // namespace view
