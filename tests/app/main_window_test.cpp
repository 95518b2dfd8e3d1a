// The real main window offscreen: its design, menu, scales, hit test, a game by mouse, the
// settings file at start-up and after commands, the error box, the dialogs and closing.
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
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "app/application.h"
#include "view/board_image.h"
#include "app/command_line.h"
#include "view/intro_image.h"
#include "app/main_window.h"
#include "view/stretched_picture.h"
#include "dialogs/about_dialog.h"
#include "dialogs/records_view.h"
#include "dialogs/rules_dialog.h"
#include "engine/geometry.h"
#include "tests/support/modal_closer.h"
#include "tests/support/ordinary_user.h"
#include "records/record_entry.h"
#include "records/records_file.h"
#include "tests/support/pixel_art_check.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "view/score_panel.h"
#include "view/sprite_sets.h"
#include "view/window_icon.h"
#include "tests/support/window_test_support.h"

using test_support::CellCentre;
using test_support::kQuietSettings;
using test_support::ModalCloser;
using test_support::ReadText;
using test_support::SeenModal;
using test_support::WriteText;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void windowAsDesigned();
  void menuStructure();
  void radioItemsTickAndSave_data();
  void radioItemsTickAndSave();
  void musicCommandsReportPlayerErrors();
  void scaleCommandsResizeWithoutRedrawing();
  void scalesShowThePictureInWholePixels();
  void hitTest_data();
  void hitTest();
  void fractionalReleasesTruncate_data();
  void fractionalReleasesTruncate();
  void refreshBoardPaintsBeforeReturning();
  void pauseStepBlocksForFiftyMilliseconds();
  void boardInputOffIgnoresReleases();
  void gamePlayedByMouseReleases();
  void settingsAtStartUp_data();
  void settingsAtStartUp();
  void readOnlySettingsStillFinishStartUp();
  void errorInHandlerShowsBoxAndGoesOn();
  void errorText_data();
  void errorText();
  void dialogsShownModally_data();
  void dialogsShownModally();
  void closingStoresNothing();
  void panelDrawingsReachTheScreen_data();
  void panelDrawingsReachTheScreen();
  void commandLine_data();
  void commandLine();

 private:
  // The window as main() makes it, with the intro clicked away: the first game is on the board.
  std::unique_ptr<TForm1> Open(const char* settings, std::uint32_t seed = 7);
  // Places balls as the game would show them, on an otherwise empty board.
  void SetBoard(TForm1& form, const std::vector<std::tuple<int, int, int>>& balls);
  // A ball in every cell, so whatever cell is hit becomes the selection.
  void FillEveryCell(TForm1& form);
  QImage CellPixels(TForm1& form, int column, int row);

  std::unique_ptr<QTemporaryDir> dir_;
  QString iniPath_;
  QString previousDir_;
};

void MainWindowTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // Reachable by the unprivileged user of the read-only test.
  QFile::setPermissions(dir_->path(), QFileDevice::Permissions(0x7777));
  previousDir_ = QDir::currentPath();
  QDir::setCurrent(dir_->path());
  iniPath_ = dir_->filePath(QStringLiteral("sharoryad.INI"));
}

void MainWindowTest::cleanup() {
  QDir::setCurrent(previousDir_);
  dir_.reset();
}

std::unique_ptr<TForm1> MainWindowTest::Open(const char* settings, std::uint32_t seed) {
  return test_support::OpenPlaying(iniPath_, settings, seed);
}

void MainWindowTest::SetBoard(TForm1& form, const std::vector<std::tuple<int, int, int>>& balls) {
  form.Game().ClearBoard();
  for (const auto& [column, row, colour] : balls) {
    form.Game().State().board[column][row] = colour;
    form.DrawSprite(engine::SpriteSet::ImageList2, colour, engine::CellX(column), engine::CellY(row));
  }
  form.RefreshBoard();
}

void MainWindowTest::FillEveryCell(TForm1& form) {
  std::vector<std::tuple<int, int, int>> balls;
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) balls.emplace_back(column, row, (column + 2 * row) % 7);
  SetBoard(form, balls);
}

