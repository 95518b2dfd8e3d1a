// The records view: the file read at every showing, the rows on a fresh picture, a click closes it.
#include "dialogs/records_view.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QtMath>
#include <algorithm>
#include <utility>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/modal_driver.h"
#include "tests/support/pixel_art_check.h"
#include "tests/support/scratch_folder.h"
#include "view/name_codec.h"

namespace dialogs {
namespace {

using records::MakeDefaultRecords;
using records::NameBytes;
using records::RecordsFileBytes;
using records::SaveRecords;
using records::SetName;
using records::ToFileBytes;
using records::TRecordsTable;
using test_support::ModalDriver;
using test_support::ScratchFolder;
using view::EncodeName;

// A stand-in for the framed picture: grey frame, black panel, so the test needs no art.
QImage BlankPicture() {
  QImage picture(284, 170, QImage::Format_RGB32);
  picture.fill(qRgb(150, 150, 150));
  QPainter(&picture).fillRect(22, 30, 240, 131, Qt::black);
  return picture;
}

// Pixels of green text on black; the small rows are smoothed, so any shade of pure green counts.
int GreenPixels(const QImage& picture, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      count += qRed(pixel) == 0 && qBlue(pixel) == 0 && qGreen(pixel) > 0 && qGreen(pixel) <= 128;
    }
  }
  return count;
}

// Shows the view modally, checks it while it is up, and closes it with a click on the picture.
void ShowAndClickClosed(TForm5& form, const std::function<void(TForm5&)>& check = {}) {
  ModalDriver script({{"Form5", [&](QDialog&) {
                         if (check) check(form);
                         QTest::mouseClick(form.Image1, Qt::LeftButton, {}, QPoint(300, 200));
                       }}});
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_TRUE(script.Done());
  EXPECT_FALSE(form.isVisible());
}

TEST(RecordsView, IsABorderlessWindowOfTheDesignedSize) {
  TForm5 form(BlankPicture());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Рекорды"));
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(form.size(), QSize(352, 212));
  EXPECT_EQ(form.Image1->geometry(), QRect(0, 0, 360, 212));
}

TEST(RecordsView, TheDefaultTableShowsItsTenRowsInGreenAtTheirPlaces) {
  ScratchFolder folder;
  TRecordsTable defaults{};
  MakeDefaultRecords(defaults);
  SaveRecords(defaults, folder / "score.dat");
  QWidget mainWindow;  // an owner in a corner: the view still opens in the desktop's centre
  mainWindow.setGeometry(0, 0, 120, 90);
  mainWindow.show();
  TForm5 form(BlankPicture(), &mainWindow, folder / "score.dat");
  ShowAndClickClosed(
      form, [](TForm5& shown) { EXPECT_EQ(shown.geometry().center(), shown.screen()->availableGeometry().center()); });

  EXPECT_EQ(form.Table(), defaults);
  const QImage& picture = form.Picture();
  ASSERT_EQ(picture.size(), QSize(284, 170));
  for (int i = 0; i < 10; ++i) {
    const int y = 29 + 13 * i;
    EXPECT_GT(GreenPixels(picture, QRect(29, y, 13, 9)), 0) << "rank of row " << i;
    EXPECT_GT(GreenPixels(picture, QRect(43, y, 20, 9)), 0) << "name of row " << i;
    EXPECT_GT(GreenPixels(picture, QRect(175, y, 20, 9)), 0) << "score of row " << i;
    EXPECT_EQ(GreenPixels(picture, QRect(100, y, 70, 12)), 0) << "between name and score, row " << i;
  }
  // Row 0's name "Король" is wider than row 1's "-".
  EXPECT_GT(GreenPixels(picture, QRect(60, 29, 20, 9)), 0);
  EXPECT_EQ(GreenPixels(picture, QRect(60, 42, 20, 9)), 0);
  EXPECT_EQ(GreenPixels(picture, QRect(0, 0, 284, 29)), 0) << "above the first row";
  EXPECT_EQ(GreenPixels(picture, QRect(0, 160, 284, 10)), 0) << "below the last row";
}

TEST(RecordsView, EveryShowingReadsTheFileAndStartsFromAFreshPicture) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  TForm5 form(BlankPicture(), nullptr, file);

  TRecordsTable first{};
  MakeDefaultRecords(first);
  SetName(first[0], EncodeName(QStringLiteral("Очень длинное имя игрока")));
  first[0].score = -123456;
  SaveRecords(first, file);
  ShowAndClickClosed(form);
  EXPECT_EQ(form.Table(), first);
  EXPECT_GT(GreenPixels(form.Picture(), QRect(120, 29, 50, 9)), 0) << "the long name reaches x 120";

  TRecordsTable second = first;
  SetName(second[0], "A");
  second[0].score = 5;
  SaveRecords(second, file);
  ShowAndClickClosed(form, [&](TForm5& shown) { EXPECT_EQ(shown.Table(), second) << "read before it became visible"; });
  EXPECT_EQ(form.Picture(), DrawRecordsTable(BlankPicture(), second));
  EXPECT_EQ(GreenPixels(form.Picture(), QRect(60, 29, 110, 12)), 0) << "a tail of the older name stays";
}

TEST(RecordsView, AFileThatCannotBeReadShowsTheDefaultTable) {
  ScratchFolder folder;
  TForm5 form(BlankPicture(), nullptr, folder / "missing.dat");
  ShowAndClickClosed(form);
  TRecordsTable defaults{};
  MakeDefaultRecords(defaults);
  EXPECT_EQ(form.Table(), defaults);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.dat")) << "the view never writes";
}

