// The records view: the file read at every showing, the rows on a fresh picture, a click closes it.
#include <gtest/gtest.h>

#include <QPainter>
#include <QScreen>
#include <QTest>

#include "modal_script.h"
#include "records/name_codec.h"
#include "records/records_view.h"
#include "temp_folder.h"

namespace records {
namespace {

using records_test::ModalScript;
using records_test::TempFolder;

// A stand-in for the framed picture: grey frame, black panel, so the test needs no art.
QImage BlankPicture() {
  QImage picture(284, 170, QImage::Format_RGB32);
  picture.fill(qRgb(150, 150, 150));
  // The painter is a temporary, so it has finished by the end of this statement and the picture
  // can be returned. The panel covers x 22 to 261 and y 30 to 160.
  QPainter(&picture).fillRect(22, 30, 240, 131, Qt::black);
  return picture;
}

// Pixels of green text on black; the small rows are smoothed, so any shade of pure green counts.
int GreenPixels(const QImage& picture, const QRect& area) {
  int count = 0;
  // QRect's bottom() and right() are the last pixels inside the area, hence <=: QRect(29, y, 13,
  // 9) gives 13 columns, x 29 to 41.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      // The grey frame has red 150 and the bare panel has green 0, so neither is counted.
      count += qRed(pixel) == 0 && qBlue(pixel) == 0 && qGreen(pixel) > 0 && qGreen(pixel) <= 128;
    }
  }
  return count;
}

// Shows the view modally, checks it while it is up, and closes it with a click on the picture.
void ShowAndClickClosed(TForm5& form, const std::function<void(TForm5&)>& check = {}) {
  ModalScript script({{"Form5", [&](QDialog&) {
                         if (check) check(form);
                         // The point is in Image1's own coordinates and lies within its 360 by 212
                         // area.
                         QTest::mouseClick(form.Image1(), Qt::LeftButton, {}, QPoint(300, 200));
                       }}});
  // exec() blocks until the dialog closes, so the script has to be waiting before it is called.
  script.Start();
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_TRUE(script.Done());
  EXPECT_FALSE(form.isVisible());
}

TEST(RecordsView, IsABorderlessWindowOfTheDesignedSize) {
  TForm5 form(BlankPicture());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Рекорды"));
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(form.size(), QSize(352, 212));
  // The picture's widget is 8 pixels wider than the window, which cuts off its right edge.
  EXPECT_EQ(form.Image1()->geometry(), QRect(0, 0, 360, 212));
}

TEST(RecordsView, TheDefaultTableShowsItsTenRowsInGreenAtTheirPlaces) {
  TempFolder folder;
  TRecordsTable defaults{};
  MakeDefaultRecords(defaults);
  SaveRecords(defaults, folder / "score.dat");
  QWidget mainWindow;  // an owner in a corner: the view still opens in the desktop's centre
  mainWindow.setGeometry(0, 0, 120, 90);
  mainWindow.show();
  TForm5 form(BlankPicture(), &mainWindow, folder / "score.dat");
  ShowAndClickClosed(form, [](TForm5& shown) {
    EXPECT_EQ(shown.geometry().center(), shown.screen()->availableGeometry().center());
  });

  // The table and the picture of the last showing stay readable after the dialog has closed.
  EXPECT_EQ(form.Table(), defaults);
  const QImage& picture = form.Picture();
  ASSERT_EQ(picture.size(), QSize(284, 170));
  for (int i = 0; i < 10; ++i) {
    // Rows are 13 pixels apart: row 0 starts at y 29, row 9 at 29 + 117 = 146.
    const int y = 29 + 13 * i;
    EXPECT_GT(GreenPixels(picture, QRect(29, y, 13, 9)), 0) << "rank of row " << i;
    EXPECT_GT(GreenPixels(picture, QRect(43, y, 20, 9)), 0) << "name of row " << i;
    EXPECT_GT(GreenPixels(picture, QRect(175, y, 20, 9)), 0) << "score of row " << i;
    // The strip is 12 pixels high, one less than the step between rows, so it stops short of the
    // next row.
    EXPECT_EQ(GreenPixels(picture, QRect(100, y, 70, 12)), 0) << "between name and score, row " << i;
  }
  // Row 0's name "Король" is wider than row 1's "-".
  EXPECT_GT(GreenPixels(picture, QRect(60, 29, 20, 9)), 0);
  // y 42 is row 1 (29 + 13), at the same x where row 0's longer name still has green.
  EXPECT_EQ(GreenPixels(picture, QRect(60, 42, 20, 9)), 0);
  EXPECT_EQ(GreenPixels(picture, QRect(0, 0, 284, 29)), 0) << "above the first row";
  EXPECT_EQ(GreenPixels(picture, QRect(0, 160, 284, 10)), 0) << "below the last row";
}

