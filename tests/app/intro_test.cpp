// The intro of the real main window offscreen: the title picture over the board, the trumpeter
// frames and their timing, the end by a click or by the fanfare's end, and the menu meanwhile.
#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/application.h"
#include "view/board_image.h"
#include "view/intro_image.h"
#include "app/main_window.h"
#include "audio/music.h"
#include "tests/support/audio_fixtures.h"
#include "dialogs/records_view.h"
#include "view/art_layout.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "tests/support/modal_closer.h"
#include "tests/support/window_test_support.h"

using test_support::BallsOnBoard;
using test_support::CellCentre;
using test_support::kQuietSettings;
using test_support::ModalCloser;
using test_support::OpenWithIntroHeld;

namespace {

namespace art = view::art;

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
    for (int x = 0; x < art::kIntroLeftWidth; ++x) picture.setPixel(kLeftRegion.x() + x, kLeftRegion.y() + y, left.pixel(x, y));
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



// The intro is over when its picture no longer covers the board and its timer is off.
bool IntroOver(TForm1& form) { return form.Image2->isHidden() && !form.Timer3.isActive(); }

}  // namespace

class IntroTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void pictureCoversTheBoardAtStart_data();
  void pictureCoversTheBoardAtStart();
  void framesAndTimingDrivenByTheTick();
  void introAnimatesByItsOwnTimer();
  void clickBeforeTheFirstTick();
  void clickOnTheBoardAreaReachesThePicture();
  void newGameDuringTheIntroAndAgainAtItsEnd();
  void recordsShownOverTheRunningIntro();
  void musicOnWithNothingOpenStillAnimatesAndEndsOnAClick();
  void musicEndRule_data();
  void musicEndRule();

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
  test_support::WriteText(iniPath_, settings);
  // Looked at before any event is handled, so no tick has come yet.
  auto form = std::make_unique<TForm1>(StartOptions{iniPath_.toStdString(), 7});
  QVERIFY(form->Timer3.isActive());
  QCOMPARE(form->Timer3.interval(), 80);
  QCOMPARE(form->IntroFrame(), -1);
  QCOMPARE(Rgb(form->Image2->Picture()), IntroPicture());
  QCOMPARE(BallsOnBoard(*form), 0);
  form->Timer3.stop();
  form->show();
  QVERIFY(form->Image2->isVisible());
  QTRY_COMPARE(form->Image2->geometry(), QRect(QPoint(0, 0), client));
  QCOMPARE(form->Image1->geometry(), form->Image2->geometry());
  const QObjectList layers = form->centralWidget()->children();
  QVERIFY(layers.indexOf(form->Image2) > layers.indexOf(form->Image1));
  // What is on screen is the title picture stretched over the whole client area.
  const QImage shown = form->centralWidget()->grab().toImage();
  QCOMPARE(shown.size(), client);
  const QImage stretched = IntroPicture().scaled(client, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const double difference = MeanDifference(Rgb(shown), stretched);
  QVERIFY2(difference < 3.0, qPrintable(QString::number(difference)));
  // The board under it would be far off.
  QVERIFY(MeanDifference(Rgb(view::BoardPicture()).scaled(client), stretched) > 20.0);
}

void IntroTest::framesAndTimingDrivenByTheTick() {
  auto form = OpenWithIntroHeld(iniPath_, kQuietSettings);
  QCOMPARE(form->IntroFrame(), -1);
  struct Tick {
    int frame;
    int intervalAfter;
    bool paused;
  };
  std::vector<Tick> ticks;
  for (int frame = 0; frame <= 9; ++frame) ticks.push_back({frame, 80, false});
  for (int loop = 0; loop < 3; ++loop) {
    ticks.push_back({7, 180, true});
    ticks.push_back({8, 180, false});
    ticks.push_back({9, 180, false});
  }
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const Tick& tick = ticks[i];
    QElapsedTimer clock;
    clock.start();
    form->Timer3Timer();
    const qint64 took = clock.elapsed();
    const QByteArray where = "tick " + QByteArray::number(static_cast<int>(i));
    QVERIFY2(form->IntroFrame() == tick.frame, where.constData());
    QVERIFY2(form->Timer3.interval() == tick.intervalAfter, where.constData());
    if (tick.paused) {
      QVERIFY2(took >= 395 && took < 1500, (where + " took " + QByteArray::number(took)).constData());
    } else {
      QVERIFY2(took < 300, (where + " took " + QByteArray::number(took)).constData());
    }
    // The tick leaves both frames in the picture and the rest of it untouched; music is off,
    // so the intro never ends by itself.
    QVERIFY2(Rgb(form->Image2->Picture()) == ExpectedPicture(tick.frame), where.constData());
    QVERIFY2(!form->Image2->isHidden(), where.constData());
  }
  // Drawn on screen at once, not at some later paint.
  const QImage shown = form->Image2->grab().toImage();
  QCOMPARE(Rgb(shown).copy(kLeftRegion), ExpectedPicture(9).copy(kLeftRegion));
  QCOMPARE(BallsOnBoard(*form), 0);
}

