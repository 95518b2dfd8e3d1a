// Every field, button and picture of the four dialogs has a Russian name for assistive technology,
// and the records view's rows, drawn as a picture, can be read as text and walked as a table.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/about_dialog.h"
#include "dialogs/name_dialog.h"
#include "dialogs/records_picture.h"
#include "dialogs/records_view.h"
#include "dialogs/rules_dialog.h"
#include "records/records_table.h"
#include "tests/support/case_name.h"
#include "tests/support/modal_driver.h"
#include "view/accessible_table.h"
#include "view/name_codec.h"

namespace {

// Reads the dialogs through Qt's accessibility interfaces, as a screen reader would, and checks
// names, roles, cell positions and focus events. The first tests gather widgets from the dialogs
// and ask each for its name; the next ones give a RecordsPicture a table and read it back as text
// and as a grid of ten rows by three columns. The walking tests run the records view modally,
// press keys from a ModalDriver script and collect focus events in a list shared through a static.
// That list has to be cleared and the event sink put back around each run.
QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The widgets a player reaches or reads: fields, buttons, the text box and the pictures. Labels
// of plain text name themselves.
std::vector<QWidget*> ThingsToName(QDialog& dialog) {
  std::vector<QWidget*> things;
  // findChildren() searches the whole tree, so nested widgets are included, but parts such as
  // scroll bars match none of the tests below and need no name.
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    auto* label = qobject_cast<QLabel*>(widget);
    // A label without text is taken for a picture, as it has no words of its own to be read out.
    const bool picture = label && label->text().isEmpty();
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
        qobject_cast<QPlainTextEdit*>(widget) || dynamic_cast<dialogs::RecordsPicture*>(widget) || picture)
      things.push_back(widget);
  }
  return things;
}

TEST(DialogAccessibleNames, EveryFieldButtonAndPictureIsNamed) {
  std::vector<std::unique_ptr<QDialog>> dialogs;
  dialogs.push_back(std::make_unique<TForm2>());
  dialogs.push_back(std::make_unique<TForm3>());
  dialogs.push_back(std::make_unique<TForm4>());
  dialogs.push_back(std::make_unique<TForm5>(QImage(284, 170, QImage::Format_RGB32)));
  for (const auto& dialog : dialogs) {
    const std::vector<QWidget*> things = ThingsToName(*dialog);
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(things.empty()) << dialog->objectName().toStdString();
    for (QWidget* widget : things) {
      EXPECT_FALSE(AccessibleName(widget).trimmed().isEmpty())
          << dialog->objectName().toStdString() << " / " << widget->objectName().toStdString();
    }
  }
}

TEST(DialogAccessibleNames, TheNameFieldAndTheRulesAreNamedForWhatTheyHold) {
  TForm4 name;
  EXPECT_EQ(AccessibleName(name.Edit1), QStringLiteral("Ваше имя"));
  EXPECT_EQ(AccessibleName(name.Button1), QStringLiteral("ОК"));
  TForm2 rules;
  auto* memo = rules.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(AccessibleName(memo), QStringLiteral("Правила игры"));
}

TEST(RecordsReading, OneLinePerRowWithRankNameAndScore) {
  records::TRecordsTable table{};
  records::MakeDefaultRecords(table);
  records::SetName(table[0], view::EncodeName(QStringLiteral("Ёжик")));
  // A positive score at the top and a negative one in the last row show that the sign is kept, and
  // that ranks count from 1 up to the two-digit 10.
  table[0].score = 250;
  table[9].score = -3;
  const QStringList lines = dialogs::RecordsReading(table).split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[0], QStringLiteral("1. Ёжик, 250"));
  // Only the start and end of the last line are checked, so the default name between them may be
  // any text.
  EXPECT_TRUE(lines[9].startsWith(QStringLiteral("10. "))) << lines[9].toStdString();
  EXPECT_TRUE(lines[9].endsWith(QStringLiteral(", -3"))) << lines[9].toStdString();
}

TEST(RecordsReading, TheViewsPictureCarriesTheRowsOnceATableIsShown) {
  dialogs::RecordsPicture* picture = nullptr;
  QDialog owner;
  picture = new dialogs::RecordsPicture(&owner);
  // The interface is fetched before any table is set and used again afterwards, so the description
  // has to follow the picture's current rows.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Таблица рекордов"));
  EXPECT_TRUE(accessible->text(QAccessible::Description).isEmpty());
  records::TRecordsTable table{};
  records::MakeDefaultRecords(table);
  picture->SetPicture(QImage(284, 170, QImage::Format_RGB32), table);
  EXPECT_EQ(accessible->text(QAccessible::Description), dialogs::RecordsReading(table));
}