QImage MainWindowTest::CellPixels(TForm1& form, int column, int row) {
  return form.Image1->Picture()
      .copy(engine::CellX(column), engine::CellY(row), engine::kCellWidth, engine::kCellHeight)
      .convertToFormat(QImage::Format_RGB32);
}

void MainWindowTest::windowAsDesigned() {
  auto form = Open(kQuietSettings);
  QCOMPARE(form->windowTitle(), QStringLiteral("Шароряд (1992-2010)"));
  QCOMPARE(form->centralWidget()->size(), QSize(640, 290));
  QCOMPARE(form->Image1->geometry(), QRect(0, 0, 640, 290));
  QCOMPARE(form->Image1->Picture().size(), QSize(640, 290));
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
  QVERIFY(form->Image2->isHidden());
  const QObjectList layers = form->centralWidget()->children();
  QVERIFY(layers.indexOf(form->Image2) > layers.indexOf(form->Image1));

  const std::vector<std::pair<view::StretchedPicture*, QSize>> figures{
      {form->Image3, {70, 68}}, {form->Image4, {68, 57}}, {form->Image5, {60, 52}}, {form->Image6, {66, 61}}};
  for (const auto& [picture, size] : figures) {
    QVERIFY2(picture->isHidden(), qPrintable(picture->objectName()));
    QCOMPARE(picture->Picture().size(), size);
  }

  struct TimerDesign {
    QTimer* timer;
    const char* name;
    int interval;
    bool active;
  };
  // The game's new game leaves Timer1 and Timer2 off; the end of the intro stopped Timer3.
  for (const TimerDesign& t : std::vector<TimerDesign>{{&form->Timer1, "Timer1", 80, false},
                                                       {&form->Timer2, "Timer2", 50, false},
                                                       {&form->Timer3, "Timer3", 80, false},
                                                       {&form->Timer4, "Timer4", 500, true}}) {
    QCOMPARE(t.timer->objectName(), QString::fromLatin1(t.name));
    QCOMPARE(t.timer->interval(), t.interval);
    QCOMPARE(t.timer->isActive(), t.active);
    QCOMPARE(t.timer->timerType(), Qt::PreciseTimer);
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
      QCOMPARE(form->findChild<QAction*>(QString::fromLatin1(top.items[j].name)), item);
    }
  }
}

void MainWindowTest::radioItemsTickAndSave_data() {
  QTest::addColumn<QString>("onItem");
  QTest::addColumn<QString>("offItem");
  QTest::addColumn<QString>("key");
  QTest::newRow("sound") << "N7" << "N8" << "Sound";
  QTest::newRow("hints") << "N10" << "N11" << "Hint";
  QTest::newRow("steps") << "N17" << "N18" << "Steps";
  QTest::newRow("scale") << "N1x1" << "N15x1" << "Res";
}

void MainWindowTest::radioItemsTickAndSave() {
  QFETCH(QString, onItem);
  QFETCH(QString, offItem);
  QFETCH(QString, key);
  auto form = Open(kQuietSettings);
  auto* on = form->findChild<QAction*>(onItem);
  auto* off = form->findChild<QAction*>(offItem);
  QVERIFY(on != nullptr && off != nullptr);
  const auto choiceOn = [&form, &key] {
    if (key == QLatin1String("Sound")) return form->SoundOn();
    if (key == QLatin1String("Hint")) return form->HintsOn();
    if (key == QLatin1String("Steps")) return form->StepsOn();
    return form->Menu().N1x1->isChecked();
  };
  const QString keyOn = key + QStringLiteral("=1");
  const QString keyOff = key + QStringLiteral("=0");
  struct Step {
    QAction* chosen;
    bool onTicked;
  };
  // Choosing the ticked item keeps it ticked and still writes the file.
  for (const Step& step : std::vector<Step>{{off, false}, {off, false}, {on, true}, {on, true}}) {
    QFile::remove(iniPath_);
    step.chosen->trigger();
    QCOMPARE(on->isChecked(), step.onTicked);
    QCOMPARE(off->isChecked(), !step.onTicked);
    QCOMPARE(choiceOn(), step.onTicked);
    const QStringList lines = ReadText(iniPath_).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 7);  // six lines and the final line break
    QCOMPARE(lines[0], QStringLiteral("[Main]"));
    QVERIFY2(lines.contains(step.onTicked ? keyOff : keyOn), qPrintable(ReadText(iniPath_)));
  }
}

