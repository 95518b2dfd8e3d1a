// The real main window offscreen: its design, menu, scales, hit test, a game by mouse, the
// settings file at start-up and after commands, the error box, the dialogs and closing.
#include "app/main_window.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "dialogs/about_dialog.h"
#include "dialogs/records_view.h"
#include "dialogs/rules_dialog.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/null_host.h"
#include "records/record_entry.h"
#include "records/records_file.h"
#include "tests/support/modal_driver.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/pixel_art_check.h"
#include "tests/support/window_test_support.h"
#include "view/board_image.h"
#include "view/fonts.h"
#include "view/intro_image.h"
#include "view/pictures.h"
#include "view/score_panel.h"
#include "view/sprite_sets.h"
#include "view/stretched_picture.h"
#include "view/window_icon.h"

using test_support::CellCentre;
using test_support::kQuietSettings;
using test_support::ModalDriver;
using test_support::ReadText;
using test_support::SeenModal;

namespace {

// The first game of seed 7 as the session plays it: the engine with the same dice and the same
// start-up order, drawing nothing.
struct SeededGame {
  explicit SeededGame(std::uint32_t seed) : host(seed), game(host) {
    game.StartUp();
    game.NewGame();
  }
  // The first ball in column order.
  QPoint FirstBall() const {
    for (int column = 0; column < engine::kColumns; ++column)
      for (int row = 0; row < engine::kRows; ++row)
        if (game.State().board[column][row] >= 0) return {column, row};
    return {-1, -1};
  }
  engine::NullHost host;
  engine::Game game;
};

view::BoardImage* Board(const TForm1& form) { return test_support::Child<view::BoardImage>(form, "Image1"); }

QImage CellPixels(const TForm1& form, int column, int row) {
  return Board(form)
      ->Picture()
      .copy(engine::CellX(column), engine::CellY(row), engine::kCellWidth, engine::kCellHeight)
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void windowAsDesigned();
  void menuStructure();
  void everyMenuItemReachesItsCommand_data();
  void everyMenuItemReachesItsCommand();
  void scalesShowThePictureInWholePixels();
  void aReleaseOnTheBoardReachesTheGame();
  void fractionalReleasesTruncate_data();
  void fractionalReleasesTruncate();
  void timerTicksReachTheGameAndTheIntro();
  void refreshBoardPaintsBeforeReturning();
  void errorInHandlerShowsBoxAndGoesOn();
  void errorText_data();
  void errorText();
  void oneModalWindowAtATime();
  void closingStoresNothing();
  void panelDrawingsReachTheScreen_data();
  void panelDrawingsReachTheScreen();
  void commandLine_data();
  void commandLine();

 private:
  // The window as main() makes it, with the intro clicked away: the first game is on the board.
  test_support::GameWindow Open(const char* settings, std::uint32_t seed = 7);

  std::unique_ptr<test_support::WorkingFolder> dir_;
  QString iniPath_;
};

void MainWindowTest::init() {
  dir_ = std::make_unique<test_support::WorkingFolder>();
  iniPath_ = dir_->Path("sharoryad.INI");
}

void MainWindowTest::cleanup() { dir_.reset(); }

test_support::GameWindow MainWindowTest::Open(const char* settings, std::uint32_t seed) {
  return test_support::OpenPlaying(iniPath_, settings, seed);
}

void MainWindowTest::windowAsDesigned() {
  auto form = Open(kQuietSettings);
  view::BoardImage* board = Board(*form);
  auto* intro = test_support::Child<view::IntroImage>(*form, "Image2");
  QVERIFY(board != nullptr && intro != nullptr);
  QCOMPARE(form->windowTitle(), QStringLiteral("Шароряд (1992-2010)"));
  QCOMPARE(form->centralWidget()->size(), QSize(640, 290));
  QCOMPARE(board->geometry(), QRect(0, 0, 640, 290));
  QCOMPARE(board->Picture().size(), QSize(640, 290));
  // Fixed border, no maximise button.
  QCOMPARE(form->minimumSize(), form->maximumSize());
  QCOMPARE(form->height(), 290 + form->menuBar()->height());
  QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  // The icon at every size a title bar or a task switcher asks for.
  QList<QSize> iconSizes;
  for (const int size : view::kWindowIconSizes) iconSizes.append(QSize(size, size));
  QCOMPARE(form->windowIcon().availableSizes(), iconSizes);
  // Image2 lies above Image1; the click that ended the intro took it out of the way.
  QVERIFY(intro->isHidden());
  const QObjectList layers = form->centralWidget()->children();
  QVERIFY(layers.indexOf(intro) > layers.indexOf(board));

  const std::vector<std::pair<const char*, QSize>> figures{
      {"Image3", {70, 68}}, {"Image4", {68, 57}}, {"Image5", {60, 52}}, {"Image6", {66, 61}}};
  for (const auto& [name, size] : figures) {
    auto* picture = test_support::Child<view::StretchedPicture>(*form, name);
    QVERIFY2(picture != nullptr && picture->isHidden(), name);
    QCOMPARE(picture->Picture().size(), size);
  }

  struct TimerDesign {
    const char* name;
    int interval;
    bool active;
  };
  // The game's new game leaves Timer1 and Timer2 off; the end of the intro stopped Timer3.
  for (const TimerDesign& t : std::vector<TimerDesign>{
           {"Timer1", 80, false}, {"Timer2", 50, false}, {"Timer3", 80, false}, {"Timer4", 500, true}}) {
    QTimer* timer = test_support::TimerNamed(*form, t.name);
    QVERIFY2(timer != nullptr, t.name);
    QCOMPARE(timer->interval(), t.interval);
    QCOMPARE(timer->isActive(), t.active);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
  }
}

void MainWindowTest::menuStructure() {
  auto form = Open(kQuietSettings);
  struct Item {
    const char* name;
    const char* caption;
    bool ticked;
  };
  struct TopItem {
    const char* name;
    const char* caption;
    std::vector<Item> items;  // empty for a command on the bar itself
  };
  const std::vector<TopItem> design{
      {"N2", "Новая игра", {}},
      {"N1", "Разрешение", {{"N1x1", "1x", true}, {"N15x1", "1.5x", false}}},
      {"N3", "Музыка", {{"N5", "Включена", false}, {"N4", "Выключена", true}}},  // off in the file
      {"N6", "Звук", {{"N7", "Включен", true}, {"N8", "Выключен", false}}},
      {"N9", "Подсказка", {{"N10", "Включена", true}, {"N11", "Выключена", false}}},
      {"N16", "Следы", {{"N17", "Включены", true}, {"N18", "Выключены", false}}},
      {"N19", "Значки", {{"N20", "Включены", false}, {"N21", "Выключены", true}}},
      {"N15", "Рекорды", {}},
      {"N12", "Помощь", {{"N13", "О программе", false}, {"N14", "Правила игры", false}}},
  };
  const QList<QAction*> bar = form->menuBar()->actions();
  QCOMPARE(bar.size(), static_cast<qsizetype>(design.size()));
  for (std::size_t i = 0; i < design.size(); ++i) {
    const TopItem& top = design[i];
    QAction* action = bar[static_cast<qsizetype>(i)];
    QCOMPARE(action->objectName(), QString::fromLatin1(top.name));
    QCOMPARE(action->text(), QString::fromUtf8(top.caption));
    QVERIFY(action->shortcut().isEmpty());
    QMenu* submenu = action->menu();
    QCOMPARE(submenu != nullptr, !top.items.empty());
    if (submenu == nullptr) continue;
    const QList<QAction*> items = submenu->actions();
    QCOMPARE(items.size(), static_cast<qsizetype>(top.items.size()));
    const bool radio = top.items[0].ticked || top.items[1].ticked;
    for (std::size_t j = 0; j < top.items.size(); ++j) {
      QAction* item = items[static_cast<qsizetype>(j)];
      QCOMPARE(item->objectName(), QString::fromLatin1(top.items[j].name));
      QCOMPARE(item->text(), QString::fromUtf8(top.items[j].caption));
      QVERIFY(!item->isSeparator());
      QVERIFY(item->shortcut().isEmpty());
      QCOMPARE(item->isCheckable(), radio);
      QCOMPARE(item->isChecked(), top.items[j].ticked);
      QCOMPARE(test_support::Item(*form, top.items[j].name), item);
    }
  }
}

void MainWindowTest::everyMenuItemReachesItsCommand_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("ticked");    // the radio item ticked afterwards; empty: a command
  QTest::addColumn<QString>("fileLine");  // a line of the settings file written; empty: none
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QString>("dialog");  // the modal window shown; "box": the error box
  const QSize normal(640, 290);
  QTest::newRow("N2 new game") << "N2"
                               << ""
                               << "" << normal << "";
  QTest::newRow("N1x1") << "N1x1"
                        << "N1x1"
                        << "Res=0" << normal << "";
  QTest::newRow("N15x1") << "N15x1"
                         << "N15x1"
                         << "Res=1" << QSize(960, 435) << "";
  // The game piece is not in the working folder: the box, and nothing saved.
  QTest::newRow("N5") << "N5"
                      << "N5"
                      << "" << normal << "box";
  // Nothing is open to stop since start-up with music off: the box, and nothing saved.
  QTest::newRow("N4") << "N4"
                      << "N4"
                      << "" << normal << "box";
  QTest::newRow("N7") << "N7"
                      << "N7"
                      << "Sound=0" << normal << "";
  QTest::newRow("N8") << "N8"
                      << "N8"
                      << "Sound=1" << normal << "";
  QTest::newRow("N10") << "N10"
                       << "N10"
                       << "Hint=0" << normal << "";
  QTest::newRow("N11") << "N11"
                       << "N11"
                       << "Hint=1" << normal << "";
  QTest::newRow("N17") << "N17"
                       << "N17"
                       << "Steps=0" << normal << "";
  QTest::newRow("N18") << "N18"
                       << "N18"
                       << "Steps=1" << normal << "";
  QTest::newRow("N20") << "N20"
                       << "N20"
                       << "Symbols=1" << normal << "";
  // Never switched on, the symbols leave the file as the game always wrote it.
  QTest::newRow("N21") << "N21"
                       << "N21"
                       << "Steps=0" << normal << "";
  QTest::newRow("N15 records") << "N15"
                               << ""
                               << "" << normal << "Form5";
  QTest::newRow("N13 about") << "N13"
                             << ""
                             << "" << normal << "Form3";
  QTest::newRow("N14 rules") << "N14"
                             << ""
                             << "" << normal << "Form2";
}

