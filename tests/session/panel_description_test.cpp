// The score panel's words: what they say, and that the window hears them only when they change.
#include "session/panel_description.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/session_doubles.h"

namespace test_support {
namespace {

using session::DescribePanel;
using session::PanelKing;

// "Иван" and "Мария" as "score.dat" stores them, in code page 1251.
const std::string kIvan = "\xC8\xE2\xE0\xED";
const std::string kMaria = "\xCC\xE0\xF0\xE8\xFF";

TEST(PanelDescription, SaysScoreKingAndContender) {
  EXPECT_EQ(DescribePanel(120, PanelKing{250, kIvan}), "Счёт: 120. Король: Иван, рекорд 250. Претендент.");
  // Names come from fixed-width record fields; the padding is not read out.
  EXPECT_EQ(DescribePanel(0, PanelKing{0, kMaria + "   "}), "Счёт: 0. Король: Мария, рекорд 0. Претендент.");
}

TEST(PanelDescription, SaysNothingOfAKingThePanelHasNotDrawn) {
  EXPECT_EQ(DescribePanel(35, std::nullopt), "Счёт: 35.");
}

TEST(PanelDescription, TheWindowIsToldOnlyWhatChanged) {
  Journal journal;
  RecordingFrontEnd frontEnd(journal);
  session::ShownPanel panel(frontEnd);
  panel.ScoreDrawn(0);
  EXPECT_EQ(frontEnd.panelWords, "Счёт: 0.");
  panel.KingDrawn(PanelKing{100, kIvan});
  EXPECT_EQ(frontEnd.panelWords, "Счёт: 0. Король: Иван, рекорд 100. Претендент.");
  panel.ScoreDrawn(0);
  panel.KingDrawn(PanelKing{100, kIvan});
  EXPECT_EQ(frontEnd.panelWordsTold, 2);
  panel.ScoreDrawn(10);
  EXPECT_EQ(frontEnd.panelWords, "Счёт: 10. Король: Иван, рекорд 100. Претендент.");
  EXPECT_EQ(frontEnd.panelWordsTold, 3);
  EXPECT_TRUE(journal.calls.empty()) << "the words stay out of the journal of what the player sees";
}

}  // namespace
}  // namespace test_support