void MainWindowTest::musicCommandsReportPlayerErrors() {
  auto form = Open(kQuietSettings);
  const QString before = ReadText(iniPath_);
  ModalCloser closer;

  // Music off since start-up: nothing is open to stop.
  QTimer::singleShot(0, form->Menu().N4, &QAction::trigger);
  QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  QCOMPARE(closer.seen[0].text, QStringLiteral("No MCI device open."));
  QVERIFY(form->Menu().N4->isChecked());
  QCOMPARE(ReadText(iniPath_), before);

  // The game piece is missing from the working folder: the tick moved, nothing was saved.
  QTimer::singleShot(0, form->Menu().N5, &QAction::trigger);
  QTRY_COMPARE(closer.seen.size(), std::size_t{2});
  QVERIFY2(closer.seen[1].text.contains(QStringLiteral("music.mp3")), qPrintable(closer.seen[1].text));
  QVERIFY(form->Menu().N5->isChecked());
  QVERIFY(!form->Player().IsOpen());
  QCOMPARE(ReadText(iniPath_), before);
}

void MainWindowTest::scaleCommandsResizeWithoutRedrawing() {
  auto form = Open(kQuietSettings);
  const QImage before = form->Image1->Picture().copy();
  struct Scale {
    QAction* item;
    QSize client;
    engine::HitGeometry hit;
  };
  for (const Scale& scale : std::vector<Scale>{{form->Menu().N15x1, {960, 435}, engine::kHitGeometry15x},
                                              {form->Menu().N1x1, {640, 290}, engine::kHitGeometry1x},
                                              {form->Menu().N15x1, {960, 435}, engine::kHitGeometry15x}}) {
    scale.item->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(form->centralWidget()->size(), scale.client);
    QTRY_COMPARE(form->Image1->size(), scale.client);
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->height(), scale.client.height() + form->menuBar()->height());
    const engine::GameState& state = form->Game().State();
    QCOMPARE(state.OriginX, scale.hit.originX);
    QCOMPARE(state.OriginY, scale.hit.originY);
    QCOMPARE(state.CellWidth, scale.hit.cellWidth);
    QCOMPARE(state.CellHeight, scale.hit.cellHeight);
    QCOMPARE(form->Image1->Picture(), before);
  }
  QVERIFY(ReadText(iniPath_).contains(QStringLiteral("Res=1")));
}

