// The symbol each ball colour carries when the player asks for symbols: a shape told from the
// others by its outline alone, drawn the same, white inside a black edge, on every colour.
#pragma once

#include "canvas.h"

namespace art {

// The sizes a symbol is drawn at: on a full-size ball (9 x 9 pixels inside its edge, about half
// the ball's height) and on the medium ball of the growth and the shrinking (5 x 5). The small
// ball, 9 x 7 pixels in all, carries none: no shape stays readable there.
enum class SymbolSize { Full, Medium };

// Draws the symbol of `colour` (0..6) centred on pixel (centreX, centreY), its one-pixel black
// edge included, over whatever the canvas holds there.
void StampSymbol(Canvas& canvas, int colour, int centreX, int centreY, SymbolSize size);

}  // namespace art
