// Design geometry and font sizes of the rules dialog and the about box, in client pixels.
#pragma once

#include "view/fonts.h"

namespace dialogs {

struct Rect {
  int left;
  int top;
  int width;
  int height;
};

struct Point {
  int left;
  int top;
};

// Faces by their design names; the program maps them to installed fonts at start-up.
inline constexpr const char* kDialogFontFamily = view::kDefaultFace;
inline constexpr int kDialogFontPixels = 11;
inline constexpr const char* kRulesFontFamily = view::kFixedFace;
inline constexpr int kRulesFontPixels = 16;

// Rules dialog.
inline constexpr int kRulesClientWidth = 657;
inline constexpr int kRulesClientHeight = 447;
inline constexpr Rect kRulesMemo{0, 0, 657, 409};
inline constexpr Rect kRulesCloseButton{296, 416, 89, 25};

// About box.
inline constexpr int kAboutClientWidth = 487;
inline constexpr int kAboutClientHeight = 183;
inline constexpr Rect kAboutKingPicture{8, 8, 152, 76};
// The frame is taller than the box's bottom edge; only its top 95 rows show, enough for the 90 × 90 figure.
inline constexpr Rect kAboutFigureFrame{32, 88, 105, 105};
inline constexpr Point kAboutTitle{168, 8};      // Label4
inline constexpr Point kAboutSubtitle{168, 24};  // Label1
inline constexpr Point kAboutAuthors{168, 48};   // Label2
inline constexpr Point kAboutGraphics{168, 64};  // Label3
inline constexpr Point kAboutStudio{160, 96};    // Label5
inline constexpr Point kAboutYear{160, 112};     // Label6
inline constexpr Point kAboutContact{160, 128};  // Label8
inline constexpr Point kAboutVersion{160, 152};  // Label7
inline constexpr Rect kAboutCloseButton{384, 152, 97, 25};

}  // namespace dialogs
