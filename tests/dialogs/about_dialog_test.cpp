// The about box offscreen: frameless window, pictures, labels, the contact link and closing.
#include "dialogs/about_dialog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <vector>

#include "tests/support/modal_driver.h"
#include "tests/support/pixel_art_check.h"
#include "tests/support/whole_texts.h"

namespace {

using test_support::RunModal;

// Builds the about box afresh in each test and compares it with literal design values, first as a
// window, then label by label and as whole texts. Later tests drive it through RunModal, clicking
// from inside the modal loop and checking the dialog's result afterwards. The mail link goes to a
// recording opener set on the dialog, so a click is observed as a URL. The last two tests grab the
// shown box and compare pixels, and are skipped when the picture resources are absent.
TEST(AboutDialog, WindowIsABorderlessBoxOfTheDesignSize) {
  TForm3 dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О программе"));
  EXPECT_EQ(dialog.size(), QSize(487, 183));
  // Equal minimum and maximum sizes are what keep the box from being resized.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
  // The mask leaves only the window type bits, so hints such as the frameless one do not disturb
  // the comparison.
  EXPECT_EQ(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_TRUE(dialog.autoFillBackground());
  EXPECT_EQ(dialog.palette().color(QPalette::Window), dialog.palette().color(QPalette::Button))
      << "the button-face colour";
  dialog.show();
  EXPECT_EQ(dialog.frameGeometry(), dialog.geometry()) << "no frame, no title bar";
  const QPoint desktop_centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // The length adds the offsets of both axes, so 2 allows about a pixel of rounding on each when
  // the centres are halved to whole numbers.
  EXPECT_LE((dialog.geometry().center() - desktop_centre).manhattanLength(), 2);
  dialog.hide();
}

// The rows run from top to bottom. A row with no fixed text still has to show something other than
// blanks, and the size check against sizeHint() holds for any wording.
TEST(AboutDialog, LabelsSitAtTheirPlacesAsWideAsTheirTextsInsideTheBox) {
  TForm3 dialog;
  const struct {
    QLabel* label;
    const char* name;
    QPoint at;
    bool bold;
    const char* text;  // nullptr: a credit line of our own choosing
  } rows[] = {
      {dialog.Label4, "Label4", {168, 8}, true, "Шароряд"}, {dialog.Label1, "Label1", {168, 24}, false, nullptr},
      {dialog.Label2, "Label2", {168, 48}, false, nullptr}, {dialog.Label3, "Label3", {168, 64}, false, nullptr},
      {dialog.Label5, "Label5", {160, 96}, true, nullptr},  {dialog.Label6, "Label6", {160, 112}, true, "2009 год."},
      {dialog.Label8, "Label8", {160, 128}, true, nullptr}, {dialog.Label7, "Label7", {160, 152}, true, "Версия 1.2"},
  };
  const QRect client = dialog.rect();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QLabel& label = *row.label;
    EXPECT_EQ(label.objectName(), QString::fromLatin1(row.name));
    EXPECT_EQ(label.pos(), row.at);
    if (row.text != nullptr) {
      EXPECT_EQ(label.text(), QString::fromUtf8(row.text));
    }
    EXPECT_FALSE(label.text().trimmed().isEmpty());
    EXPECT_EQ(label.size(), label.sizeHint()) << "as wide as its text";
    EXPECT_TRUE(client.contains(label.geometry())) << "cut off by the box's edge";
    // QFont::family() gives the family that was asked for, so this holds even when another
    // installed face is substituted.
    EXPECT_EQ(label.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(label.font().pixelSize(), 11);
    EXPECT_EQ(label.font().bold(), row.bold);
  }
}

TEST(AboutDialog, ShowsEveryTextWhole) {
  TForm3 dialog;
  // The nine texts are the eight labels and the button. The count comes first because an empty
  // list of cut texts would also result from finding no texts at all.
  EXPECT_EQ(test_support::TextCount(dialog), 9);
  EXPECT_EQ(test_support::CutTexts(dialog), std::vector<std::string>{});
}

TEST(AboutDialog, NoTwoTextsOverlap) {
  TForm3 dialog;
  const std::vector<QWidget*> texts{dialog.Label4, dialog.Label1, dialog.Label2, dialog.Label3, dialog.Label5,
                                    dialog.Label6, dialog.Label8, dialog.Label7, dialog.BitBtn1};
  for (size_t i = 0; i < texts.size(); ++i) {
    // Starting at i + 1 checks each pair once and never a widget against itself: nine texts make
    // 36 pairs. Rectangles that merely touch do not intersect and pass.
    for (size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(texts[i]->geometry().intersects(texts[j]->geometry()))
          << texts[i]->objectName().toStdString() << " overlaps " << texts[j]->objectName().toStdString();
    }
  }
}

TEST(AboutDialog, ContactLinkLooksLikeALink) {
  TForm3 dialog;
  const QLabel& link = *dialog.Label8;
  EXPECT_EQ(link.text(), dialogs::ContactAddress());
  EXPECT_TRUE(link.font().underline());
  EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_NE(dialog.Label7->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << "only the link is blue";
}

TEST(AboutDialog, ContactUrlIsAPlainMailtoOfTheShownAddress) {
  const QUrl url = dialogs::ContactMailUrl();
  EXPECT_TRUE(url.isValid());
  EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(url.path(), dialogs::ContactAddress());
  EXPECT_FALSE(url.hasQuery());
  EXPECT_FALSE(url.hasFragment());
  // Comparing the whole string as well catches anything added around the scheme and path that were
  // checked separately.
  EXPECT_EQ(url.toString(), QStringLiteral("mailto:") + dialogs::ContactAddress());
  EXPECT_EQ(dialogs::ContactAddress().count(QLatin1Char('@')), 1);
}

// Clicking the address hands exactly the mailto link to the desktop and leaves the box open;
// other buttons and a release outside the link do nothing.
TEST(AboutDialog, ClickOnTheAddressOpensAMailMessageAndKeepsTheBoxOpen) {
  TForm3 dialog;
  std::vector<QUrl> opened;
  // The replacement opener records the URL in place of the dialog's own way of opening it, so the
  // test can count the calls.
  dialog.SetMailOpener([&](const QUrl& url) { opened.push_back(url); });
  bool watchdog = false;
  const int result = RunModal(
      dialog,
      [&] {
        QTest::mouseClick(dialog.Label8, Qt::RightButton);
        // The point is in the label's own coordinates, 5 pixels past its width: for a label 100
        // wide, x is 105.
        QTest::mouseClick(dialog.Label8, Qt::LeftButton, {}, QPoint(dialog.Label8->width() + 5, 2));
        EXPECT_TRUE(opened.empty());
        QTest::mouseClick(dialog.Label8, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "the box stays open";
        // The box stays open after the link is clicked, so the script has to press the button to
        // end the modal run with Accepted.
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
      },
      &watchdog);
  EXPECT_FALSE(watchdog);
  EXPECT_EQ(result, QDialog::Accepted);
  // This must stop the test on failure, since the next line reads the first element.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], dialogs::ContactMailUrl());
}

TEST(AboutDialog, CloseButtonIsTheDefaultOkButtonAndTheBoxCanBeShownAgain) {
  TForm3 dialog;
  EXPECT_EQ(dialog.BitBtn1->text(), QStringLiteral("Закрыть"));
  EXPECT_EQ(dialog.BitBtn1->geometry(), QRect(384, 152, 97, 25));
  EXPECT_TRUE(dialog.BitBtn1->isDefault());
  EXPECT_FALSE(dialog.BitBtn1->icon().isNull());
  // The same object is shown twice, so anything the first closing leaves behind would show up in
  // the second round.
  for (int showing = 0; showing < 2; ++showing) {
    bool watchdog = false;
    const int result = RunModal(
        dialog, [&] { QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton); }, &watchdog);
    EXPECT_FALSE(watchdog);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST(AboutDialog, PictureFramesSitAtTheirPlaces) {
  TForm3 dialog;
  EXPECT_EQ(dialog.Image1->objectName(), QStringLiteral("Image1"));
  EXPECT_EQ(dialog.Image1->geometry(), QRect(8, 8, 152, 76));
  EXPECT_EQ(dialog.Image2->objectName(), QStringLiteral("Image2"));
  // The frame reaches down to y 193, beyond the box's height of 183. The 90 x 90 picture, unscaled
  // and aligned to the top left, ends at 178 and still fits, so the alignment and the scaling flag
  // below matter.
  EXPECT_EQ(dialog.Image2->geometry(), QRect(32, 88, 105, 105));
  EXPECT_EQ(dialog.Image2->alignment(), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_FALSE(dialog.Image2->hasScaledContents());
}

// Needs the program's pictures; skipped in a build without them.
TEST(AboutDialog, ShowsThePicturesAtTheirOwnSizeWithTheFiguresBackgroundClear) {
  if (!QFile::exists(QStringLiteral(":/about_king.png")) || !QFile::exists(QStringLiteral(":/about_figure.png"))) {
    GTEST_SKIP() << "the about pictures are not linked into this build";
  }
  TForm3 dialog;
  EXPECT_EQ(dialog.Image1->pixmap().size(), QSize(152, 76));
  const QImage figure = dialog.Image2->pixmap().toImage();
  ASSERT_EQ(figure.size(), QSize(90, 90));
  EXPECT_EQ(qAlpha(figure.pixel(0, 89)), 0) << "the bottom-left colour is see-through";
  dialog.show();
  const QImage shown = dialog.grab().toImage();
  const QRgb face = dialog.palette().color(QPalette::Window).rgb();
  // The point is the frame's corner (32, 88) plus the picture's bottom-left pixel (0, 89). The
  // mask drops alpha, leaving only the colours to compare.
  EXPECT_EQ(shown.pixel(32, 88 + 89) & 0xFFFFFFu, face & 0xFFFFFFu) << "the box's colour shows through";
  dialog.hide();
}

// The crowned king is shown in whole pixels at the screen's pixel ratio: on a screen of ratio 2
// every picture pixel is a 2 x 2 block of its exact colour, not a smoothed stretch.
TEST(AboutDialog, KingIsShownInWholePixelsAtTheScreensPixelRatio) {
  const QImage king(QStringLiteral(":/about_king.png"));
  if (king.isNull()) {
    GTEST_SKIP() << "the about pictures are not linked into this build";
  }
  TForm3 dialog;
  dialog.show();
  const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
  dialog.hide();
  const qreal ratio = test_support::AskedPixelRatio();
  // The copy below relies on this size: at ratio 2 the grab has to be 974 x 366.
  ASSERT_EQ(shown.size(), QSize(487, 183) * ratio);
  // The frame's corner (8, 8) and the picture's size are both scaled to device pixels. At ratio 2
  // a 152 x 76 picture lies at (16, 16) and covers 304 x 152.
  const QRect place(QPointF(8 * ratio, 8 * ratio).toPoint(), king.size() * ratio);
  const QImage picture = shown.copy(place);
  const QRect everywhere(QPoint(0, 0), place.size());
  // The count has to equal the full area, 46208 pixels for 304 x 152, so not one pixel may differ.
  EXPECT_EQ(test_support::WholePixels(king, place.size(), everywhere), place.width() * place.height());
  EXPECT_EQ(test_support::BlurredPixels(king.convertToFormat(QImage::Format_RGB32), picture, place.size(), everywhere),
            0);
}

}  // namespace