TEST(RecordsView, EveryShowingReadsTheFileAndStartsFromAFreshPicture) {
  TempFolder folder;
  const auto file = folder / "score.dat";
  // The form is built while the folder is still empty, so the records it shows below can only come
  // from a read made at the showing itself.
  TForm5 form(BlankPicture(), nullptr, file);

  TRecordsTable first{};
  MakeDefaultRecords(first);
  SetName(first[0], EncodeName(QStringLiteral("Очень длинное имя игрока")));
  first[0].score = -123456;
  SaveRecords(first, file);
  ShowAndClickClosed(form);
  EXPECT_EQ(form.Table(), first);
  EXPECT_GT(GreenPixels(form.Picture(), QRect(120, 29, 50, 9)), 0) << "the long name reaches x 120";

  // A copy with just row 0 changed: remains of the first showing could differ from the new table
  // in that row alone.
  TRecordsTable second = first;
  SetName(second[0], "A");
  second[0].score = 5;
  SaveRecords(second, file);
  ShowAndClickClosed(form, [&](TForm5& shown) {
    EXPECT_EQ(shown.Table(), second) << "read before it became visible";
  });
  // Whole pictures are compared, so a single pixel left over from the first showing would fail
  // here.
  EXPECT_EQ(form.Picture(), DrawRecordsTable(BlankPicture(), second));
  EXPECT_EQ(GreenPixels(form.Picture(), QRect(60, 29, 110, 12)), 0) << "a tail of the older name stays";
}

TEST(RecordsView, AFileThatCannotBeReadShowsTheDefaultTable) {
  TempFolder folder;
  TForm5 form(BlankPicture(), nullptr, folder / "missing.dat");
  ShowAndClickClosed(form);
  TRecordsTable defaults{};
  MakeDefaultRecords(defaults);
  EXPECT_EQ(form.Table(), defaults);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.dat")) << "the view never writes";
}

TEST(RecordsView, AShortFileFillsOnlyWhatItHolds) {
  TempFolder folder;
  const auto file = folder / "score.dat";
  TForm5 form(BlankPicture(), nullptr, file);
  TRecordsTable full{};
  MakeDefaultRecords(full);
  // A mark in the first showing's table. The second file ends before this score, so finding 555
  // again means the form kept its own earlier record.
  full[5].score = 555;
  SaveRecords(full, file);
  ShowAndClickClosed(form);

  TRecordsTable other{};
  SetName(other[0], "Short");
  other[0].score = 7;
  const RecordsFileBytes bytes = ToFileBytes(other);
  // Writing replaces the whole file, so it is now 104 bytes long: enough for row 0, but ending
  // before row 5's score, which is 0 in this table and would otherwise overwrite the 555.
  records_test::WriteBytes(file, std::vector<unsigned char>(bytes.begin(), bytes.begin() + 104));
  ShowAndClickClosed(form);
  EXPECT_EQ(NameBytes(form.Table()[0]), "Short");
  EXPECT_EQ(form.Table()[0].score, 7);
  EXPECT_EQ(form.Table()[5].score, 555) << "the rest keeps the earlier showing's records";
}

}  // namespace
}  // namespace records
