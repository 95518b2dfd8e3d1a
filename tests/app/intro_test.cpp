// The intro in the real main window offscreen: the title picture over the board, the trumpeter
// frames as pixels, the timer that drives them, and the clicks and the piece that end it.
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "dialogs/records_view.h"
#include "engine/geometry.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/modal_driver.h"
#include "tests/support/window_test_support.h"
#include "view/art_layout.h"
#include "view/board_image.h"
#include "view/fonts.h"
#include "view/intro_image.h"
#include "view/pictures.h"

using test_support::ModalDriver;

namespace {

namespace art = view::art;

constexpr const char* kQuietSettings = "[Main]\nMusic=1\n";

const QRect kLeftRegion(art::kIntroLeftX, art::kIntroLeftY, art::kIntroLeftWidth, art::kIntroFrameHeight);
const QRect kRightRegion(art::kIntroRightX, art::kIntroRightY, art::kIntroRightWidth, art::kIntroFrameHeight);

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

QImage IntroPicture() { return view::LoadPicture(view::kIntroPicturePath); }

// Frame `frame` cut straight from its stored strip.
QImage StripFrame(const char* strip, int frame, int width) {
  return view::LoadPicture(strip).copy(frame * width, 0, width, art::kIntroFrameHeight);
}

// The title picture with frame `frame` in both regions, built independently of the window.
QImage ExpectedPicture(int frame) {
  QImage picture = IntroPicture();
  const QImage left = StripFrame(":/imagelist4.png", frame, art::kIntroLeftWidth);
  const QImage right = StripFrame(":/imagelist5.png", frame, art::kIntroRightWidth);
  for (int y = 0; y < art::kIntroFrameHeight; ++y) {
    for (int x = 0; x < art::kIntroLeftWidth; ++x)
      picture.setPixel(kLeftRegion.x() + x, kLeftRegion.y() + y, left.pixel(x, y));
    for (int x = 0; x < art::kIntroRightWidth; ++x)
      picture.setPixel(kRightRegion.x() + x, kRightRegion.y() + y, right.pixel(x, y));
  }
  return picture;
}

// Mean difference per colour channel of two images of one size (0 when equal); two ways of
// smoothing a stretched picture differ by a little at the edges of its shapes.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

QRect CellRect(int column, int row) {
  return {engine::CellX(column), engine::CellY(row), engine::kCellWidth, engine::kCellHeight};
}

// The cells of the board picture that do not look like the empty cell: the balls on it.
std::vector<QPoint> BallCells(const view::BoardImage& board, const QImage& emptyCell) {
  const QImage shown = Rgb(board.Picture());
  std::vector<QPoint> balls;
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row)
      if (shown.copy(CellRect(column, row)) != emptyCell) balls.emplace_back(column, row);
  return balls;
}

// The window's parts, found as a player's tools would find them: by their designer names.
struct Window {
  test_support::GameWindow form;
  view::BoardImage* board;
  view::IntroImage* intro;
  QTimer* introTimer;
  // The top-left cell as the cleared board of start-up shows it.
  QImage emptyCell;

  QAction* Item(const char* name) const { return form->findChild<QAction*>(QString::fromLatin1(name)); }
  std::vector<QPoint> Balls() const { return BallCells(*board, emptyCell); }
  bool IntroOver() const { return intro->isHidden() && !introTimer->isActive(); }
  void Tick() const { QVERIFY(QMetaObject::invokeMethod(introTimer, "timeout")); }
  QPoint InWindow(const QPoint& onBoard) const { return board->mapTo(form.get(), onBoard); }
};

// The window as main() makes it, not shown yet.
Window Made(const QString& iniPath, const QByteArray& settings) {
  QFile file(iniPath);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(settings);
  file.close();
  Window window;
  window.form = test_support::GameWindow(session::StartOptions{iniPath.toStdString(), 7});
  window.board = window.form->findChild<view::BoardImage*>(QStringLiteral("Image1"));
  window.intro = window.form->findChild<view::IntroImage*>(QStringLiteral("Image2"));
  window.introTimer = window.form->findChild<QTimer*>(QStringLiteral("Timer3"));
  window.emptyCell = Rgb(window.board->Picture()).copy(CellRect(0, 0));
  return window;
}

