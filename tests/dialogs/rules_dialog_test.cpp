// The rules dialog offscreen: window, memo, button, and what it keeps between showings.
#include "dialogs/rules_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <cstdlib>

#include "dialogs/rules_text.h"
#include "tests/support/modal_driver.h"
#include "tests/support/whole_texts.h"

namespace {

using test_support::RunModal;

// Checks the rules window as a player meets it: its frame and place, its memo and button, and what
// survives closing. Tests of static properties only construct the form, those that depend on
// layout show it first, and those about closing run it through RunModal, whose callback acts while
// the dialog is up and has to close it. The two helpers turn the memo's scroll position into block
// numbers, so that scrolling can be checked by text line.
int TopVisibleBlock(const QPlainTextEdit& memo) { return memo.cursorForPosition(QPoint(0, 0)).blockNumber(); }

int BottomVisibleBlock(const QPlainTextEdit& memo) {
  // Height minus one is the lowest pixel row still inside the viewport.
  return memo.cursorForPosition(QPoint(0, memo.viewport()->height() - 1)).blockNumber();
}

TEST(RulesDialog, WindowIsAFixedDialogWithOnlyACloseButton) {
  TForm2 dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Правила игры"));
  EXPECT_EQ(dialog.size(), QSize(657, 447));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "the player cannot resize it";
  const Qt::WindowFlags flags = dialog.windowFlags();
  // Window types are values within a mask, not single bits, and Qt::Dialog includes the Qt::Window
  // bit. Comparing the masked value tells a dialog from a plain window, which a flag test might
  // not.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  for (Qt::WindowType wanted :
       {Qt::CustomizeWindowHint, Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint}) {
    EXPECT_TRUE(flags.testFlag(wanted)) << std::hex << wanted;
  }
  for (Qt::WindowType unwanted : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowContextHelpButtonHint, Qt::FramelessWindowHint}) {
    EXPECT_FALSE(flags.testFlag(unwanted)) << std::hex << unwanted;
  }
}

// Centred to within the window frame's thickness, which is not known before the window is mapped.
TEST(RulesDialog, OpensCentredOnTheDesktop) {
  TForm2 dialog;
  dialog.show();
  const QPoint desktop_centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  const QPoint centre = dialog.geometry().center();
  // Where the platform draws no frame this is zero, and the tolerance below shrinks to the one
  // pixel that integer centres can lose to rounding.
  const QSize frame_extra = dialog.frameGeometry().size() - dialog.size();
  EXPECT_LE(std::abs(centre.x() - desktop_centre.x()), frame_extra.width() + 1) << centre.x();
  EXPECT_LE(std::abs(centre.y() - desktop_centre.y()), frame_extra.height() + 1) << centre.y();
  dialog.hide();
}

TEST(RulesDialog, ComponentsSitAtTheirDesignPlaces) {
  TForm2 dialog;
  EXPECT_EQ(dialog.Memo1->objectName(), QStringLiteral("Memo1"));
  EXPECT_EQ(dialog.Memo1->geometry(), QRect(0, 0, 657, 409));
  EXPECT_EQ(dialog.BitBtn1->objectName(), QStringLiteral("BitBtn1"));
  EXPECT_EQ(dialog.BitBtn1->geometry(), QRect(296, 416, 89, 25));
}

TEST(RulesDialog, ShowsTheButtonsCaptionWhole) {
  TForm2 dialog;
  // The count proves that the check saw the caption; without it, an empty list of cut texts could
  // also mean that nothing was examined.
  EXPECT_EQ(test_support::TextCount(dialog), 1);
  EXPECT_EQ(test_support::CutTexts(dialog), std::vector<std::string>{});
}

TEST(RulesDialog, MemoUsesTheCourierFaceAtSixteenPixels) {
  TForm2 dialog;
  const QFont font = dialog.Memo1->font();
  EXPECT_EQ(font.family(), QStringLiteral("Courier"));
  EXPECT_EQ(font.pixelSize(), 16);
  // font() gives back the family that was asked for, even if it is not installed. QFontInfo
  // describes the face really used, which must keep the columns aligned.
  EXPECT_TRUE(QFontInfo(font).fixedPitch()) << "substituted by " << QFontInfo(font).family().toStdString();
  EXPECT_EQ(dialog.BitBtn1->font().family(), QStringLiteral("MS Sans Serif"));
}

TEST(RulesDialog, MemoHoldsTheRulesAndOpensOnTheFirstHeading) {
  TForm2 dialog;
  bool watchdog = false;
  RunModal(
      dialog,
      [&] {
        EXPECT_EQ(dialog.Memo1->toPlainText(), dialogs::RulesText());
        EXPECT_EQ(dialog.Memo1->verticalScrollBar()->value(), 0);
        EXPECT_EQ(TopVisibleBlock(*dialog.Memo1), 0);
        EXPECT_TRUE(dialog.Memo1->document()->firstBlock().text().contains(QStringLiteral("1.Принцип игры")));
        // Ends the modal loop from inside; otherwise RunModal would have to rely on its watchdog,
        // and the flag checked below would not stay false.
        dialog.accept();
      },
      &watchdog);
  EXPECT_FALSE(watchdog);
}