void MainWindowTest::everyMenuItemReachesItsCommand() {
  QFETCH(QString, item);
  QFETCH(QString, ticked);
  QFETCH(QString, fileLine);
  QFETCH(QSize, client);
  QFETCH(QString, dialog);
  auto form = Open(kQuietSettings);
  // A selected ball: only a new game takes the selection away.
  const SeededGame seeded(7);
  const QPoint ball = seeded.FirstBall();
  QTest::mouseClick(Board(*form), Qt::LeftButton, {}, CellCentre(ball.x(), ball.y()));
  QTimer* bounce = test_support::TimerNamed(*form, "Timer1");
  QVERIFY(bounce->isActive());
  QFile::remove(iniPath_);

  ModalDriver closer;
  QAction* action = test_support::Item(*form, item.toLatin1().constData());
  QVERIFY(action != nullptr);
  QTimer::singleShot(0, action, &QAction::trigger);
  if (dialog.isEmpty()) {
    QTRY_VERIFY(QFile::exists(iniPath_) || !bounce->isActive() || item == QLatin1String("N2"));
    QCoreApplication::processEvents();
    QCOMPARE(closer.seen.size(), std::size_t{0});
  } else {
    QTRY_COMPARE(closer.seen.size(), std::size_t{1});
    if (dialog == QLatin1String("box")) {
      QCOMPARE(closer.seen[0].icon, QMessageBox::Critical);
    } else {
      QCOMPARE(closer.seen[0].widget, test_support::Child<QWidget>(*form, dialog.toLatin1().constData()));
    }
  }
  if (!ticked.isEmpty()) QVERIFY(test_support::Item(*form, ticked.toLatin1().constData())->isChecked());
  if (fileLine.isEmpty()) {
    QVERIFY(!QFile::exists(iniPath_));
  } else {
    QVERIFY2(ReadText(iniPath_).split(QLatin1Char('\n')).contains(fileLine), qPrintable(ReadText(iniPath_)));
  }
  QTRY_COMPARE(form->centralWidget()->size(), client);
  QCOMPARE(bounce->isActive(), item != QLatin1String("N2"));
}

