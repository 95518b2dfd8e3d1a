// The score panel's words.
#include "session/panel_description.h"

#include <utility>

#include "engine/contender.h"
#include "records/name_text.h"

namespace session {

std::string DescribePanel(int score, const std::optional<PanelKing>& king) {
  std::string words = "Счёт: " + std::to_string(score) + ".";
  if (!king) return words;
  return words + " Король: " + records::NameUtf8Trimmed(king->nameBytes) + ", рекорд " + std::to_string(king->score) +
         ". " + engine::kContenderName + ".";
}

void ShownPanel::ScoreDrawn(int score) {
  score_ = score;
  Tell();
}

void ShownPanel::KingDrawn(PanelKing king) {
  // Kept from then on, so a later ScoreDrawn still tells the king beside the new score.
  king_ = std::move(king);
  Tell();
}

void ShownPanel::Tell() {
  std::string words = DescribePanel(score_, king_);
  // The whole text is compared: a score of 120 drawn twice is told once, while the first draw,
  // even of 0, differs from the empty words_.
  if (words == words_) return;
  words_ = std::move(words);
  frontEnd_.DescribePanel(words_);
}

}  // namespace session
