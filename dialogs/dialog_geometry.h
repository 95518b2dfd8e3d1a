// Sizes, places and font sizes of the four dialogs, in the design's client pixels and points.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "view/art_layout.h"
#include "view/fonts.h"

namespace dialogs {

// Font sizes are points, as the design gives them; view::PointsToPixels turns them into the
// 96-dpi screen's pixels (8 points are 11 pixels, 12 points 16).
inline constexpr const char* kDialogFace = view::kDefaultFace;
inline constexpr int kDialogFontPoints = 8;
inline constexpr const char* kRulesFace = view::kFixedFace;
inline constexpr int kRulesFontPoints = 12;

// Rules dialog.
inline constexpr QSize kRulesClientSize{657, 447};
inline constexpr QRect kRulesMemo{0, 0, 657, 409};
inline constexpr QRect kRulesCloseButton{296, 416, 89, 25};

// About box.
inline constexpr QSize kAboutClientSize{487, 183};
inline constexpr QRect kAboutKingPicture{8, 8, 152, 76};
// The frame is taller than the box's bottom edge; only its top 95 rows show, enough for the 90 × 90 figure.
inline constexpr QRect kAboutFigureFrame{32, 88, 105, 105};
inline constexpr QPoint kAboutTitle{168, 8};      // Label4
inline constexpr QPoint kAboutSubtitle{168, 24};  // Label1
inline constexpr QPoint kAboutAuthors{168, 48};   // Label2
inline constexpr QPoint kAboutGraphics{168, 64};  // Label3
inline constexpr QPoint kAboutStudio{160, 96};    // Label5
inline constexpr QPoint kAboutYear{160, 112};     // Label6
inline constexpr QPoint kAboutContact{160, 128};  // Label8
inline constexpr QPoint kAboutVersion{160, 152};  // Label7
inline constexpr QRect kAboutCloseButton{384, 152, 97, 25};

// Name dialog: the design's outer size is 329 x 127; the client area is that less a sizeable
// frame's 4-pixel borders and its caption. It opens where the design put it, not centred.
inline constexpr QPoint kNameDialogPosition{323, 216};
inline constexpr QSize kNameDialogClientSize{321, 100};
inline constexpr QPoint kNameLabel{8, 8};  // the label is as wide as its text
inline constexpr QRect kNameEdit{8, 24, 297, 21};
inline constexpr QRect kNameButton{8, 56, 297, 25};

// Records view: a borderless window; its picture is shown stretched with its proportions kept.
inline constexpr QSize kRecordsViewClientSize{352, 212};
inline constexpr QRect kRecordsImageRect{0, 0, 360, 212};
inline constexpr QSize kRecordsPictureSize{view::art::kRecordsWidth, view::art::kRecordsHeight};
// The black panel inside the frame.
inline constexpr QRect kRecordsPanelRect{view::art::kRecordsPanelX, view::art::kRecordsPanelY,
                                         view::art::kRecordsPanelWidth, view::art::kRecordsPanelHeight};

// The rows of the table inside the picture.
inline constexpr int kRowTop = 29;
inline constexpr int kRowHeight = 13;
inline constexpr int kRankX = 29;
inline constexpr int kNameX = 43;
inline constexpr int kScoreX = 175;
inline constexpr int kRowFontPoints = 6;

}  // namespace dialogs