// 1x shows the board picture pixel for pixel; 1.5x enlarges it by whole pixels before the last
// smoothing step, so every screen pixel that lies within one picture pixel has its exact colour
// (a stretch smoothed straight from the picture blurs one-pixel lines and the dithering).
void MainWindowTest::scalesShowThePictureInWholePixels() {
  auto form = Open(kQuietSettings);
  view::BoardImage* board = Board(*form);
  for (const bool large : {true, false}) {
    test_support::Item(*form, large ? "N15x1" : "N1x1")->trigger();
    QTRY_COMPARE(board->width(), large ? 960 : 640);
    const QImage picture = board->Picture().convertToFormat(QImage::Format_RGB32);
    const QImage shown = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (!large) {
      QCOMPARE(shown, picture);
      continue;
    }
    QCOMPARE(shown.size(), QSize(960, 435));
    const QRect everywhere(QPoint(0, 0), shown.size());
    // Two of every three screen columns and rows lie within one picture pixel at 1.5x.
    QCOMPARE(test_support::WholePixels(picture, shown.size(), everywhere), 640 * 290);
    QCOMPARE(test_support::BlurredPixels(picture, shown, shown.size(), everywhere), 0);
  }
}

void MainWindowTest::aReleaseOnTheBoardReachesTheGame() {
  auto form = Open(kQuietSettings);
  const SeededGame seeded(7);
  const QPoint ball = seeded.FirstBall();
  QTimer* bounce = test_support::TimerNamed(*form, "Timer1");
  // Any button counts.
  QTest::mouseClick(Board(*form), Qt::RightButton, {}, CellCentre(ball.x(), ball.y()));
  QVERIFY(bounce->isActive());
}