// 1x shows the board picture pixel for pixel; 1.5x enlarges it by whole pixels before the last
// smoothing step, so every screen pixel that lies within one picture pixel has its exact colour
// (a stretch smoothed straight from the picture blurs one-pixel lines and the dithering).
void MainWindowTest::scalesShowThePictureInWholePixels() {
  auto form = Open(kQuietSettings);
  SetBoard(*form, {{0, 0, 0}, {4, 4, 1}, {8, 8, 2}, {2, 7, 3}, {7, 1, 6}});
  for (QAction* scale : {form->Menu().N15x1, form->Menu().N1x1}) {
    scale->trigger();
    const bool large = scale == form->Menu().N15x1;
    QTRY_COMPARE(form->Image1->width(), large ? 960 : 640);
    const QImage picture = form->Image1->Picture().convertToFormat(QImage::Format_RGB32);
    const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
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

void MainWindowTest::hitTest_data() {
  QTest::addColumn<bool>("large");
  QTest::addColumn<QPoint>("release");
  QTest::addColumn<QPoint>("cell");  // (-1, -1): ignored
  const QPoint none(-1, -1);
  QTest::newRow("1x first pixel") << false << QPoint(168, 49) << QPoint(0, 0);
  QTest::newRow("1x column 2 row 6") << false << QPoint(243, 204) << QPoint(2, 6);
  QTest::newRow("1x last column") << false << QPoint(482, 60) << QPoint(8, 0);
  QTest::newRow("1x right of the board") << false << QPoint(483, 60) << none;
  QTest::newRow("1x left of the board") << false << QPoint(167, 60) << none;
  QTest::newRow("1x ten left of the board") << false << QPoint(158, 60) << none;
  QTest::newRow("1x last row") << false << QPoint(300, 273) << QPoint(3, 8);
  QTest::newRow("1x below the board") << false << QPoint(300, 274) << none;
  QTest::newRow("1.5x first hit column") << true << QPoint(251, 80) << QPoint(0, 0);
  QTest::newRow("1.5x left of it") << true << QPoint(250, 80) << none;
  QTest::newRow("1.5x column 2 row 6") << true << QPoint(360, 300) << QPoint(2, 6);
  QTest::newRow("1.5x last hit column") << true << QPoint(718, 80) << QPoint(8, 0);
  QTest::newRow("1.5x grid end") << true << QPoint(719, 80) << none;
  QTest::newRow("1.5x stretched column 8") << true << QPoint(720, 80) << none;
  QTest::newRow("1.5x last hit row") << true << QPoint(300, 405) << QPoint(0, 8);
  QTest::newRow("1.5x grid bottom") << true << QPoint(300, 406) << none;
  QTest::newRow("1.5x stretched row 8") << true << QPoint(300, 407) << none;
  QTest::newRow("1.5x above the board") << true << QPoint(300, 72) << none;
}

void MainWindowTest::hitTest() {
  QFETCH(bool, large);
  QFETCH(QPoint, release);
  QFETCH(QPoint, cell);
  auto form = Open(kQuietSettings);
  if (large) form->Menu().N15x1->trigger();
  QTRY_COMPARE(form->Image1->width(), large ? 960 : 640);
  FillEveryCell(*form);
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, release);
  QCOMPARE(QPoint(form->Game().State().SelX, form->Game().State().SelY), cell);
  QCOMPARE(form->Timer1.isActive(), cell != QPoint(-1, -1));
}

// Under a fractional device scale a release arrives between pixels; the hit test truncates it,
// as the integer division of the design does, and never rounds it into the next cell.
void MainWindowTest::fractionalReleasesTruncate_data() {
  QTest::addColumn<bool>("large");
  QTest::addColumn<QPointF>("release");
  QTest::addColumn<QPoint>("cell");  // (-1, -1): ignored
  const QPoint none(-1, -1);
  QTest::newRow("1x last column") << false << QPointF(482.6, 60.0) << QPoint(8, 0);
  QTest::newRow("1x end of column 0") << false << QPointF(202.9, 60.0) << QPoint(0, 0);
  QTest::newRow("1x end of row 0") << false << QPointF(300.0, 73.8) << QPoint(3, 0);
  QTest::newRow("1x just left of the board") << false << QPointF(167.6, 60.0) << none;
  QTest::newRow("1x just above the board") << false << QPointF(300.0, 48.5) << none;
  QTest::newRow("1.5x last hit column") << true << QPointF(718.7, 80.0) << QPoint(8, 0);
  QTest::newRow("1.5x last hit row") << true << QPointF(300.0, 405.5) << QPoint(0, 8);
}

void MainWindowTest::fractionalReleasesTruncate() {
  QFETCH(bool, large);
  QFETCH(QPointF, release);
  QFETCH(QPoint, cell);
  auto form = Open(kQuietSettings);
  if (large) form->Menu().N15x1->trigger();
  QTRY_COMPARE(form->Image1->width(), large ? 960 : 640);
  FillEveryCell(*form);
  // The real handler's own event, with the position as the platform delivers it.
  QMouseEvent event(QEvent::MouseButtonRelease, release, form->Image1->mapToGlobal(release), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form->Image1, &event);
  QCOMPARE(QPoint(form->Game().State().SelX, form->Game().State().SelY), cell);
}

// An animation frame must be on the screen when RefreshBoard returns, before the pause that
// follows it: a repaint deferred to the event loop would show only the last frame of a walk.
void MainWindowTest::refreshBoardPaintsBeforeReturning() {
  auto form = Open(kQuietSettings);
  SetBoard(*form, {});
  QCoreApplication::processEvents();
  int paints = 0;
  test_support::EventCounter counter(*form->Image1, QEvent::Paint, paints);
  form->DrawSprite(engine::SpriteSet::ImageList2, 5, engine::CellX(4), engine::CellY(4));
  form->RefreshBoard();
  QCOMPARE(paints, 1);
  const QPoint client = form->centralWidget()->mapTo(form.get(), QPoint(0, 0));
  const QRect cell(engine::CellX(4), engine::CellY(4), engine::kCellWidth, engine::kCellHeight);
  const QImage shown = form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown.copy(cell.translated(client)), CellPixels(*form, 4, 4));
  QVERIFY(CellPixels(*form, 4, 4) != CellPixels(*form, 3, 4));  // the red ball, not an empty cell
}