void IntroTest::introAnimatesByItsOwnTimer() {
  auto form = test_support::OpenAtIntro(iniPath_, kQuietSettings);
  // Ten frames at 80 ms, then the loop at 180 ms with its pauses; it never ends with music off.
  QTRY_VERIFY_WITH_TIMEOUT(form->Timer3.interval() == 180, 5000);
  QTRY_VERIFY_WITH_TIMEOUT(form->IntroFrame() == 9, 5000);
  QVERIFY(form->Timer3.isActive());
  QVERIFY(form->Image2->isVisible());
  QCOMPARE(Rgb(form->Image2->Picture()), ExpectedPicture(9));
}

void IntroTest::clickBeforeTheFirstTick() {
  test_support::WriteText(iniPath_, kQuietSettings);
  auto form = std::make_unique<TForm1>(StartOptions{iniPath_.toStdString(), 7});
  form->show();
  QCOMPARE(form->IntroFrame(), -1);
  QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(100, 60));
  QVERIFY(IntroOver(*form));
  QTest::qWait(300);
  QCOMPARE(form->IntroFrame(), -1);
  QCOMPARE(Rgb(form->Image2->Picture()), IntroPicture());
  QCOMPARE(BallsOnBoard(*form), 3);
  QVERIFY(form->Image1->isVisible());
}

void IntroTest::clickOnTheBoardAreaReachesThePicture() {
  auto form = OpenWithIntroHeld(iniPath_, kQuietSettings);
  // A game under the picture with a ball where the player clicks.
  form->Menu().N2->trigger();
  form->Game().State().board[2][6] = 4;
  form->Game().State().Score = 30;
  const QPoint inWindow = form->centralWidget()->mapTo(form.get(), CellCentre(2, 6));
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, inWindow);
  // The release ended the intro instead of selecting the ball; the new game cleared the board.
  QTRY_VERIFY(IntroOver(*form));
  QCOMPARE(form->Game().State().SelX, -1);
  QVERIFY(!form->Timer1.isActive());
  QCOMPARE(form->Game().State().Score, 0);
  QCOMPARE(BallsOnBoard(*form), 3);
  // From now on the same click reaches the board.
  const engine::GameState& state = form->Game().State();
  int column = -1, row = -1;
  for (int c = 0; c < engine::kColumns && column < 0; ++c)
    for (int r = 0; r < engine::kRows && column < 0; ++r)
      if (state.board[c][r] >= 0) column = c, row = r;
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->centralWidget()->mapTo(form.get(), CellCentre(column, row)));
  QTRY_COMPARE(state.SelX, column);
  QCOMPARE(state.SelY, row);
}

void IntroTest::newGameDuringTheIntroAndAgainAtItsEnd() {
  auto form = OpenWithIntroHeld(iniPath_, kQuietSettings);
  const QImage boardBefore = form->Image1->Picture().copy();
  form->Menu().N2->trigger();
  // The game is on the hidden board; the picture still covers it and the intro goes on.
  QCOMPARE(BallsOnBoard(*form), 3);
  QVERIFY(form->Image1->Picture() != boardBefore);
  QVERIFY(form->Image2->isVisible());
  form->Timer3Timer();
  QCOMPARE(form->IntroFrame(), 0);
  QCOMPARE(Rgb(form->centralWidget()->grab().toImage()), ExpectedPicture(0));

  // Played a little under the picture: a fourth ball and some points.
  form->Game().State().board[8][0] = 2;
  form->Game().State().Score = 24;
  QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(600, 30));
  QVERIFY(IntroOver(*form));
  // The end of the intro started the game afresh: three new balls, no points.
  QCOMPARE(form->Game().State().Score, 0);
  QCOMPARE(BallsOnBoard(*form), 3);
  QCOMPARE(form->IntroFrame(), 0);  // kept after the intro
  QTest::qWait(200);
  QCOMPARE(form->IntroFrame(), 0);
}

void IntroTest::recordsShownOverTheRunningIntro() {
  auto form = test_support::OpenAtIntro(iniPath_, kQuietSettings);
  int ticks = 0;
  QObject::connect(&form->Timer3, &QTimer::timeout, form.get(), [&ticks] { ++ticks; });
  bool shownOverIntro = false;
  int ticksAtOpen = -1;
  int ticksAtClose = -1;
  bool closed = false;
  QTimer::singleShot(0, form->Menu().N15, &QAction::trigger);
  QTimer::singleShot(100, form.get(), [&] {
    shownOverIntro = form->Form5->isVisible() && form->Image2->isVisible();
    ticksAtOpen = ticks;
  });
  QTimer::singleShot(700, form.get(), [&] {
    ticksAtClose = ticks;
    form->Form5->reject();
    closed = true;
  });
  QTRY_VERIFY_WITH_TIMEOUT(closed, 5000);
  QVERIFY(shownOverIntro);
  // The intro went on ticking behind the table.
  QVERIFY2(ticksAtClose >= ticksAtOpen + 3, qPrintable(QStringLiteral("%1 -> %2").arg(ticksAtOpen).arg(ticksAtClose)));
  QVERIFY(form->Timer3.isActive());
  QVERIFY(form->Image2->isVisible());
}