// Under a fractional device scale a release arrives between pixels; the hit test truncates it,
// as the integer division of the design does, and never rounds it into the next cell.
void MainWindowTest::fractionalReleasesTruncate_data() {
  QTest::addColumn<bool>("large");
  QTest::addColumn<QPointF>("offset");  // from the ball's cell's first hit pixel
  QTest::addColumn<bool>("selects");
  // 1x cells are 35 x 25 pixels, the 1.5x hit grid's 52 x 37.
  QTest::newRow("1x end of the column") << false << QPointF(34.9, 10.0) << true;
  QTest::newRow("1x end of the row") << false << QPointF(10.0, 24.8) << true;
  QTest::newRow("1x just left of the cell") << false << QPointF(-0.4, 10.0) << false;
  QTest::newRow("1x just above the cell") << false << QPointF(10.0, -0.5) << false;
  QTest::newRow("1.5x end of the column") << true << QPointF(51.7, 10.0) << true;
  QTest::newRow("1.5x end of the row") << true << QPointF(10.0, 36.5) << true;
}

void MainWindowTest::fractionalReleasesTruncate() {
  QFETCH(bool, large);
  QFETCH(QPointF, offset);
  QFETCH(bool, selects);
  auto form = Open(kQuietSettings);
  if (large) test_support::Item(*form, "N15x1")->trigger();
  view::BoardImage* board = Board(*form);
  QTRY_COMPARE(board->width(), large ? 960 : 640);
  const SeededGame seeded(7);
  const QPoint ball = seeded.FirstBall();
  const engine::HitGeometry& hit = large ? engine::kHitGeometry15x : engine::kHitGeometry1x;
  const QPointF cell(hit.originX + ball.x() * hit.cellWidth, hit.originY + ball.y() * hit.cellHeight);
  // The neighbour the release may fall into must be empty for a miss to show.
  if (!selects) {
    const int column = ball.x() - (offset.x() < 0 ? 1 : 0);
    const int row = ball.y() - (offset.y() < 0 ? 1 : 0);
    QVERIFY(column < 0 || row < 0 || seeded.game.State().board[column][row] < 0);
  }
  // The real handler's own event, with the position as the platform delivers it.
  const QPointF release = cell + offset;
  QMouseEvent event(QEvent::MouseButtonRelease, release, board->mapToGlobal(release), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(board, &event);
  QCOMPARE(test_support::TimerNamed(*form, "Timer1")->isActive(), selects);
}

// Each timer's tick reaches its handler: Timer1 draws the selected ball's next frame, Timer3 the
// trumpeters' next frame.
void MainWindowTest::timerTicksReachTheGameAndTheIntro() {
  {
    auto form = test_support::OpenWithIntroHeld(iniPath_, kQuietSettings);
    auto* intro = test_support::Child<view::IntroImage>(*form, "Image2");
    const QImage before = intro->Picture().copy();
    test_support::Tick(*test_support::TimerNamed(*form, "Timer3"));
    QVERIFY(intro->Picture() != before);
  }
  auto form = Open(kQuietSettings);
  const SeededGame seeded(7);
  const QPoint ball = seeded.FirstBall();
  QTimer* bounce = test_support::TimerNamed(*form, "Timer1");
  QTest::mouseClick(Board(*form), Qt::LeftButton, {}, CellCentre(ball.x(), ball.y()));
  bounce->stop();
  const QImage resting = CellPixels(*form, ball.x(), ball.y());
  test_support::Tick(*bounce);
  QVERIFY(CellPixels(*form, ball.x(), ball.y()) != resting);
}

// An animation frame must be on the screen when the board's refresh returns, before the pause
// that follows it: a repaint deferred to the event loop would show only the last frame of a walk.
void MainWindowTest::refreshBoardPaintsBeforeReturning() {
  auto form = Open(kQuietSettings);
  view::BoardImage* board = Board(*form);
  QCoreApplication::processEvents();
  int paints = 0;
  test_support::EventCounter counter(*board, QEvent::Paint, paints);
  // Drawn as the window's front end draws a sprite.
  board->DrawWithin([](QImage& picture) {
    return view::SpriteSets::Instance().DrawSprite(picture, engine::SpriteSet::ImageList2, 5, engine::CellX(4),
                                                   engine::CellY(4));
  });
  board->RepaintChanged();
  QCOMPARE(paints, 1);
  const QPoint client = form->centralWidget()->mapTo(&*form, QPoint(0, 0));
  const QRect cell(engine::CellX(4), engine::CellY(4), engine::kCellWidth, engine::kCellHeight);
  const QImage shown = form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown.copy(cell.translated(client)), CellPixels(*form, 4, 4));
  QVERIFY(CellPixels(*form, 4, 4) != CellPixels(*form, 3, 3));  // the red ball, not an empty cell
}

