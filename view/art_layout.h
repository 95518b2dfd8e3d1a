// Sizes and places of every picture and sprite the game draws; shared by the art generator and the view.
#pragma once

#include <array>

#include "engine/geometry.h"
#include "engine/intro.h"

namespace view::art {

// Every size the window icon is drawn at, from the title bar's to the largest task switcher's.
inline constexpr std::array<int, 6> kWindowIconSizes{16, 32, 48, 64, 128, 256};

// Board sprite sets: every image of ImageList1..3 is one cell.
inline constexpr int kSpriteWidth = engine::kCellWidth;
inline constexpr int kSpriteHeight = engine::kCellHeight;
inline constexpr int kImageList1Count = 5;
inline constexpr int kImageList2Count = 28;
inline constexpr int kImageList3Count = 21;
inline constexpr int kColourCount = 7;

// Intro frames for the left and right trumpeter regions.
inline constexpr int kIntroFrameCount = engine::kIntroFrameCount;
inline constexpr int kIntroLeftX = 26;
inline constexpr int kIntroLeftY = 119;
inline constexpr int kIntroLeftWidth = 169;
inline constexpr int kIntroRightX = 444;
inline constexpr int kIntroRightY = 119;
inline constexpr int kIntroRightWidth = 176;
inline constexpr int kIntroFrameHeight = 135;

// Pillar rows of the score panel.
inline constexpr int kPillarRowCount = 4;
inline constexpr int kPillarRowWidth = 48;

// Whole pictures.
inline constexpr int kBoardPictureWidth = 640;
inline constexpr int kBoardPictureHeight = 290;
inline constexpr int kKingWidth = 70, kKingHeight = 68;
inline constexpr int kContenderWidth = 68, kContenderHeight = 57;
inline constexpr int kDethronedWidth = 60, kDethronedHeight = 52;
inline constexpr int kCrownedWidth = 66, kCrownedHeight = 61;
inline constexpr int kRecordsWidth = 284, kRecordsHeight = 170;
inline constexpr int kAboutKingWidth = 152, kAboutKingHeight = 76;
inline constexpr int kAboutFigureWidth = 90, kAboutFigureHeight = 90;
inline constexpr int kIconSize = 32;

// The black panel of the records picture, where the ten rows are written.
inline constexpr int kRecordsPanelX = 22, kRecordsPanelY = 30;
inline constexpr int kRecordsPanelWidth = 240, kRecordsPanelHeight = 131;

}  // namespace view::art
