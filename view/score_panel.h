// The score panel around the field: score box, record holder, the two pillars and their figures.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

#include "view/art_layout.h"
#include "view/pictures.h"
#include "view/sprite_sets.h"

namespace view {

// Places on the 640 x 290 board picture. A box's right and bottom bounds are exclusive.
namespace panel {
inline constexpr QRect kScoreBox{505, 10, 75, 12};            // (505, 10)-(580, 22)
inline constexpr QRect kKingScoreBox{53, 10, 75, 12};         // (53, 10)-(128, 22)
inline constexpr QRect kKingNameBox{25, 240, 140, 38};        // (25, 240)-(165, 278)
inline constexpr QRect kContenderNameBox{489, 240, 134, 38};  // (489, 240)-(623, 278)
inline constexpr int kNameSpan = 136;                         // both names are centred on a span of this width
inline constexpr int kNameFontPoints = 14;
inline constexpr int kScoreFontPoints = 8;

inline constexpr QRect kLeftBarsArea{62, 40, 79, 177};    // (62, 40)-(141, 217)
inline constexpr QRect kRightBarsArea{512, 40, 78, 177};  // (512, 40)-(590, 217)
inline constexpr int kPillarBottom = 217;                 // lowest pillar row, just above the pedestal
inline constexpr int kLeftPillarX = 68;
inline constexpr int kRightPillarX = 527;
inline constexpr int kMaxPillarHeight = 100;

// Each figure is placed so that its lowest row lands on the row just above its pillar.
inline constexpr QPoint kKingOffset{62, -67};
inline constexpr QPoint kDethronedKingOffset{63, -51};
inline constexpr QPoint kContenderOffset{510, -56};
inline constexpr QPoint kCrownedContenderOffset{512, -60};
}  // namespace panel

// The four figures (drawn opaque, black background included) and the pillar rows of ImageList6.
struct RivalPictures {
  QImage king;                                          // Image3, 70 x 68
  QImage contender;                                     // Image4, 68 x 57
  QImage dethronedKing;                                 // Image5, 60 x 52
  QImage crownedContender;                              // Image6, 66 x 61
  std::array<QImage, art::kPillarRowCount> pillarRows;  // 48 x 1 each
};

// The figures from the program's resources and the pillar rows from the loaded sprite sets.
inline RivalPictures LoadRivalPictures() {
  RivalPictures pictures{KingPicture(), ContenderPicture(), DethronedKingPicture(), CrownedContenderPicture(), {}};
  const SpriteSets& sprites = SpriteSets::Instance();
  for (std::size_t i = 0; i < pictures.pillarRows.size(); ++i) {
    pictures.pillarRows[i] = sprites.PillarRow(static_cast<int>(i));
  }
  return pictures;
}

// The name written under the right pillar, the player's own figure.
QString ContenderName();

// The decimal value in the top-right box, wiping the previous one.
void DrawScore(QImage& board, int value);

// The king's score in the top-left box, his name centred under the left pillar and "Претендент"
// under the right one.
void DrawRecordHolder(QImage& board, int kingScore, const QString& kingName);

// Both pillars and figures from the king's score and the game's score.
// A king's score from -99 to 99 would divide by zero: the bars are then drawn as if it were 100.
void DrawRivalBars(QImage& board, int kingScore, int score, const RivalPictures& pictures);

}  // namespace view
