// Drawing the score panel into the board picture.
#include "view/score_panel.h"

#include <QFontInfo>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "engine/contender.h"
#include "view/fonts.h"

namespace view {

namespace {

const QColor kTextGreen(0, 128, 0);
const QColor kNameRed(255, 0, 0);

// The installed stand-in for the casual face runs wider than the design's own face; narrowed a
// little, "Претендент" fits its 134-pixel box again instead of losing its last letter.
constexpr int kStandInStretch = 94;

QFont NameFont() {
  QFont font = PictureFont(kCasualFace, panel::kNameFontPoints, true);
  if (QFontInfo(font).family() != QLatin1String(kCasualFace)) font.setStretch(kStandInStretch);
  return font;
}

// The box is filled black first; the text's top-left corner is at (x, y) and it is cut at the box.
void DrawTextInBox(QPainter& painter, const QRect& box, int x, int y, const QString& text) {
  painter.save();
  painter.setClipRect(box);
  painter.fillRect(box, Qt::black);
  painter.drawText(x, y + CellAscent(painter.fontMetrics()), text);
  painter.restore();
}

// Centred on the span from the box's left edge; a text wider than the span starts left of it by
// half its excess (the division truncates toward zero, as the layout was always computed).
void DrawCentredName(QPainter& painter, const QRect& box, const QString& text) {
  const int width = painter.fontMetrics().horizontalAdvance(text);
  DrawTextInBox(painter, box, box.left() + (panel::kNameSpan - width) / 2, box.top(), text);
}

void DrawOpaque(QPainter& painter, int x, int y, const QImage& picture) { painter.drawImage(x, y, picture); }

void DrawPillar(QPainter& painter, int x, int height, const RivalPictures& pictures) {
  for (int j = 0; j < height; ++j) {
    const QImage& row = pictures.pillarRows[static_cast<std::size_t>(j) % pictures.pillarRows.size()];
    DrawOpaque(painter, x, panel::kPillarBottom - j, row);
  }
}

}  // namespace

QString ContenderName() { return QString::fromUtf8(engine::kContenderName); }

void DrawScore(QImage& board, int value) {
  QPainter painter(&board);
  painter.setFont(PictureFont(kDefaultFace, panel::kScoreFontPoints, true));
  painter.setPen(kTextGreen);
  DrawTextInBox(painter, panel::kScoreBox, panel::kScoreBox.left(), panel::kScoreBox.top(), QString::number(value));
}

void DrawRecordHolder(QImage& board, int kingScore, const QString& kingName) {
  QPainter painter(&board);
  painter.setFont(PictureFont(kDefaultFace, panel::kScoreFontPoints, true));
  painter.setPen(kTextGreen);
  DrawTextInBox(painter, panel::kKingScoreBox, panel::kKingScoreBox.left(), panel::kKingScoreBox.top(),
                QString::number(kingScore));

  painter.setFont(NameFont());
  painter.setPen(kNameRed);
  DrawCentredName(painter, panel::kKingNameBox, kingName);
  DrawCentredName(painter, panel::kContenderNameBox, ContenderName());
}

void DrawRivalBars(QImage& board, int kingScore, int score, const RivalPictures& pictures) {
  // A king below 100 points would make the divisor zero (only a file from elsewhere holds one).
  const std::int64_t king = (kingScore > -100 && kingScore < 100) ? 100 : kingScore;
  // The contender's score in per cent of the king's, the king's cut to whole hundreds first;
  // 64 bits so that no score from a file can overflow it.
  const std::int64_t percent = score / (king / 100);
  const int leftHeight = static_cast<int>(std::clamp<std::int64_t>(200 - percent, 0, panel::kMaxPillarHeight));
  const int rightHeight = static_cast<int>(std::clamp<std::int64_t>(percent, 0, panel::kMaxPillarHeight));
  const bool contenderLeads = score > king;

  QPainter painter(&board);
  painter.setCompositionMode(QPainter::CompositionMode_Source);

  painter.fillRect(panel::kLeftBarsArea, Qt::black);
  DrawPillar(painter, panel::kLeftPillarX, leftHeight, pictures);
  const int leftTop = panel::kPillarBottom - leftHeight;
  if (contenderLeads) {
    DrawOpaque(painter, panel::kDethronedKingOffset.x(), leftTop + panel::kDethronedKingOffset.y(),
               pictures.dethronedKing);
  } else {
    DrawOpaque(painter, panel::kKingOffset.x(), leftTop + panel::kKingOffset.y(), pictures.king);
  }

  painter.fillRect(panel::kRightBarsArea, Qt::black);
  DrawPillar(painter, panel::kRightPillarX, rightHeight, pictures);
  const int rightTop = panel::kPillarBottom - rightHeight;
  if (contenderLeads) {
    DrawOpaque(painter, panel::kCrownedContenderOffset.x(), rightTop + panel::kCrownedContenderOffset.y(),
               pictures.crownedContender);
  } else {
    DrawOpaque(painter, panel::kContenderOffset.x(), rightTop + panel::kContenderOffset.y(), pictures.contender);
  }
}

}  // namespace view