// The pause blocks the thread: nothing is handled meanwhile, and it lasts at least 50 ms (only a
// lower bound is checked, so a slow machine cannot fail it).
void MainWindowTest::pauseStepBlocksForFiftyMilliseconds() {
  auto form = Open(kQuietSettings);
  bool ticked = false;
  QTimer::singleShot(0, form.get(), [&ticked] { ticked = true; });
  QElapsedTimer clock;
  clock.start();
  form->PauseStep();
  const qint64 elapsed = clock.nsecsElapsed();
  QVERIFY2(elapsed >= 50'000'000, qPrintable(QString::number(elapsed)));
  QVERIFY(!ticked);
  QTRY_VERIFY(ticked);
}

void MainWindowTest::boardInputOffIgnoresReleases() {
  auto form = Open(kQuietSettings);
  SetBoard(*form, {{3, 5, 2}});
  form->SetBoardInput(false);
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(3, 5));
  QCOMPARE(form->Game().State().SelX, -1);
  form->SetBoardInput(true);
  // Any button counts.
  QTest::mouseClick(form->Image1, Qt::RightButton, {}, CellCentre(3, 5));
  QCOMPARE(form->Game().State().SelX, 3);
  QCOMPARE(form->Game().State().SelY, 5);
}

void MainWindowTest::gamePlayedByMouseReleases() {
  auto form = Open(kQuietSettings);
  engine::GameState& state = form->Game().State();
  // Four red balls in row 2 and a fifth far away; the corner (8, 8) is walled in by two blue balls.
  SetBoard(*form, {{0, 2, 5}, {1, 2, 5}, {2, 2, 5}, {3, 2, 5}, {5, 6, 5}, {7, 8, 1}, {8, 7, 1}});
  const QImage emptyCell =
      view::SpriteSets::Instance().Image(engine::SpriteSet::ImageList1, 0).convertToFormat(QImage::Format_RGB32);

  // Select: the ball starts bouncing.
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(5, 6));
  QCOMPARE(state.SelX, 5);
  QCOMPARE(state.SelY, 6);
  QVERIFY(form->Timer1.isActive());
  QTRY_VERIFY(state.board[5][6] > 6);

  // Refused: nothing reaches the walled-in corner; the ball stays selected and bouncing.
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(8, 8));
  QCOMPARE(state.SelX, 5);
  QCOMPARE(state.board[8][8], -1);
  QVERIFY(form->Timer1.isActive());
  QVERIFY(!form->Timer2.isActive());

  // Move: the fifth red ball completes the row; no new balls, the removal waits for Timer2.
  QImage beforeScore = form->Image1->Picture().copy();
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(4, 2));
  QCOMPARE(state.SelX, -1);
  QCOMPARE(state.board[5][6], -1);
  QCOMPARE(state.board[4][2], 5);
  QVERIFY(!form->Timer1.isActive());
  QVERIFY(form->Timer2.isActive());
  QCOMPARE(CellPixels(*form, 5, 6), emptyCell);
  QVERIFY(form->Image1->InputEnabled());
  int balls = 0;
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) balls += state.board[column][row] >= 0 ? 1 : 0;
  QCOMPARE(balls, 7);

  // 50 ms later the line is gone and scored, 2 points a ball with hints on.
  QTRY_COMPARE(state.Score, 10);
  QVERIFY(!form->Timer2.isActive());
  for (int column = 0; column <= 4; ++column) {
    QCOMPARE(state.board[column][2], -1);
    QCOMPARE(CellPixels(*form, column, 2), emptyCell);
  }
  QCOMPARE(state.board[7][8], 1);
  view::DrawScore(beforeScore, 10);
  const QRect box = view::panel::kScoreBox;
  QCOMPARE(form->Image1->Picture().copy(box), beforeScore.copy(box));
}