void IntroTest::musicOnWithNothingOpenStillAnimatesAndEndsOnAClick() {
  // Neither piece in the folder: the start-up reports the intro piece once, the intro still runs.
  std::filesystem::remove(media_->Path() / "intro.mp3");
  std::filesystem::remove(media_->Path() / "music.mp3");
  ModalCloser closer;
  auto form = test_support::OpenAtIntro(iniPath_, nullptr);
  QVERIFY(form->Menu().N5->isChecked());
  QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  QVERIFY2(closer.seen[0].text.contains(QStringLiteral("intro.mp3")), qPrintable(closer.seen[0].text));
  QVERIFY(!form->Player().IsOpen());
  QTRY_VERIFY_WITH_TIMEOUT(form->Timer3.interval() == 180 && form->IntroFrame() == 9, 5000);
  QCOMPARE(closer.seen.size(), std::size_t{1});
  QVERIFY(form->Image2->isVisible());

  // The click ends it; the game piece is missing too, which is told once, and the game starts.
  QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(320, 200));
  QTRY_COMPARE(closer.seen.size(), std::size_t{2});
  QVERIFY2(closer.seen[1].text.contains(QStringLiteral("music.mp3")), qPrintable(closer.seen[1].text));
  QVERIFY(IntroOver(*form));
  QCOMPARE(BallsOnBoard(*form), 3);
  QTest::qWait(300);
  QCOMPARE(closer.seen.size(), std::size_t{2});
}

void IntroTest::musicEndRule_data() {
  QTest::addColumn<QByteArray>("settings");
  QTest::addColumn<QString>("command");  // during the intro: "", "N4" after the piece ended, "N5" at once
  QTest::addColumn<bool>("ends");
  QTest::addColumn<QString>("watched");  // the piece whose end the intro waits for
  QTest::newRow("music on: the fanfare's end") << QByteArray("[Main]\n") << "" << true << "intro.mp3";
  QTest::newRow("music switched off") << QByteArray("[Main]\n") << "N4" << false << "intro.mp3";
  QTest::newRow("music switched on: the game piece's end") << QByteArray(kQuietSettings) << "N5" << true
                                                           << "music.mp3";
  QTest::newRow("music off from the start") << QByteArray(kQuietSettings) << "" << false << "";
}

void IntroTest::musicEndRule() {
  QFETCH(QByteArray, settings);
  QFETCH(QString, command);
  QFETCH(bool, ends);
  QFETCH(QString, watched);
  ModalCloser closer;
  auto form = OpenWithIntroHeld(iniPath_, settings.constData());
  form->Timer4.stop();
  if (command == QLatin1String("N5")) form->Menu().N5->trigger();
  QCOMPARE(QString::fromStdString(form->Player().FileName()), watched);

  // While the piece sounds, a tick only draws.
  if (!watched.isEmpty()) {
    QVERIFY(form->Player().IsOpen());
    QVERIFY(!audio::MusicAtEnd(form->Player()));
    form->Timer3Timer();
    QCOMPARE(form->IntroFrame(), 0);
    QVERIFY(form->Image2->isVisible());
    QCOMPARE(BallsOnBoard(*form), 0);
    QVERIFY(test_support::WaitUntil([&] { return audio::MusicAtEnd(form->Player()); }, std::chrono::seconds(5)));
  } else {
    form->Timer3Timer();
    test_support::Sleep(std::chrono::milliseconds(test_support::kPieceMs + 200));
  }
  if (command == QLatin1String("N4")) form->Menu().N4->trigger();

  // The tick after the end still draws its frame first.
  form->Timer3Timer();
  QCOMPARE(form->IntroFrame(), 1);
  QCOMPARE(Rgb(form->Image2->Picture()), ExpectedPicture(1));
  QCOMPARE(IntroOver(*form), ends);
  QCOMPARE(BallsOnBoard(*form), ends ? 3 : 0);
  if (ends) {
    // The game piece starts from its beginning.
    QCOMPARE(QString::fromStdString(form->Player().FileName()), QStringLiteral("music.mp3"));
    QVERIFY(form->Player().IsOpen());
    QVERIFY(!audio::MusicAtEnd(form->Player()));
    QVERIFY(form->Player().Position() < test_support::kPieceMs / 2);
  } else {
    QVERIFY(form->Image2->isVisible());
  }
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