void MainWindowTest::errorInHandlerShowsBoxAndGoesOn() {
  auto form = Open(kQuietSettings);
  QFile::remove(iniPath_);
  QVERIFY(QDir().mkdir(iniPath_));  // a folder in the file's place refuses every write
  ModalDriver closer;

  QTimer::singleShot(0, test_support::Item(*form, "N8"), &QAction::trigger);
  QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  const SeenModal& box = closer.seen[0];
  QCOMPARE(box.text, QStringLiteral("Unable to write to %1.").arg(iniPath_));
  QCOMPARE(box.title, QStringLiteral("main_window_test"));
  QCOMPARE(box.icon, QMessageBox::Critical);
  // What the command did before saving stays done, and the program goes on.
  QVERIFY(test_support::Item(*form, "N8")->isChecked());
  QVERIFY(form->isVisible());
  QVERIFY(test_support::TimerNamed(*form, "Timer4")->isActive());

  QVERIFY(QDir().rmdir(iniPath_));
  QTimer::singleShot(0, test_support::Item(*form, "N7"), &QAction::trigger);
  QTRY_VERIFY(QFile::exists(iniPath_));
  QVERIFY(ReadText(iniPath_).contains(QStringLiteral("Sound=0")));
  QCOMPARE(closer.seen.size(), std::size_t{1});
}

