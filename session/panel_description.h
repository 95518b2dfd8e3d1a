// The score panel as the player sees it, in the words assistive technology reads, and what the
// window was last told of them.
#pragma once

#include <optional>
#include <string>

#include "session/front_end.h"

namespace session {

// The king's score and name as the panel drew them (the name as stored, code page 1251 bytes).
struct PanelKing {
  int score = 0;
  std::string nameBytes;
};

// "Счёт: 120. Король: Иван, рекорд 250. Претендент." in UTF-8; the king and the contender only once
// the panel has drawn them (without a records file the first game draws neither). The name's
// padding is not read out.
std::string DescribePanel(int score, const std::optional<PanelKing>& king);

// Follows what the session has the panel draw and tells the window the panel's words whenever
// they change.
class ShownPanel {
 public:
  explicit ShownPanel(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

  void ScoreDrawn(int score);
  void KingDrawn(PanelKing king);

 private:
  void Tell();

  FrontEnd& frontEnd_;
  int score_ = 0;
  std::optional<PanelKing> king_;
  std::string words_;
};

}  // namespace session
