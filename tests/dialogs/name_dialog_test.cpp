// The name dialog: layout, the empty name refused, Enter, the close box, the text kept.
#include "dialogs/name_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

#include "tests/support/modal_driver.h"
#include "tests/support/whole_texts.h"

namespace {

using test_support::ModalDriver;

TEST(NameDialog, IsLaidOutAsDesigned) {
  TForm4 form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Вы поставили новый рекорд!"));
  EXPECT_EQ(form.pos(), QPoint(323, 216));
  EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowContextHelpButtonHint);

  auto* label = form.findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("Введите своё имя:"));
  EXPECT_EQ(label->pos(), QPoint(8, 8)) << "the label grows with its text from the design's place";
  EXPECT_EQ(form.Edit1->geometry(), QRect(8, 24, 297, 21));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("Имя"));
  EXPECT_EQ(form.Edit1->maxLength(), 99);
  EXPECT_EQ(form.Button1->geometry(), QRect(8, 56, 297, 25));
  EXPECT_EQ(form.Button1->text(), QStringLiteral("ОК"));
  EXPECT_TRUE(form.Button1->isDefault());
  EXPECT_TRUE(form.PlayerName().isEmpty());
}

// The prompt "Введите своё имя:" is wider in the installed face than the design's 95 pixels: the
// label grows with it, and every text of the dialog is shown whole.
TEST(NameDialog, ShowsEveryTextWhole) {
  TForm4 form;
  EXPECT_EQ(test_support::TextCount(form), 2);
  EXPECT_EQ(test_support::CutTexts(form), std::vector<std::string>{});
}

// A screen reader joins the field's text attribute runs into the line it speaks: one run over the
// whole text, or Orca reads "Имя" as "Им". The text, its selection on showing and its editing come
// through the same interface.
TEST(NameDialog, TheFieldsAccessibleTextIsWholeAndSelected) {
  TForm4 form;
  form.show();
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form.Edit1);
  ASSERT_NE(field, nullptr);
  QAccessibleTextInterface* text = field->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(field->role(), QAccessible::EditableText);
  EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Ваше имя"));
  EXPECT_EQ(field->text(QAccessible::Value), QStringLiteral("Имя"));
  EXPECT_TRUE(field->state().editable);
  for (int offset = 0; offset <= 3; ++offset) {
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->attributes(offset, &start, &end), QString());
    EXPECT_EQ(std::pair(start, end), std::pair(0, 3)) << "offset " << offset;
    EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), QStringLiteral("Имя"));
  }
  ASSERT_EQ(text->selectionCount(), 1) << "the offered name is selected, so typing replaces it";
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(0, 3));
  EXPECT_EQ(text->cursorPosition(), 3);
  EXPECT_EQ(text->text(0, 2), QStringLiteral("Им"));
  field->editableTextInterface()->replaceText(0, 3, QStringLiteral("Пётр"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("Пётр"));
  form.close();
}

// Each row: what the player does in one showing, whether it closes, and the name held after it.
TEST(NameDialog, ConfirmsOnlyANonEmptyNameAndKeepsTheLastOne) {
  TForm4 form;
  struct Showing {
    const char* what;
    std::function<void(TForm4&)> act;
    const char* playerName;
    const char* editTextAfter;
  };
  const Showing showings[] = {
      {"close box before any name", [](TForm4& f) { f.close(); }, "", "Имя"},
      {"empty name refused, then a name and Enter",
       [](TForm4& f) {
         f.Edit1->clear();
         QTest::mouseClick(f.Button1, Qt::LeftButton);
         EXPECT_TRUE(f.isVisible()) << "an empty name closed the dialog";
         QTest::keyClick(f.Edit1, Qt::Key_Return);
         EXPECT_TRUE(f.isVisible()) << "Enter with an empty name closed the dialog";
         test_support::TypeText(f.Edit1, QStringLiteral("Пётр"));
         QTest::keyClick(f.Edit1, Qt::Key_Return);
       },
       "Пётр", "Пётр"},
      {"typing replaces the offered text; the close box keeps the name confirmed before",
       [](TForm4& f) {
         EXPECT_EQ(f.Edit1->text(), QStringLiteral("Пётр")) << "the text of the last showing";
         QTest::keyClicks(f.Edit1, QStringLiteral("Anna"));
         QTest::keyClick(f.Edit1, Qt::Key_Escape);
         EXPECT_TRUE(f.isVisible()) << "Escape closed the dialog";
         f.close();
       },
       "Пётр", "Anna"},
      {"blanks count as a name",
       [](TForm4& f) {
         f.Edit1->setText(QStringLiteral("   "));
         QTest::mouseClick(f.Button1, Qt::LeftButton);
       },
       "   ", "   "},
      {"a long name keeps 99 characters",
       [](TForm4& f) {
         f.Edit1->clear();
         QTest::keyClicks(f.Edit1, QString(120, QLatin1Char('x')));
         QTest::keyClick(f.Edit1, Qt::Key_Enter);
       },
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
  };
  for (const Showing& showing : showings) {
    ModalDriver script({{"Form4", [&](QDialog&) { showing.act(form); }}});
    form.exec();
    EXPECT_TRUE(script.Done()) << showing.what;
    EXPECT_FALSE(form.isVisible()) << showing.what;
    EXPECT_EQ(form.PlayerName(), QString::fromUtf8(showing.playerName)) << showing.what;
    EXPECT_EQ(form.Edit1->text(), QString::fromUtf8(showing.editTextAfter)) << showing.what;
  }
}

}  // namespace