void MainWindowTest::errorText_data() {
  QTest::addColumn<int>("kind");  // 0: std::runtime_error with the text, 1: something else
  QTest::addColumn<QString>("what");
  QTest::addColumn<QString>("shown");
  QTest::newRow("full stop added") << 0 << "Unable to write to /x.INI"
                                   << "Unable to write to /x.INI.";
  QTest::newRow("full stop kept") << 0 << "Done."
                                  << "Done.";
  QTest::newRow("cyrillic") << 0 << "Ошибка"
                            << "Ошибка.";
  QTest::newRow("empty text") << 0 << ""
                              << "";
  QTest::newRow("not an error object") << 1 << ""
                                       << "";
}

void MainWindowTest::errorText() {
  QFETCH(int, kind);
  QFETCH(QString, what);
  QFETCH(QString, shown);
  std::exception_ptr error;
  try {
    if (kind == 0) throw std::runtime_error(what.toStdString());
    throw 42;
  } catch (...) {
    error = std::current_exception();
  }
  QCOMPARE(app::ErrorText(error), shown);
}

// A command that was already queued when another modal window took over the input arrives
// inside that window's event loop and is dropped: one dialog at a time.
void MainWindowTest::oneModalWindowAtATime() {
  auto form = Open(kQuietSettings);
  ModalDriver closer;
  QTimer::singleShot(0, test_support::Item(*form, "N13"), &QAction::trigger);
  QTimer::singleShot(0, test_support::Item(*form, "N14"), &QAction::trigger);
  QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  QCOMPARE(closer.seen[0].widget, test_support::Child<QWidget>(*form, "Form3"));
  QTest::qWait(50);
  QCOMPARE(closer.seen.size(), std::size_t{1});
}

void MainWindowTest::closingStoresNothing() {
  auto form = Open(kQuietSettings);
  const SeededGame seeded(7);
  const QPoint ball = seeded.FirstBall();
  QTest::mouseClick(Board(*form), Qt::LeftButton, {}, CellCentre(ball.x(), ball.y()));
  QVERIFY(form->close());
  QVERIFY(!form->isVisible());
  QCOMPARE(ReadText(iniPath_), QString::fromLatin1(kQuietSettings));
}

void MainWindowTest::panelDrawingsReachTheScreen_data() {
  QTest::addColumn<bool>("recordsFile");  // with a file the record holder is drawn too
  QTest::newRow("first game, no records file") << false;
  QTest::newRow("records file read") << true;
}