void MainWindowTest::settingsAtStartUp_data() {
  QTest::addColumn<QByteArray>("file");  // empty: no file
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QString>("ticked");  // the "off" items ticked after loading
  QTest::addColumn<QString>("fileAfter");
  QTest::addColumn<QString>("boxText");  // part of the one expected error box; empty: none
  QTest::newRow("no file") << QByteArray() << QSize(640, 290) << "" << "<missing>" << "intro.mp3";
  QTest::newRow("1.5x rewrites") << QByteArray("[Main]\nRes=1\nMusic=1\nHint=1\n") << QSize(960, 435) << "N4 N11"
                                 << "[Main]\nRes=1\nMusic=1\nHint=1\nSound=0\nSteps=0\n" << "";
  QTest::newRow("Res 2 is 1x") << QByteArray("[Main]\nRes=2\nMusic=1\n") << QSize(640, 290) << "N4"
                               << "[Main]\nRes=2\nMusic=1\n" << "";
  QTest::newRow("Res -1 is 1x") << QByteArray("[Main]\nRes=-1\nMusic=1\nSteps=0x1\nSound=yes\n") << QSize(640, 290)
                                << "N4 N18" << "[Main]\nRes=-1\nMusic=1\nSteps=0x1\nSound=yes\n" << "";
}

void MainWindowTest::settingsAtStartUp() {
  QFETCH(QByteArray, file);
  QFETCH(QSize, client);
  QFETCH(QString, ticked);
  QFETCH(QString, fileAfter);
  QFETCH(QString, boxText);
  ModalCloser closer;
  // Only start-up matters here: the intro stays, so the game music is never asked for.
  auto form = test_support::OpenAtIntro(iniPath_, file.isEmpty() ? nullptr : file.constData());
  QCOMPARE(form->centralWidget()->size(), client);
  QTRY_COMPARE(form->Image1->size(), client);
  QCOMPARE(form->Menu().N15x1->isChecked(), client.width() == 960);
  const std::vector<std::pair<QAction*, QAction*>> pairs{{form->Menu().N5, form->Menu().N4},
                                                         {form->Menu().N7, form->Menu().N8},
                                                         {form->Menu().N10, form->Menu().N11},
                                                         {form->Menu().N17, form->Menu().N18}};
  const QStringList offTicked = ticked.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const auto& [on, off] : pairs) {
    const bool expectOff = offTicked.contains(off->objectName());
    QCOMPARE(off->isChecked(), expectOff);
    QCOMPARE(on->isChecked(), !expectOff);
  }
  QCOMPARE(ReadText(iniPath_), fileAfter);
  if (boxText.isEmpty()) {
    QCOMPARE(closer.seen.size(), std::size_t{0});
  } else {
    QCOMPARE(closer.seen.size(), std::size_t{1});
    QVERIFY2(closer.seen[0].text.contains(boxText), qPrintable(closer.seen[0].text));
  }
}

void MainWindowTest::readOnlySettingsStillFinishStartUp() {
  WriteText(iniPath_, "[Main]\nRes=1\nMusic=1\nHint=1\n");
  QFile::setPermissions(iniPath_, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  ModalCloser closer;
  std::unique_ptr<TForm1> form;
  {
    test_support::OrdinaryUser user;
    QVERIFY(user.ok());
    form = std::make_unique<TForm1>(StartOptions{iniPath_.toStdString(), 7});
  }
  QCOMPARE(closer.seen.size(), std::size_t{1});
  QCOMPARE(closer.seen[0].text, QStringLiteral("Unable to write to %1.").arg(iniPath_));
  // Loading finished its check marks and the scale before the refused rewrite ...
  QVERIFY(form->Menu().N15x1->isChecked());
  QVERIFY(form->Menu().N11->isChecked());
  QCOMPARE(form->Game().State().CellWidth, 52);
  // ... and the steps after it ran: the dice were seeded and drew the next colours, the board is clear.
  engine::Dice dice;
  dice.Seed(7);
  for (int slot = 0; slot < 3; ++slot) QCOMPARE(form->Game().State().nextBalls[slot], dice.RandomBelow(7));
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) QCOMPARE(form->Game().State().board[column][row], -1);
  QCOMPARE(ReadText(iniPath_), QStringLiteral("[Main]\nRes=1\nMusic=1\nHint=1\n"));
}

