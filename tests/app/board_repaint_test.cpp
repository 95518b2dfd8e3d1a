// The board control on the screen while the game draws on its picture: after every RefreshBoard
// the screen shows exactly the whole picture scaled, though only the drawn parts are redone. Run
// at the device pixel ratio of the environment (ctest also runs it at QT_SCALE_FACTOR=2).
#include <QBackingStore>
#include <QScreen>
#include <QTest>
#include <random>

#include "app/main_window.h"
#include "tests/support/pixel_art_check.h"
#include "tests/support/window_test_support.h"
#include "view/board_image.h"
#include "view/pixel_art.h"
#include "view/score_panel.h"
#include "view/sprite_sets.h"

class BoardRepaintTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void everyRefreshShowsTheWholePictureScaled_data();
  void everyRefreshShowsTheWholePictureScaled();

 private:
  std::unique_ptr<test_support::WorkingFolder> dir_;
};

void BoardRepaintTest::init() { dir_ = std::make_unique<test_support::WorkingFolder>(); }

void BoardRepaintTest::cleanup() { dir_.reset(); }

// What the screen shows of the board control, in device pixels: the window's buffer, which the
// offscreen screen's grab cuts to the window's size in logical pixels.
QImage BoardOnScreen(TForm1& form, view::BoardImage& board) {
  QPaintDevice* buffer = form.backingStore()->paintDevice();
  if (buffer == nullptr || buffer->devType() != QInternal::Image) return {};
  const QImage window = static_cast<QImage*>(buffer)->convertToFormat(QImage::Format_RGB32);
  const qreal ratio = form.devicePixelRatioF();
  const QRect control(board.mapTo(&form, QPoint(0, 0)), board.size());
  return window.copy(QRectF(QPointF(control.topLeft()) * ratio, QSizeF(control.size()) * ratio).toRect());
}

void BoardRepaintTest::everyRefreshShowsTheWholePictureScaled_data() {
  QTest::addColumn<bool>("large");
  QTest::newRow("1x") << false;
  QTest::newRow("1.5x") << true;
}

void BoardRepaintTest::everyRefreshShowsTheWholePictureScaled() {
  QFETCH(bool, large);
  auto form = test_support::OpenPlaying(dir_->Path("sharoryad.INI"), test_support::kQuietSettings);
  test_support::Item(*form, large ? "N15x1" : "N1x1")->trigger();
  // The board is drawn on as the window's front end draws on it.
  view::BoardImage& board = *test_support::Child<view::BoardImage>(*form, "Image1");
  QTRY_COMPARE(board.width(), large ? 960 : 640);
  QCoreApplication::processEvents();
  std::mt19937 dice(7);
  const auto roll = [&dice](int low, int high) { return std::uniform_int_distribution<int>(low, high)(dice); };
  const engine::SpriteSet sets[] = {engine::SpriteSet::ImageList1, engine::SpriteSet::ImageList2,
                                    engine::SpriteSet::ImageList3};
  for (int frame = 0; frame < 40; ++frame) {
    // A frame of sprites anywhere, odd places and places cut off at the edges included; now and
    // then the score, drawn without telling which part it changed.
    for (int sprite = roll(1, 3); sprite > 0; --sprite) {
      const engine::SpriteSet set = sets[roll(0, 2)];
      const int index = roll(0, view::SpriteSets::Instance().Count(set) - 1);
      const int x = roll(-40, 650);
      const int y = roll(-30, 300);
      board.DrawWithin(
          [&](QImage& picture) { return view::SpriteSets::Instance().DrawSprite(picture, set, index, x, y); });
    }
    if (frame % 7 == 3) {
      view::DrawScore(board.Picture(), frame * 11);
      board.update();
    }
    board.RepaintChanged();
    const QImage shown = BoardOnScreen(*form, board);
    const QImage whole = view::ScalePixelArt(board.Picture(), shown.size()).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(shown == whole, qPrintable(QStringLiteral("frame %1: %2 of the %3 x %4 pixels differ")
                                            .arg(frame)
                                            .arg(test_support::DifferentPixels(shown, whole))
                                            .arg(shown.width())
                                            .arg(shown.height())));
  }
}

QTEST_MAIN(BoardRepaintTest)
#include "board_repaint_test.moc"
