// A game ending in a record, with the real dialogs: name asked, file written, table shown.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "dialogs/dialog_record_ui.h"
#include "dialogs/name_dialog.h"
#include "dialogs/records_view.h"
#include "tests/support/file_contents.h"
#include "tests/support/modal_driver.h"
#include "tests/support/scratch_folder.h"
#include "view/name_codec.h"

namespace dialogs {
namespace {

using records::EnterRecord;
using records::LoadRecords;
using records::NameBytes;
using records::PrepareRecords;
using records::TRecordsTable;
using test_support::ModalDriver;
using test_support::ScratchFolder;
using view::EncodeName;

// Plays two finished games through one set of real dialogs and one records file, then checks the
// file against what the player entered. Each EnterRecord call runs the name dialog and then the
// records view, while a ModalDriver script acts inside each window as it opens. The in-memory
// table, the file and both forms carry over from the first call to the second, so the second
// result depends on the first.
QImage BlankPicture() {
  QImage picture(284, 170, QImage::Format_RGB32);
  picture.fill(Qt::black);
  return picture;
}

TEST(RecordEntryWithDialogs, TwoRecordsInOneRunWriteTheFileAndOpenTheView) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  TForm4 nameDialog;
  TForm5 recordsView(BlankPicture(), nullptr, file);
  DialogRecordUi ui(nameDialog, recordsView);
  TRecordsTable game{};
  // The scratch folder starts without a score file, hence false; the table is still ready for use
  // as the starting list.
  ASSERT_FALSE(PrepareRecords(game, file));

  ModalDriver first({
      {"Form4",
       [&](QDialog&) {
         nameDialog.Edit1->selectAll();
         test_support::TypeText(nameDialog.Edit1, QStringLiteral("Пётр"));
         QTest::keyClick(nameDialog.Edit1, Qt::Key_Return);
       }},
      {"Form5",
       [&](QDialog&) {
         EXPECT_EQ(NameBytes(recordsView.Table()[0]), EncodeName(QStringLiteral("Пётр")));
         EXPECT_EQ(recordsView.Table()[0].score, 150);
         QTest::mouseClick(recordsView.Image1, Qt::LeftButton, {}, QPoint(10, 10));
       }},
  });
  // The script must exist before this call, which returns only after both windows have closed.
  EnterRecord(game, 150, ui, file);
  EXPECT_TRUE(first.Done());

  // The second record of the run offers the name left in the field; the close box keeps it.
  ModalDriver second({
      {"Form4",
       [&](QDialog& dialog) {
         EXPECT_EQ(nameDialog.Edit1->text(), QStringLiteral("Пётр"));
         dialog.close();
       }},
      {"Form5", [&](QDialog&) { QTest::mouseClick(recordsView.Image1, Qt::LeftButton); }},
  });
  EnterRecord(game, 40, ui, file);
  EXPECT_TRUE(second.Done());

  TRecordsTable written{};
  ASSERT_TRUE(LoadRecords(written, file));
  const std::string petr = EncodeName(QStringLiteral("Пётр"));
  EXPECT_EQ(NameBytes(written[0]), petr);
  EXPECT_EQ(written[0].score, 150);
  // The starting table's top name: 150 pushed it from row 0 to row 1, and 40 then landed below it,
  // ahead of the "-" rows.
  EXPECT_EQ(NameBytes(written[1]), "\xCA\xEE\xF0\xEE\xEB\xFC");
  EXPECT_EQ(NameBytes(written[2]), petr);
  EXPECT_EQ(written[2].score, 40);
  EXPECT_EQ(NameBytes(written[3]), "-");
  EXPECT_EQ(recordsView.Table(), written);
}

}  // namespace
}  // namespace dialogs