TEST(RecordsView, AShortFileFillsOnlyWhatItHolds) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  TForm5 form(BlankPicture(), nullptr, file);
  TRecordsTable full{};
  MakeDefaultRecords(full);
  full[5].score = 555;
  SaveRecords(full, file);
  ShowAndClickClosed(form);

  TRecordsTable other{};
  SetName(other[0], "Short");
  other[0].score = 7;
  const RecordsFileBytes bytes = ToFileBytes(other);
  test_support::WriteBytes(file, std::vector<unsigned char>(bytes.begin(), bytes.begin() + 104));
  ShowAndClickClosed(form);
  EXPECT_EQ(NameBytes(form.Table()[0]), "Short");
  EXPECT_EQ(form.Table()[0].score, 7);
  EXPECT_EQ(form.Table()[5].score, 555) << "the rest keeps the earlier showing's records";
}

// What the view shows, at the screen's own pixels, while it is up.
QImage ShownPicture(TForm5& form) {
  QImage shown;
  ShowAndClickClosed(form, [&](TForm5& up) { shown = up.Image1->grab().toImage(); });
  return shown;
}

// The picture fills 354 x 212 of the view (284 x 170 scaled by about 1.25, proportions kept).
constexpr QSize kShownSize(354, 212);

// The marks of Ё and Й stand apart from their letters in the shown table: at the view's size the
// rows are written large enough for it, where the 8-pixel text would run mark and letter together.
TEST(RecordsView, MarksAboveCapitalsStandApartFromTheirLetters) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  TForm5 form(BlankPicture(), nullptr, file);
  const auto inkRows = [&](const char* text) {
    TRecordsTable table{};
    MakeDefaultRecords(table);
    SetName(table[1], EncodeName(QString::fromUtf8(text)));
    SaveRecords(table, file);
    const QImage shown = ShownPicture(form);
    const qreal scale = static_cast<qreal>(shown.width()) / 284;
    // The name of row 1 (y 42), from below row 0's text to row 2's.
    const QRect name(qRound(43 * scale), qRound(40 * scale), qRound(30 * scale), qRound(15 * scale));
    std::vector<bool> rows;
    for (int y = name.top(); y <= name.bottom(); ++y) {
      bool ink = false;
      for (int x = name.left(); x <= name.right(); ++x) {
        const QRgb pixel = shown.pixel(x, y);
        ink = ink || (qGreen(pixel) > 48 && qRed(pixel) < 16 && qBlue(pixel) < 16);
      }
      rows.push_back(ink);
    }
    return rows;
  };
  const auto firstInk = [](const std::vector<bool>& rows) {
    return static_cast<int>(std::find(rows.begin(), rows.end(), true) - rows.begin());
  };
  for (const auto& [marked, plain] : {std::pair{"ЁЁЁ", "ЕЕЕ"}, std::pair{"ЙЙЙ", "ИИИ"}}) {
    SCOPED_TRACE(marked);
    const std::vector<bool> markedRows = inkRows(marked);
    const std::vector<bool> plainRows = inkRows(plain);
    const int letterTop = firstInk(plainRows);
    ASSERT_LT(letterTop, static_cast<int>(plainRows.size()));
    EXPECT_LT(firstInk(markedRows), letterTop - 1) << "the mark is drawn above its letter";
    EXPECT_FALSE(markedRows[static_cast<std::size_t>(letterTop - 1)]) << "a clear row between mark and letter";
  }
}

// The frame is shown in whole pixels at the screen's pixel ratio: every screen pixel that lies
// within one pixel of the picture has that pixel's exact colour (no blur of a smoothed stretch).
TEST(RecordsView, FrameIsShownInWholePixelsAtTheScreensPixelRatio) {
  ScratchFolder folder;
  TRecordsTable table{};
  MakeDefaultRecords(table);
  SaveRecords(table, folder / "score.dat");
  // A picture with one-pixel detail everywhere: a checkerboard frame around the black panel.
  QImage blank = BlankPicture();
  for (int y = 0; y < blank.height(); ++y)
    for (int x = 0; x < blank.width(); ++x)
      if (!QRect(22, 30, 240, 131).contains(x, y) && (x + y) % 2 == 0) blank.setPixel(x, y, qRgb(200, 30, 30));
  TForm5 form(blank, nullptr, folder / "score.dat");
  const QImage shown = ShownPicture(form).convertToFormat(QImage::Format_RGB32);
  const qreal ratio = test_support::AskedPixelRatio();
  ASSERT_EQ(shown.size(), QSize(360, 212) * ratio) << "the picture control at the screen's pixel ratio";
  const QSize device = kShownSize * ratio;
  // Above the first row and below the last one only the frame is shown.
  for (const QRect& area : {QRect(0, 0, device.width(), qFloor(29 * device.height() / 170.0)),
                            QRect(0, qCeil(157 * device.height() / 170.0), device.width(),
                                  device.height() - qCeil(157 * device.height() / 170.0))}) {
    SCOPED_TRACE(area.y());
    // About 1 in 25 at 1.25 times, a third at 2.5 times: what the check below looks at.
    EXPECT_GT(test_support::WholePixels(blank, device, area), area.width() * area.height() / 50);
    EXPECT_EQ(test_support::BlurredPixels(blank, shown, device, area), 0);
  }
}

}  // namespace
}  // namespace dialogs
