// A small hand-drawn Cyrillic pixel font for the lettering in the pictures.
#pragma once

#include <QString>
#include <functional>

#include "canvas.h"

namespace art {

// Capitals stand in rows 0..8 of a glyph; lowercase letters in rows 3..8; descenders reach
// rows 9..10. Strokes are one font pixel thick.
inline constexpr int kFontCapHeight = 9;

// Width of `text` in font pixels (glyphs plus one pixel of spacing between them).
int FontTextWidth(const QString& text);

// Calls plot(fx, fy) for every lit font pixel of `text`, fx and fy counted from the text's
// top-left corner in font pixels. Unknown characters are drawn as nothing.
void ForEachFontPixel(const QString& text, const std::function<void(int, int)>& plot);

// Draws `text` with every font pixel as a scaleX x scaleY block of `colour`.
void DrawFontText(Canvas& canvas, const QString& text, int x, int y, int scaleX, int scaleY, QRgb colour);

}  // namespace art