// Default records with a known first row. The Cyrillic name goes through EncodeName, so reading it
// back also exercises the decoding.
records::TRecordsTable TableWithAKing() {
  records::TRecordsTable table{};
  records::MakeDefaultRecords(table);
  records::SetName(table[0], view::EncodeName(QStringLiteral("Ёжик")));
  table[0].score = 250;
  return table;
}

TEST(RecordsTable, ReadsAsTenRowsOfPlaceNameAndScore) {
  QDialog owner;
  auto* picture = new dialogs::RecordsPicture(&owner);
  const records::TRecordsTable table = TableWithAKing();
  picture->SetPicture(QImage(284, 170, QImage::Format_RGB32), table);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Table);
  QAccessibleTableInterface* grid = accessible->tableInterface();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->rowCount(), 10);
  ASSERT_EQ(grid->columnCount(), 3);
  // Ten rows of three cells, all direct children of the table.
  EXPECT_EQ(accessible->childCount(), 30);
  for (int row = 0; row < 10; ++row) {
    // The expected name is decoded from the table's stored bytes and trimmed, so surrounding
    // blanks must not be part of a cell's name.
    const QString name = view::DecodeName(records::NameBytes(table[static_cast<std::size_t>(row)])).trimmed();
    const QStringList expected{QString::number(row + 1), name,
                               QString::number(table[static_cast<std::size_t>(row)].score)};
    for (int column = 0; column < 3; ++column) {
      QAccessibleInterface* cell = grid->cellAt(row, column);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->role(), QAccessible::Cell);
      EXPECT_EQ(cell->text(QAccessible::Name), expected[column]) << row << ", " << column;
      // Children are numbered row by row: row 9, column 2 is 9 * 3 + 2 = 29, the last of the 30.
      EXPECT_EQ(accessible->indexOfChild(cell), row * 3 + column);
      ASSERT_NE(cell->tableCellInterface(), nullptr);
      EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
      EXPECT_EQ(cell->tableCellInterface()->columnIndex(), column);
    }
  }
  EXPECT_EQ(grid->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Ёжик"));
  EXPECT_EQ(grid->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("250"));
  // Valid rows are 0 to 9 and columns 0 to 2; one step past either end gives no cell.
  EXPECT_EQ(grid->cellAt(10, 0), nullptr);
  EXPECT_EQ(grid->cellAt(0, 3), nullptr);
}

// A screen reader's pointer review finds each cell where its words are drawn, on the row's line.
TEST(RecordsTable, EachCellIsFoundWhereItsRowIsDrawn) {
  TForm5 form(QImage(284, 170, QImage::Format_RGB32));
  form.show();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form.Image1);
  ASSERT_NE(accessible, nullptr);
  // Accessible rectangles are in screen coordinates, so the picture's corner is mapped to the
  // screen before the two are compared.
  const QRect picture(form.Image1->mapToGlobal(QPoint(0, 0)), form.Image1->size());
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 3; ++column) {
      QAccessibleInterface* cell = accessible->tableInterface()->cellAt(row, column);
      const QRect area = cell->rect();
      EXPECT_FALSE(area.isEmpty()) << row << ", " << column;
      EXPECT_TRUE(picture.contains(area)) << row << ", " << column;
      // The way back: the centre of a cell's rectangle has to lead to that same cell, which also
      // fails if a neighbour covers it.
      EXPECT_EQ(accessible->childAt(area.center().x(), area.center().y()), cell) << row << ", " << column;
    }
  }
  EXPECT_EQ(accessible->childAt(picture.left() + 1, picture.top() + 1), nullptr) << "the frame is no cell";
}

// The focus events the records view sends, as (child index or -1 for the table itself).
std::vector<int>& HeardFocus() {
  // The list outlives each test because HearFocus captures nothing and needs a fixed place to
  // write to. Clear it before use.
  static std::vector<int> heard;
  return heard;
}
void HearFocus(QAccessibleEvent* event) {
  // Other kinds of accessibility events are dropped, so the list's length counts focus moves
  // alone.
  if (event->type() == QAccessible::Focus) HeardFocus().push_back(event->child());
}