// Shown, with the intro's own timer stopped before any tick when the test drives the ticks.
Window Shown(const QString& iniPath, const QByteArray& settings, bool holdIntro) {
  Window window = Made(iniPath, settings);
  if (holdIntro) window.introTimer->stop();
  window.form->show();
  QCoreApplication::processEvents();
  return window;
}

QPoint CellCentre(const QPoint& cell) {
  return {engine::CellX(cell.x()) + engine::kCellWidth / 2, engine::CellY(cell.y()) + engine::kCellHeight / 2};
}

}  // namespace

class IntroTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void pictureCoversTheBoardAtStart_data();
  void pictureCoversTheBoardAtStart();
  void framesDrawnOnScreenAtEachTickOverAGame();
  void introAnimatesByItsOwnTimer();
  void clickOnTheBoardAreaReachesThePicture();
  void recordsShownOverTheRunningIntro();
  void theIntroPiecesEndEndsTheIntro();

 private:
  // A fresh working folder with the fixture media ("intro.mp3", "music.mp3" of 600 ms ...).
  std::unique_ptr<test_support::MediaFolder> media_;
  QString iniPath_;
};

void IntroTest::init() {
  media_ = std::make_unique<test_support::MediaFolder>();
  iniPath_ = QString::fromStdString((media_->Path() / "sharoryad.INI").string());
}

void IntroTest::cleanup() { media_.reset(); }

void IntroTest::pictureCoversTheBoardAtStart_data() {
  QTest::addColumn<QByteArray>("settings");
  QTest::addColumn<QSize>("client");
  QTest::newRow("1x") << QByteArray(kQuietSettings) << QSize(640, 290);
  QTest::newRow("1.5x") << QByteArray("[Main]\nMusic=1\nRes=1\n") << QSize(960, 435);
}