TEST(RulesDialog, ScrollBarIsVerticalOnlyAndReachesTheLastSection) {
  TForm2 dialog;
  QPlainTextEdit& memo = *dialog.Memo1;
  EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  dialog.show();
  QScrollBar& bar = *memo.verticalScrollBar();
  ASSERT_GT(bar.maximum(), 0) << "the rules are longer than the box";
  // The text ends in a line break, so the document has an empty block after the last rules line.
  // With 31 lines there are 32 blocks: last_block is 31 and the last rules line is block 30, hence
  // the "- 1" in the checks below.
  const int last_block = memo.document()->blockCount() - 1;
  EXPECT_LT(BottomVisibleBlock(memo), last_block - 1) << "the end is below the fold at first";
  bar.setValue(bar.maximum());
  EXPECT_GE(BottomVisibleBlock(memo), last_block - 1) << "the last rules line comes into view";
  dialog.hide();
}

// Long lines wrap at the box's width; the rules' own lines each fit on one visual line.
TEST(RulesDialog, MemoWrapsLongLinesAndTheRulesLinesFitItsWidth) {
  TForm2 dialog;
  QPlainTextEdit& memo = *dialog.Memo1;
  EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  dialog.show();
  for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
    memo.document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    EXPECT_EQ(block.lineCount(), 1) << block.text().toStdString();
  }
  // No spaces, so the line can only wrap in mid-word. Even at 4 pixels a character it would need
  // 800 pixels, more than the box's 657.
  memo.appendPlainText(QString(200, QLatin1Char('x')));
  QCoreApplication::processEvents();
  const QTextBlock long_line = memo.document()->lastBlock();
  memo.document()->documentLayout()->blockBoundingRect(long_line);
  EXPECT_GT(long_line.lineCount(), 1);
  dialog.hide();
}

TEST(RulesDialog, CloseButtonIsTheDefaultOkButtonAndClosesWithOk) {
  TForm2 dialog;
  EXPECT_EQ(dialog.BitBtn1->text(), QStringLiteral("Закрыть"));
  EXPECT_TRUE(dialog.BitBtn1->isDefault());
  EXPECT_FALSE(dialog.BitBtn1->icon().isNull()) << "the OK check-mark glyph";
  bool watchdog = false;
  const int result = RunModal(
      dialog, [&] { QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton); }, &watchdog);
  EXPECT_FALSE(watchdog);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(RulesDialog, TheWindowsCloseCommandHidesItWithoutDestroyingIt) {
  TForm2 dialog;
  QSignalSpy destroyed(&dialog, &QObject::destroyed);
  bool watchdog = false;
  const int result = RunModal(
      dialog, [&] { dialog.close(); }, &watchdog);
  EXPECT_FALSE(watchdog);
  // QDialog treats a window close as a rejection, while the button's click gives Accepted.
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
  // With this attribute set, close() would delete a dialog that lives on the stack here and that
  // is meant to be shown again.
  EXPECT_FALSE(dialog.testAttribute(Qt::WA_DeleteOnClose));
  QCoreApplication::processEvents();
  EXPECT_EQ(destroyed.count(), 0);
}

// Typed text and the scroll position survive closing and showing again, as one run goes.
TEST(RulesDialog, KeepsEditsAndScrollPositionBetweenShowings) {
  TForm2 dialog;
  QPlainTextEdit& memo = *dialog.Memo1;
  EXPECT_FALSE(memo.isReadOnly());
  bool watchdog = false;
  int scrolled_to = -1;
  RunModal(
      dialog,
      [&] {
        memo.setFocus();
        // Puts the typed text before the first heading, where the second showing looks for it.
        memo.moveCursor(QTextCursor::Start);
        QTest::keyClicks(&memo, QStringLiteral("Noted: "));
        QScrollBar& bar = *memo.verticalScrollBar();
        // Scrolling comes after typing, because typing brings the cursor into view and would pull
        // the memo back to the top.
        bar.setValue(bar.maximum());
        scrolled_to = bar.value();
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
      },
      &watchdog);
  ASSERT_FALSE(watchdog);
  // A position of 0 would make the later comparison pass even if the dialog reset its scrolling.
  ASSERT_GT(scrolled_to, 0);

  RunModal(
      dialog,
      [&] {
        EXPECT_EQ(memo.verticalScrollBar()->value(), scrolled_to);
        // Eleven spaces: one typed after the colon and the ten of the heading's indent.
        EXPECT_TRUE(memo.toPlainText().startsWith(QStringLiteral("Noted:           1.Принцип игры")));
        EXPECT_EQ(memo.toPlainText(), QStringLiteral("Noted: ") + dialogs::RulesText());
        dialog.close();
      },
      &watchdog);
  EXPECT_FALSE(watchdog);
}

}  // namespace
