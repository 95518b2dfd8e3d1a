// Sizes and places of the name dialog and the records view, in the design's pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "view/art_layout.h"

namespace records {

// Name dialog: the design's outer size is 329 x 127; the client area is that less a sizeable
// frame's 4-pixel borders and its caption.
inline constexpr QPoint kNameDialogPosition{323, 216};
inline constexpr QSize kNameDialogClientSize{321, 100};
inline constexpr QRect kLabel1Rect{8, 8, 95, 13};  // the label grows from here with its text
inline constexpr QRect kEdit1Rect{8, 24, 297, 21};
inline constexpr QRect kButton1Rect{8, 56, 297, 25};
inline constexpr int kDialogFontPoints = 8;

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

}  // namespace records
