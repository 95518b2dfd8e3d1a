// The board as assistive technology reads it: a grid of named cells with a notification, its
// description, and the events that make a screen reader speak the cursor's cell and each report.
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
  int child;
};

std::vector<Heard>& HeardEvents() {
  static std::vector<Heard> heard;
  return heard;
}

void Listen(QAccessibleEvent* event) { HeardEvents().push_back({event->type(), event->object(), event->child()}); }

class BoardAccessibleTest : public ::testing::Test {
 protected:
  BoardAccessibleTest() {
    HeardEvents().clear();
    previous_ = SetAccessibleEventSink(Listen);
  }
  ~BoardAccessibleTest() override { SetAccessibleEventSink(previous_); }

  QAccessibleInterface* Interface() { return QAccessible::queryAccessibleInterface(&board); }

  // Each event from the board as (type, child index).
  std::vector<std::pair<QAccessible::Event, int>> HeardFromBoard() const {
    std::vector<std::pair<QAccessible::Event, int>> heard;
    for (const Heard& event : HeardEvents())
      if (event.object == &board) heard.emplace_back(event.type, event.child);
    return heard;
  }

  BoardImage board;

 private:
  AccessibleEventSink previous_ = nullptr;
};

TEST_F(BoardAccessibleTest, TheBoardIsAGridOfNamedCellsWithANotificationAfterThem) {
  board.SetCellWordsSource([](int column, int row) { return QStringLiteral("c%1 r%2").arg(column).arg(row); });
  QAccessibleInterface* table = Interface();
  ASSERT_NE(table, nullptr);
  // A grouping that offers the table interface, not a table by role: in a table Orca reads the
  // whole row on every Up and Down.
  EXPECT_EQ(table->role(), QAccessible::Grouping);
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Игровое поле"));
  ASSERT_EQ(table->childCount(), 81 + BoardImage::kReportSlots);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->rowCount(), 9);
  EXPECT_EQ(table->tableInterface()->columnCount(), 9);
  // Row by row; each cell knows its place, and the same cell is the same interface every time.
  for (const auto& [column, row] : {std::pair{0, 0}, {8, 0}, {0, 8}, {3, 5}, {8, 8}}) {
    QAccessibleInterface* cell = table->child(CellChildIndex(column, row));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, table->tableInterface()->cellAt(row, column));
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("c%1 r%2").arg(column).arg(row));
    EXPECT_EQ(cell->parent(), table);
    EXPECT_EQ(table->indexOfChild(cell), CellChildIndex(column, row));
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), column);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
  }
  for (int slot = 0; slot < BoardImage::kReportSlots; ++slot) {
    QAccessibleInterface* report = table->child(ReportChildIndex(slot));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->role(), QAccessible::Notification);
  }
  EXPECT_EQ(table->child(81 + BoardImage::kReportSlots), nullptr);
}

TEST_F(BoardAccessibleTest, TheDescriptionTellsHowToStartUntilThePanelHasTexts) {
  EXPECT_EQ(Interface()->text(QAccessible::Description), IntroReading());
  EXPECT_TRUE(IntroReading().contains(QStringLiteral("Пробел")));
  const QString panel = QStringLiteral("Счёт: 40. Король: Иван, рекорд 250. Претендент.");
  board.SetPanelText(panel);
  EXPECT_EQ(Interface()->text(QAccessible::Description), panel);
}

TEST_F(BoardAccessibleTest, TheCursorsCellTakesTheFocusOnlyWhileTheBoardHasIt) {
  board.show();
  board.SetCursorCell(BoardImage::CellPosition{4, 2});
  board.SetCursorText(QStringLiteral("Ряд 3, столбец 5: пусто"));
  // Without the keyboard focus nothing is focused and nothing is said.
  EXPECT_TRUE(HeardFromBoard().empty());
  EXPECT_EQ(Interface()->focusChild(), nullptr);

  board.setFocus();
  QCoreApplication::processEvents();
  if (!board.hasFocus()) GTEST_SKIP() << "the platform gives no focus to a window that is not active";
  HeardEvents().clear();
  board.SetCursorCell(BoardImage::CellPosition{5, 2});
  board.SetCursorText(QStringLiteral("Ряд 3, столбец 6: синий шар"));
  const int cell = CellChildIndex(5, 2);
  EXPECT_EQ(HeardFromBoard(), (std::vector{std::pair{QAccessible::Focus, cell}}));
  QAccessibleInterface* focused = Interface()->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(Interface()->indexOfChild(focused), cell);
  EXPECT_TRUE(focused->state().focused);
  // Without a source of words the cursor's cell reads the cursor's text.
  EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Ряд 3, столбец 6: синий шар"));
  // The same text again says nothing new.
  HeardEvents().clear();
  board.SetCursorText(QStringLiteral("Ряд 3, столбец 6: синий шар"));
  EXPECT_TRUE(HeardFromBoard().empty());
}

TEST_F(BoardAccessibleTest, EachReportShowsANotificationThatKeepsItsWordsWhileTheNextCome) {
  // The same words twice are two turns: both are told. A screen reader that reads a report late
  // still finds its words after the next reports, up to the number of slots.
  const std::vector<QString> reports{QStringLiteral("Выбран синий шар."), QStringLiteral("Выбран синий шар."),
                                     QStringLiteral("Ход: синий шар из ряда 1, столбца 1 в ряд 2, столбец 1."),
                                     QStringLiteral("Убрано шаров: 5. Счёт: 10."), QStringLiteral("Новая игра.")};
  std::vector<int> shown;
  for (const QString& report : reports) {
    HeardEvents().clear();
    board.Tell(report);
    const auto heard = HeardFromBoard();
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].first, QAccessible::ObjectShow);
    shown.push_back(heard[0].second);
  }
  // The last ones, as many as there are slots, each in its own notification.
  for (std::size_t i = reports.size() - BoardImage::kReportSlots; i < reports.size(); ++i)
    EXPECT_EQ(Interface()->child(shown[i])->text(QAccessible::Name), reports[i]) << i;
  EXPECT_NE(shown[0], shown[1]);
}

// Without a screen reader Qt drops the events; the board must still change its texts quietly.
TEST(BoardAccessibleWithoutListener, ChangesGoToQtWithoutHarm) {
  BoardImage board;
  board.SetCursorCell(BoardImage::CellPosition{0, 0});
  board.SetCursorText(QStringLiteral("Ряд 1, столбец 1: пусто"));
  board.Tell(QStringLiteral("Новая игра."));
  QAccessibleInterface* board_interface = QAccessible::queryAccessibleInterface(&board);
  ASSERT_NE(board_interface, nullptr);
  EXPECT_EQ(board_interface->child(0)->text(QAccessible::Name), QStringLiteral("Ряд 1, столбец 1: пусто"));
}

}  // namespace
}  // namespace view