void MainWindowTest::panelDrawingsReachTheScreen() {
  QFETCH(bool, recordsFile);
  if (recordsFile) {
    records::TRecordsTable table{};
    records::MakeDefaultRecords(table);
    records::InsertRecord(table, 0, "Bob", 300);
    records::SaveRecords(table);
  }
  // The score panel is drawn without a refresh of its own, after the new game's last one: it must
  // still reach the screen once the handler is over, not wait for some later repaint.
  auto form = Open(kQuietSettings);
  const QPoint client = form->centralWidget()->mapTo(&*form, QPoint(0, 0));
  const auto onScreen = [&form, &client](const QRect& area) {
    return form->screen()
        ->grabWindow(form->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .copy(area.translated(client));
  };
  const auto inPicture = [&form](const QRect& area) {
    return Board(*form)->Picture().convertToFormat(QImage::Format_RGB32).copy(area);
  };
  for (const QRect& area : {view::panel::kLeftBarsArea, view::panel::kRightBarsArea, view::panel::kKingScoreBox,
                            view::panel::kKingNameBox}) {
    QTRY_COMPARE(onScreen(area), inPicture(area));
  }
  // What is compared is there: the king stands on his full pillar.
  const QImage bars = inPicture(view::panel::kLeftBarsArea);
  int lit = 0;
  for (int y = 0; y < bars.height(); ++y)
    for (int x = 0; x < bars.width(); ++x) lit += (bars.pixel(x, y) & 0xffffffu) != 0 ? 1 : 0;
  QVERIFY2(lit > 2000, qPrintable(QString::number(lit)));
}

void MainWindowTest::commandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("action");
  QTest::addColumn<qint64>("seed");      // -1: none
  QTest::addColumn<QString>("message");  // part of the message
  using Action = app::CommandLine::Action;
  const auto args = [](std::initializer_list<const char*> list) {
    QStringList result{QStringLiteral("sharoryad")};
    for (const char* a : list) result << QString::fromLatin1(a);
    return result;
  };
  QTest::newRow("nothing") << args({}) << int(Action::Play) << qint64(-1) << "";
  QTest::newRow("seed") << args({"--seed", "42"}) << int(Action::Play) << qint64(42) << "";
  QTest::newRow("seed joined") << args({"--seed=4294967295"}) << int(Action::Play) << qint64(4294967295) << "";
  QTest::newRow("seed zero") << args({"--seed", "0"}) << int(Action::Play) << qint64(0) << "";
  QTest::newRow("seed too big") << args({"--seed", "4294967296"}) << int(Action::Fail) << qint64(-1) << "4294967296";
  QTest::newRow("seed negative") << args({"--seed", "-1"}) << int(Action::Fail) << qint64(-1) << "-1";
  QTest::newRow("seed text") << args({"--seed", "abc"}) << int(Action::Fail) << qint64(-1) << "abc";
  QTest::newRow("seed missing") << args({"--seed"}) << int(Action::Fail) << qint64(-1) << "seed";
  QTest::newRow("unknown option") << args({"--bogus"}) << int(Action::Fail) << qint64(-1) << "bogus";
  QTest::newRow("stray argument") << args({"play"}) << int(Action::Fail) << qint64(-1) << "play";
  QTest::newRow("help") << args({"--help"}) << int(Action::ShowHelp) << qint64(-1) << "--seed <N>";
  QTest::newRow("version") << args({"--version"}) << int(Action::ShowVersion) << qint64(-1) << "9.8";
}

void MainWindowTest::commandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(int, action);
  QFETCH(qint64, seed);
  QFETCH(QString, message);
  const app::CommandLine parsed = app::ParseCommandLine(arguments);
  QCOMPARE(int(parsed.action), action);
  QCOMPARE(parsed.seed.has_value() ? qint64(*parsed.seed) : qint64(-1), seed);
  QVERIFY2(parsed.message.contains(message), qPrintable(parsed.message));
}

int main(int argc, char** argv) {
  app::Application application(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral("9.8"));
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