// One walk from the first cell: the keys to press and the cell that should hold the focus at the
// end.
struct WalkCase {
  std::string name;
  std::vector<Qt::Key> keys;
  std::pair<int, int> cell;  // (row, column) after the keys
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class RecordsWalkTest : public ::testing::TestWithParam<WalkCase> {};

// Each key has to send one focus event even when the cell cannot move. Up at the top gives two
// events, the opening one and the key's, and twelve Downs give thirteen.
TEST_P(RecordsWalkTest, TheKeysMoveTheFocusedCellAndLeaveThePictureAsItIs) {
  const WalkCase& c = GetParam();
  // The sink is installed before the form exists, so the event sent on opening is heard too.
  const view::AccessibleEventSink previous = view::SetAccessibleEventSink(&HearFocus);
  HeardFocus().clear();
  TForm5 form(QImage(284, 170, QImage::Format_RGB32));
  std::optional<QImage> before;
  std::optional<QImage> after;
  QAccessibleInterface* focused = nullptr;
  test_support::ModalDriver script({{"Form5", [&](QDialog&) {
                                       // Pending events are handled first, so the first grab shows
                                       // the view as it stands once opened.
                                       QCoreApplication::processEvents();
                                       before = form.grab().toImage();
                                       for (const Qt::Key key : c.keys) QTest::keyClick(form.Image1, key);
                                       after = form.grab().toImage();
                                       // Read while the view is still open, before Escape ends the
                                       // modal loop.
                                       focused = QAccessible::queryAccessibleInterface(form.Image1)->focusChild();
                                       QTest::keyClick(form.Image1, Qt::Key_Escape);
                                     }}});
  form.exec();
  // Restored before the assertions, because a failing ASSERT returns at once and would leave the
  // sink in place for later tests.
  view::SetAccessibleEventSink(previous);
  ASSERT_TRUE(script.Done());
  ASSERT_NE(focused, nullptr);
  ASSERT_NE(focused->tableCellInterface(), nullptr);
  EXPECT_EQ(std::pair(focused->tableCellInterface()->rowIndex(), focused->tableCellInterface()->columnIndex()), c.cell);
  // The first cell when the view opens, then one event a key.
  ASSERT_EQ(HeardFocus().size(), c.keys.size() + 1);
  EXPECT_EQ(HeardFocus().front(), 0);
  // The child index of the final cell: for row 9, column 1 it is 9 * 3 + 1 = 28.
  EXPECT_EQ(HeardFocus().back(), c.cell.first * 3 + c.cell.second);
  // Two unset images would also compare equal; the check that the script is done rules that out.
  EXPECT_EQ(before, after) << "nothing of the walk is drawn";
}

// The cases cover the edges as well as the moves. Nine of the twelve Downs reach row 9 and the
// other three stay there; the third Right stays in column 2. Nothing wraps round, and End and Home
// change the row only.
INSTANTIATE_TEST_SUITE_P(
    Keys, RecordsWalkTest,
    ::testing::Values(WalkCase{"DownMovesARow", {Qt::Key_Down}, {1, 0}},
                      WalkCase{"UpAtTheTopStays", {Qt::Key_Up}, {0, 0}},
                      WalkCase{"DownPastTheLastRowStays", std::vector<Qt::Key>(12, Qt::Key_Down), {9, 0}},
                      WalkCase{"RightToTheNameAndScore", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, {0, 2}},
                      WalkCase{"LeftBackToThePlace", {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}, {0, 0}},
                      WalkCase{"EndAndHomeKeepTheColumn", {Qt::Key_Right, Qt::Key_End}, {9, 1}},
                      WalkCase{"HomeGoesToTheFirstRow", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Home}, {0, 0}}),
    test_support::CaseName());

// One way of closing the view, given as an action on the open form.
struct CloseCase {
  std::string name;
  std::function<void(TForm5&)> close;
};
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class RecordsCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(RecordsCloseTest, TheViewClosesAfterTheTableWasWalked) {
  TForm5 form(QImage(284, 170, QImage::Format_RGB32));
  test_support::ModalDriver script({{"Form5", [&](QDialog&) {
                                       // Moving the focus to another cell first shows that walking
                                       // the table does not take the closing keys or the click
                                       // away from the view.
                                       QTest::keyClick(form.Image1, Qt::Key_Down);
                                       GetParam().close(form);
                                     }}});
  form.exec();
  EXPECT_TRUE(script.Done());
  EXPECT_FALSE(form.isVisible());
}

// Return and the keypad's Enter are different key codes in Qt, so each has its own case. The click
// at (100, 100) falls well inside a 284 x 170 picture.
INSTANTIATE_TEST_SUITE_P(
    Ways, RecordsCloseTest,
    ::testing::Values(
        CloseCase{"Escape", [](TForm5& f) { QTest::keyClick(f.Image1, Qt::Key_Escape); }},
        CloseCase{"Enter", [](TForm5& f) { QTest::keyClick(f.Image1, Qt::Key_Return); }},
        CloseCase{"KeypadEnter", [](TForm5& f) { QTest::keyClick(f.Image1, Qt::Key_Enter, Qt::KeypadModifier); }},
        CloseCase{"Space", [](TForm5& f) { QTest::keyClick(f.Image1, Qt::Key_Space); }},
        CloseCase{"Click", [](TForm5& f) { QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(100, 100)); }}),
    test_support::CaseName());

}  // namespace