void MainWindowTest::errorInHandlerShowsBoxAndGoesOn() {
  auto form = Open(kQuietSettings);
  QFile::remove(iniPath_);
  QVERIFY(QDir().mkdir(iniPath_));  // a folder in the file's place refuses every write
  ModalCloser closer;

  QTimer::singleShot(0, form->Menu().N8, &QAction::trigger);
  QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  const SeenModal& box = closer.seen[0];
  QCOMPARE(box.text, QStringLiteral("Unable to write to %1.").arg(iniPath_));
  QCOMPARE(box.title, QStringLiteral("main_window_test"));
  QCOMPARE(box.icon, QMessageBox::Critical);
  // What the command did before saving stays done, and the program goes on.
  QVERIFY(form->Menu().N8->isChecked());
  QVERIFY(!form->SoundOn());
  QVERIFY(form->isVisible());
  QVERIFY(form->Timer4.isActive());

  QVERIFY(QDir().rmdir(iniPath_));
  QTimer::singleShot(0, form->Menu().N7, &QAction::trigger);
  QTRY_VERIFY(QFile::exists(iniPath_));
  QVERIFY(ReadText(iniPath_).contains(QStringLiteral("Sound=0")));
  QCOMPARE(closer.seen.size(), std::size_t{1});
}

void MainWindowTest::errorText_data() {
  QTest::addColumn<int>("kind");  // 0: std::runtime_error with the text, 1: something else
  QTest::addColumn<QString>("what");
  QTest::addColumn<QString>("shown");
  QTest::newRow("full stop added") << 0 << "Unable to write to /x.INI" << "Unable to write to /x.INI.";
  QTest::newRow("full stop kept") << 0 << "Done." << "Done.";
  QTest::newRow("cyrillic") << 0 << "Ошибка" << "Ошибка.";
  QTest::newRow("empty text") << 0 << "" << "";
  QTest::newRow("not an error object") << 1 << "" << "";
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

void MainWindowTest::dialogsShownModally_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("dialog");
  QTest::newRow("records") << "N15" << "Form5";
  QTest::newRow("about") << "N13" << "Form3";
  QTest::newRow("rules") << "N14" << "Form2";
}

void MainWindowTest::dialogsShownModally() {
  QFETCH(QString, item);
  QFETCH(QString, dialog);
  auto form = Open(kQuietSettings);
  const std::map<QString, QWidget*> dialogs{{QStringLiteral("Form2"), form->Form2},
                                            {QStringLiteral("Form3"), form->Form3},
                                            {QStringLiteral("Form5"), form->Form5}};
  for (const auto& [name, widget] : dialogs) QVERIFY2(widget != nullptr && widget->isHidden(), qPrintable(name));
  ModalCloser closer;
  QTimer::singleShot(0, form->findChild<QAction*>(item), &QAction::trigger);
  QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  QCOMPARE(closer.seen[0].widget, dialogs.at(dialog));
  QVERIFY(!QFile::exists(iniPath_) || ReadText(iniPath_) == QString::fromLatin1(kQuietSettings));
}

void MainWindowTest::closingStoresNothing() {
  auto form = Open(kQuietSettings);
  SetBoard(*form, {{1, 1, 0}, {2, 4, 3}});
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(1, 1));
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(6, 1));
  QVERIFY(!form->Game().State().RouteX.empty());
  QVERIFY(form->close());
  QVERIFY(!form->isVisible());
  QVERIFY(form->Game().State().RouteX.empty());
  QVERIFY(form->Game().State().RouteY.empty());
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
  const QPoint client = form->centralWidget()->mapTo(form.get(), QPoint(0, 0));
  const auto onScreen = [&form, &client](const QRect& area) {
    return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(
        area.translated(client));
  };
  const auto inPicture = [&form](const QRect& area) {
    return form->Image1->Picture().convertToFormat(QImage::Format_RGB32).copy(area);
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
  QTest::addColumn<qint64>("seed");  // -1: none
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