void IntroTest::pictureCoversTheBoardAtStart() {
  QFETCH(QByteArray, settings);
  QFETCH(QSize, client);
  // Looked at before any event is handled, so no tick has come yet.
  Window window = Made(iniPath_, settings);
  QVERIFY(window.introTimer->isActive());
  QCOMPARE(window.introTimer->interval(), 80);
  QCOMPARE(Rgb(window.intro->Picture()), IntroPicture());
  // Every cell of the board under it looks alike: no ball yet.
  QVERIFY(window.Balls().empty());
  window.introTimer->stop();
  window.form->show();
  QVERIFY(window.intro->isVisible());
  QTRY_COMPARE(window.intro->geometry(), QRect(QPoint(0, 0), client));
  QCOMPARE(window.board->geometry(), window.intro->geometry());
  const QObjectList layers = window.form->centralWidget()->children();
  QVERIFY(layers.indexOf(window.intro) > layers.indexOf(window.board));
  // What is on screen is the title picture stretched over the whole client area.
  const QImage shown = window.form->centralWidget()->grab().toImage();
  QCOMPARE(shown.size(), client);
  const QImage stretched = IntroPicture().scaled(client, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const double difference = MeanDifference(Rgb(shown), stretched);
  QVERIFY2(difference < 3.0, qPrintable(QString::number(difference)));
  // The board under it would be far off.
  QVERIFY(MeanDifference(Rgb(view::BoardPicture()).scaled(client), stretched) > 20.0);
}

void IntroTest::framesDrawnOnScreenAtEachTickOverAGame() {
  Window window = Shown(iniPath_, kQuietSettings, true);
  // A game on the hidden board: the picture still covers it.
  window.Item("N2")->trigger();
  QVERIFY(test_support::PlayedOut(*window.form));
  QCOMPARE(window.Balls().size(), std::size_t{3});
  // The first pass and the loop's first frame, after the trumpeters' breath.
  const int frames[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    window.Tick();
    const QByteArray where = "tick " + QByteArray::number(static_cast<int>(i));
    // Both frames in the picture and the rest of it untouched.
    QVERIFY2(Rgb(window.intro->Picture()) == ExpectedPicture(frames[i]), where.constData());
    if (i == 0) QCOMPARE(Rgb(window.form->centralWidget()->grab().toImage()), ExpectedPicture(0));
  }
  // The breath is a wait on the session's clock: the window goes on answering with frame 9 shown,
  // and frame 7 comes once the 400 ms are over.
  window.introTimer->stop();
  QElapsedTimer breath;
  breath.start();
  window.Tick();
  QCOMPARE(window.introTimer->interval(), 180);
  QCoreApplication::processEvents();
  QVERIFY(Rgb(window.intro->Picture()) == ExpectedPicture(9));
  QVERIFY(test_support::PlayedOut(*window.form));
  QVERIFY2(breath.elapsed() >= 400, qPrintable(QString::number(breath.elapsed())));
  QVERIFY(Rgb(window.intro->Picture()) == ExpectedPicture(7));
  // Drawn on screen at once, not at some later paint.
  const QImage shown = window.intro->grab().toImage();
  QCOMPARE(Rgb(shown).copy(kLeftRegion), ExpectedPicture(7).copy(kLeftRegion));
  QVERIFY(!window.intro->isHidden());
}

void IntroTest::introAnimatesByItsOwnTimer() {
  Window window = Shown(iniPath_, kQuietSettings, false);
  // Ten frames at 80 ms, then the loop at 180 ms with its pauses; it never ends with music off.
  QTRY_VERIFY_WITH_TIMEOUT(window.introTimer->interval() == 180, 5000);
  QTRY_VERIFY_WITH_TIMEOUT(Rgb(window.intro->Picture()) == ExpectedPicture(9), 5000);
  QVERIFY(window.introTimer->isActive());
  QVERIFY(window.intro->isVisible());
}

void IntroTest::clickOnTheBoardAreaReachesThePicture() {
  Window window = Shown(iniPath_, kQuietSettings, true);
  // A game under the picture with a ball where the player clicks.
  window.Item("N2")->trigger();
  const std::vector<QPoint> under = window.Balls();
  QCOMPARE(under.size(), std::size_t{3});
  auto* bounce = window.form->findChild<QTimer*>(QStringLiteral("Timer1"));
  QTest::mouseClick(window.form->windowHandle(), Qt::LeftButton, {}, window.InWindow(CellCentre(under[0])));
  // The release ended the intro instead of selecting the ball; the new game dealt afresh.
  QTRY_VERIFY(window.IntroOver());
  QVERIFY(!bounce->isActive());
  const std::vector<QPoint> dealt = window.Balls();
  QCOMPARE(dealt.size(), std::size_t{3});
  QVERIFY(dealt != under);
  // From now on the same kind of click reaches the board and selects the ball.
  QTest::mouseClick(window.form->windowHandle(), Qt::LeftButton, {}, window.InWindow(CellCentre(dealt[0])));
  QTRY_VERIFY(bounce->isActive());
}

void IntroTest::recordsShownOverTheRunningIntro() {
  Window window = Shown(iniPath_, kQuietSettings, false);
  int ticks = 0;
  QObject::connect(window.introTimer, &QTimer::timeout, window.form.get(), [&ticks] { ++ticks; });
  bool shownOverIntro = false;
  int ticksAtOpen = -1;
  bool closed = false;
  // Polled from inside the table's own event loop.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* table = window.form->findChild<TForm5*>(QStringLiteral("Form5"));
    if (table == nullptr || !table->isVisible()) return;
    if (ticksAtOpen < 0) {
      shownOverIntro = window.intro->isVisible();
      ticksAtOpen = ticks;
    } else if (ticks >= ticksAtOpen + 3) {
      // The intro went on ticking behind the table.
      table->reject();
      closed = true;
    }
  });
  watch.start(10);
  QTimer::singleShot(0, window.Item("N15"), &QAction::trigger);
  QTRY_VERIFY_WITH_TIMEOUT(closed, 5000);
  QVERIFY(shownOverIntro);
  QVERIFY(window.introTimer->isActive());
  QVERIFY(window.intro->isVisible());
}

void IntroTest::theIntroPiecesEndEndsTheIntro() {
  // Music on: the fixture's intro piece plays from start-up and its end ends the intro by itself.
  ModalDriver closer;
  Window window = Shown(iniPath_, "[Main]\n", false);
  QVERIFY(!window.IntroOver());
  QTRY_VERIFY_WITH_TIMEOUT(window.IntroOver(), 5000);
  QCOMPARE(window.Balls().size(), std::size_t{3});
  QCOMPARE(closer.seen.size(), std::size_t{0});
}

int main(int argc, char** argv) {
  app::Application application(argc, argv);
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  IntroTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "intro_test.moc"
