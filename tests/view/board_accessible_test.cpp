// The board as assistive technology reads it: its role and texts, and the events that announce
// the cursor's moves and the panel's changes.
#include "view/board_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <vector>

#include "view/board_image.h"

namespace view {
namespace {

struct Heard {
  QAccessible::Event type;
  QObject* object;
  QString value;  // for value changes
};

std::vector<Heard>& HeardEvents() {
  static std::vector<Heard> heard;
  return heard;
}

void Listen(QAccessibleEvent* event) {
  QString value;
  if (event->type() == QAccessible::ValueChanged)
    value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
  HeardEvents().push_back({event->type(), event->object(), value});
}

class BoardAccessibleTest : public ::testing::Test {
 protected:
  BoardAccessibleTest() {
    HeardEvents().clear();
    previous_ = SetAccessibleEventSink(Listen);
  }
  ~BoardAccessibleTest() override { SetAccessibleEventSink(previous_); }

  QAccessibleInterface* Interface() { return QAccessible::queryAccessibleInterface(&board); }

  std::vector<QAccessible::Event> HeardFromBoard() const {
    std::vector<QAccessible::Event> types;
    for (const Heard& heard : HeardEvents())
      if (heard.object == &board) types.push_back(heard.type);
    return types;
  }

  BoardImage board;

 private:
  AccessibleEventSink previous_ = nullptr;
};

TEST_F(BoardAccessibleTest, TheBoardIsACanvasNamedInRussianUntilTheCursorShows) {
  QAccessibleInterface* board_interface = Interface();
  ASSERT_NE(board_interface, nullptr);
  ASSERT_NE(dynamic_cast<BoardAccessible*>(board_interface), nullptr);
  EXPECT_EQ(board_interface->role(), QAccessible::Canvas);
  EXPECT_EQ(board_interface->text(QAccessible::Name), QStringLiteral("Игровое поле"));
  EXPECT_EQ(board_interface->text(QAccessible::Value), QString());

  board.SetCursorText(QStringLiteral("Ряд 3, столбец 5: красный шар, выбран"));
  EXPECT_EQ(board_interface->text(QAccessible::Name), QStringLiteral("Ряд 3, столбец 5: красный шар, выбран"));
  EXPECT_EQ(board_interface->text(QAccessible::Value), QStringLiteral("Ряд 3, столбец 5: красный шар, выбран"));

  board.SetCursorText(QString());
  EXPECT_EQ(board_interface->text(QAccessible::Name), QStringLiteral("Игровое поле"));
}

TEST_F(BoardAccessibleTest, ANewCursorTextIsAnnouncedOnceAndTheSameTextNotAgain) {
  Interface();
  board.SetCursorText(QStringLiteral("Ряд 5, столбец 5: пусто"));
  EXPECT_EQ(HeardFromBoard(), (std::vector{QAccessible::NameChanged, QAccessible::ValueChanged}));
  ASSERT_FALSE(HeardEvents().empty());
  EXPECT_EQ(HeardEvents().back().value, QStringLiteral("Ряд 5, столбец 5: пусто"));

  HeardEvents().clear();
  board.SetCursorText(QStringLiteral("Ряд 5, столбец 5: пусто"));
  EXPECT_TRUE(HeardFromBoard().empty());

  board.SetCursorText(QStringLiteral("Ряд 5, столбец 5: пурпурный шар, выбран"));
  EXPECT_EQ(HeardFromBoard(), (std::vector{QAccessible::NameChanged, QAccessible::ValueChanged}));
}

TEST_F(BoardAccessibleTest, ThePanelIsReadAsTheDescriptionAndItsChangesAnnounced) {
  QAccessibleInterface* board_interface = Interface();
  ASSERT_NE(board_interface, nullptr);
  const QString panel = PanelReading(120, PanelRecordHolder{250, QStringLiteral("Иван")});
  board.SetPanelText(panel);
  EXPECT_EQ(board_interface->text(QAccessible::Description), panel);
  EXPECT_EQ(HeardFromBoard(), (std::vector{QAccessible::DescriptionChanged}));
  HeardEvents().clear();
  board.SetPanelText(panel);
  EXPECT_TRUE(HeardFromBoard().empty());
}

// Without a screen reader Qt drops the events; the board must still change its texts quietly.
TEST(BoardAccessibleWithoutListener, ChangesGoToQtWithoutHarm) {
  BoardImage board;
  board.SetCursorText(QStringLiteral("Ряд 1, столбец 1: пусто"));
  board.SetPanelText(PanelReading(1, PanelRecordHolder{2, QStringLiteral("Иван")}));
  QAccessibleInterface* board_interface = QAccessible::queryAccessibleInterface(&board);
  ASSERT_NE(board_interface, nullptr);
  EXPECT_EQ(board_interface->text(QAccessible::Name), QStringLiteral("Ряд 1, столбец 1: пусто"));
}

TEST(PanelReading, SaysScoreKingAndContender) {
  EXPECT_EQ(PanelReading(120, PanelRecordHolder{250, QStringLiteral("Иван")}),
            QStringLiteral("Счёт: 120. Король: Иван, рекорд 250. Претендент."));
  // Names come from fixed-width record fields; the padding is not read out.
  EXPECT_EQ(PanelReading(0, PanelRecordHolder{0, QStringLiteral("Мария   ")}),
            QStringLiteral("Счёт: 0. Король: Мария, рекорд 0. Претендент."));
}

TEST(PanelReading, SaysNothingOfAKingThePanelHasNotDrawn) {
  EXPECT_EQ(PanelReading(35, std::nullopt), QStringLiteral("Счёт: 35."));
}

}  // namespace
}  // namespace view
