// The real main window offscreen, played from the keyboard: which keys are the board's, that a key
// event on the window reaches the game, that the frame shows on the screen after a key and leaves
// with the mouse, and what the board tells assistive technology.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPoint>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/board_keys.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/null_host.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/case_name.h"
#include "tests/support/modal_driver.h"
#include "tests/support/planned_game.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/window_test_support.h"
#include "view/board_image.h"
#include "view/cursor_frame.h"
#include "view/intro_image.h"
#include "view/score_panel.h"

namespace {

using session::BoardKey;

struct KeyCase {
  std::string name;
  int key;
  Qt::KeyboardModifiers modifiers;
  bool autoRepeat;
  std::optional<BoardKey> expected;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class BoardKeyOfTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BoardKeyOfTest, OnlyTheBoardsKeysWithoutModifiersAreTaken) {
  const KeyCase& c = GetParam();
  const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
  EXPECT_EQ(app::BoardKeyOf(event), c.expected);
}

// The letter keys as X delivers them under three layouts: the key's X keycode, its keysym and its
// text. Where the layout types Latin letters the letter acts (Dvorak's R is elsewhere); a Russian
// layout's К, С and Т act as the R, C and N at their places.
struct LayoutCase {
  std::string name;
  int key;
  Qt::KeyboardModifiers modifiers;
  quint32 keycode;
  quint32 keysym;
  QString text;
  std::optional<BoardKey> expected;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class LetterKeysTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LetterKeysTest, ActWhicheverLayoutIsOn) {
  const LayoutCase& c = GetParam();
  const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.keycode, c.keysym, 0, c.text);
  EXPECT_EQ(app::BoardKeyOf(event), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LetterKeysTest,
    ::testing::Values(
        LayoutCase{"LatinR", Qt::Key_R, Qt::NoModifier, 27, 0x72, "r", BoardKey::ReadRow},
        LayoutCase{"LatinC", Qt::Key_C, Qt::NoModifier, 54, 0x63, "c", BoardKey::ReadColumn},
        LayoutCase{"LatinN", Qt::Key_N, Qt::NoModifier, 57, 0x6e, "n", BoardKey::NextBall},
        LayoutCase{"LatinShiftN", Qt::Key_N, Qt::ShiftModifier, 57, 0x4e, "N", BoardKey::PreviousBall},
        LayoutCase{"RussianKa", 0x041A, Qt::NoModifier, 27, 0x6cb, QStringLiteral("к"), BoardKey::ReadRow},
        LayoutCase{"RussianEs", 0x0421, Qt::NoModifier, 54, 0x6d3, QStringLiteral("с"), BoardKey::ReadColumn},
        LayoutCase{"RussianTe", 0x0422, Qt::NoModifier, 57, 0x6d4, QStringLiteral("т"), BoardKey::NextBall},
        LayoutCase{"RussianShiftTe", 0x0422, Qt::ShiftModifier, 57, 0x6f4, QStringLiteral("Т"), BoardKey::PreviousBall},
        LayoutCase{"RussianOtherLetter", 0x0419, Qt::NoModifier, 24, 0x6ca, QStringLiteral("й"), std::nullopt},
        LayoutCase{"RussianCtrlKa", 0x041A, Qt::ControlModifier, 27, 0x6cb, QString(), std::nullopt},
        LayoutCase{"DvorakPAtTheRKey", Qt::Key_P, Qt::NoModifier, 27, 0x70, "p", std::nullopt},
        LayoutCase{"DvorakR", Qt::Key_R, Qt::NoModifier, 32, 0x72, "r", BoardKey::ReadRow}),
    test_support::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Keys, BoardKeyOfTest,
    ::testing::Values(KeyCase{"Left", Qt::Key_Left, Qt::NoModifier, false, BoardKey::Left},
                      KeyCase{"Right", Qt::Key_Right, Qt::NoModifier, false, BoardKey::Right},
                      KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, false, BoardKey::Up},
                      KeyCase{"Down", Qt::Key_Down, Qt::NoModifier, false, BoardKey::Down},
                      KeyCase{"Home", Qt::Key_Home, Qt::NoModifier, false, BoardKey::RowStart},
                      KeyCase{"End", Qt::Key_End, Qt::NoModifier, false, BoardKey::RowEnd},
                      KeyCase{"PageUp", Qt::Key_PageUp, Qt::NoModifier, false, BoardKey::TopRow},
                      KeyCase{"PageDown", Qt::Key_PageDown, Qt::NoModifier, false, BoardKey::BottomRow},
                      KeyCase{"Space", Qt::Key_Space, Qt::NoModifier, false, BoardKey::Activate},
                      KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, false, BoardKey::Activate},
                      KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, false, BoardKey::Activate},
                      KeyCase{"KeypadLeft", Qt::Key_Left, Qt::KeypadModifier, false, BoardKey::Left},
                      KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, false, BoardKey::Escape},
                      KeyCase{"HeldArrowRepeats", Qt::Key_Down, Qt::NoModifier, true, BoardKey::Down},
                      KeyCase{"HeldSpaceActsOnce", Qt::Key_Space, Qt::NoModifier, true, std::nullopt},
                      KeyCase{"HeldEnterActsOnce", Qt::Key_Return, Qt::NoModifier, true, std::nullopt},
                      KeyCase{"AltLeftIsNotTheBoards", Qt::Key_Left, Qt::AltModifier, false, std::nullopt},
                      KeyCase{"CtrlSpaceIsNotTheBoards", Qt::Key_Space, Qt::ControlModifier, false, std::nullopt},
                      KeyCase{"ShiftEndIsNotTheBoards", Qt::Key_End, Qt::ShiftModifier, false, std::nullopt},
                      KeyCase{"F10IsTheMenus", Qt::Key_F10, Qt::NoModifier, false, std::nullopt},
                      KeyCase{"AltIsTheMenus", Qt::Key_Alt, Qt::AltModifier, false, std::nullopt},
                      KeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, false, std::nullopt},
                      KeyCase{"F1", Qt::Key_F1, Qt::NoModifier, false, BoardKey::Help},
                      KeyCase{"OtherLetter", Qt::Key_Q, Qt::NoModifier, false, std::nullopt},
                      KeyCase{"CtrlNIsNotTheBoards", Qt::Key_N, Qt::ControlModifier, false, std::nullopt},
                      KeyCase{"ShiftRIsNotTheBoards", Qt::Key_R, Qt::ShiftModifier, false, std::nullopt}),
    test_support::CaseName());

constexpr std::uint32_t kSeed = 20240607;

// The first ball of the seeded first game, in column order.
std::pair<int, int> FirstBall() {
  engine::NullHost host(kSeed);
  engine::Game game(host);
  game.StartUp();
  game.NewGame();
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row)
      if (game.State().board[column][row] != engine::kEmpty) return {column, row};
  return {-1, -1};
}

// The window as main() opens it, in a folder of its own, music off, on its intro.
class KeyboardWindowTest : public ::testing::Test {
 protected:
  KeyboardWindowTest() {
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(folder_.Text()));
    const QString ini = QString::fromStdString(folder_.Text("sharoryad.INI"));
    QFile file(ini);
    if (file.open(QIODevice::WriteOnly)) file.write("[Main]\nMusic=1\n");
    file.close();
    session::StartOptions options;
    options.settingsPath = ini.toStdString();
    options.seed = kSeed;
    form_ = test_support::GameWindow(options);
    form_->show();
    form_->activateWindow();
    QCoreApplication::processEvents();
    board_ = form_->findChild<view::BoardImage*>(QStringLiteral("Image1"));
    intro_ = form_->findChild<view::IntroImage*>(QStringLiteral("Image2"));
    bounce_ = form_->findChild<QTimer*>(QStringLiteral("Timer1"));
  }
  ~KeyboardWindowTest() override {
    form_.reset();
    QDir::setCurrent(previousFolder_);
  }

  // A key as the platform hands it to the window: to the widget with the focus, or the window;
  // the next one comes when what it started has played (a new game's growth, a walk).
  void Key(int key) {
    QTest::keyClick(form_->windowHandle(), static_cast<Qt::Key>(key));
    QCoreApplication::processEvents();
    EXPECT_TRUE(test_support::PlayedOut(*form_));
  }

  // The same without waiting for what it started: the next key comes while it plays.
  void KeyNow(int key) {
    QTest::keyClick(form_->windowHandle(), static_cast<Qt::Key>(key));
    QCoreApplication::processEvents();
  }

  void MoveFrameTo(std::pair<int, int> cell) {
    Key(Qt::Key_Home);
    Key(Qt::Key_PageUp);
    for (int i = 0; i < cell.first; ++i) Key(Qt::Key_Right);
    for (int i = 0; i < cell.second; ++i) Key(Qt::Key_Down);
  }

  std::optional<std::pair<int, int>> Frame() const { return board_->CursorCell(); }

  // Ends the intro and selects the seeded game's first ball with the keys; returns the farthest
  // cell it can walk to, or nothing (a failure) when the game offers no walk.
  std::optional<std::pair<int, int>> SelectFirstBallAndAim() {
    Key(Qt::Key_Escape);
    const test_support::SameDice shadow(kSeed);
    const auto [ballColumn, ballRow] = FirstBall();
    if (ballColumn < 0) {
      ADD_FAILURE() << "the game dealt no ball";
      return std::nullopt;
    }
    const std::vector<session::Cell> reach = test_support::Reachable(shadow.game.State().board, {ballColumn, ballRow});
    if (reach.empty()) {
      ADD_FAILURE() << "the first ball cannot move";
      return std::nullopt;
    }
    Key(Qt::Key_Down);
    MoveFrameTo({ballColumn, ballRow});
    Key(Qt::Key_Space);
    return std::pair{reach.back().column, reach.back().row};
  }

  // What a screen reader speaks: the name of the focused cell while the cursor shows, else the
  // board's own; the board's description.
  QString Said(QAccessible::Text text) const {
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(board_);
    if (board == nullptr) return QStringLiteral("<no interface>");
    QAccessibleInterface* cell = board->focusChild();
    return text == QAccessible::Name && cell != nullptr ? cell->text(text) : board->text(text);
  }

  // What a screen reader reads of a cell it asks about, wherever the cursor is.
  QString CellSaid(std::pair<int, int> cell) const {
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(board_);
    QAccessibleInterface* found = board == nullptr || board->tableInterface() == nullptr
                                      ? nullptr
                                      : board->tableInterface()->cellAt(cell.second, cell.first);
    return found == nullptr ? QStringLiteral("<no cell>") : found->text(QAccessible::Name);
  }

  void ReleaseMouseAt(int column, int row) {
    // The middle pixel of the cell, as whole pixels like the hit test's own.
    const QPoint pixel(engine::CellX(column) + engine::kCellWidth / 2, engine::CellY(row) + engine::kCellHeight / 2);
    const QPointF at(pixel);
    QMouseEvent press(QEvent::MouseButtonPress, at, board_->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, board_->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(board_, &press);
    QCoreApplication::sendEvent(board_, &release);
  }

  test_support::ScratchFolder folder_;
  QString previousFolder_;
  test_support::GameWindow form_;
  view::BoardImage* board_ = nullptr;
  view::IntroImage* intro_ = nullptr;
  QTimer* bounce_ = nullptr;
};

TEST_F(KeyboardWindowTest, TheBoardHoldsTheFocusAndAKeyOnTheWindowReachesTheGame) {
  ASSERT_NE(board_, nullptr);
  ASSERT_NE(intro_, nullptr);
  ASSERT_NE(bounce_, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), board_);

  Key(Qt::Key_Return);
  EXPECT_TRUE(intro_->isHidden()) << "Enter ends the intro";
  EXPECT_EQ(Frame(), std::nullopt) << "the key that ends the intro shows no frame";

  const auto [ballColumn, ballRow] = FirstBall();
  ASSERT_GE(ballColumn, 0);
  Key(Qt::Key_Down);
  ASSERT_EQ(Frame(), (std::pair{4, 4}));
  Key(Qt::Key_Home);
  Key(Qt::Key_PageUp);
  for (int i = 0; i < ballColumn; ++i) Key(Qt::Key_Right);
  for (int i = 0; i < ballRow; ++i) Key(Qt::Key_Down);
  ASSERT_EQ(Frame(), (std::pair{ballColumn, ballRow}));
  EXPECT_FALSE(bounce_->isActive());
  Key(Qt::Key_Space);
  EXPECT_TRUE(bounce_->isActive()) << "Space selected the ball under the frame";
  EXPECT_TRUE(Said(QAccessible::Name).contains(QStringLiteral(" шар, выбран, ряд ")))
      << Said(QAccessible::Name).toStdString();
}

TEST_F(KeyboardWindowTest, TheFrameShowsOnTheScreenAfterAKeyAndLeavesWithTheMouse) {
  Key(Qt::Key_Escape);
  ASSERT_TRUE(intro_->isHidden());
  const QImage untouched = board_->grab().toImage();
  const QRect cell = board_->CursorFrameArea({4, 4});

  Key(Qt::Key_Left);
  ASSERT_EQ(Frame(), (std::pair{4, 4}));
  const QImage framed = board_->grab().toImage();
  // At 1x: two green pixels at the edge, then one black.
  EXPECT_EQ(framed.pixelColor(cell.topLeft()), view::kCursorOuter);
  EXPECT_EQ(framed.pixelColor(cell.topLeft() + QPoint(1, 1)), view::kCursorOuter);
  EXPECT_EQ(framed.pixelColor(cell.topLeft() + QPoint(2, 2)), view::kCursorInner);
  EXPECT_EQ(framed.pixelColor(cell.bottomRight()), view::kCursorOuter);
  EXPECT_NE(framed.copy(cell), untouched.copy(cell));
  // Only that cell changed on the screen.
  int changedOutside = 0;
  for (int y = 0; y < framed.height(); ++y)
    for (int x = 0; x < framed.width(); ++x)
      if (!cell.contains(x, y) && framed.pixel(x, y) != untouched.pixel(x, y)) ++changedOutside;
  EXPECT_EQ(changedOutside, 0);
  EXPECT_EQ(Said(QAccessible::Name), QStringLiteral("пусто, ряд 5, столбец 5"));

  // A mouse player's release hides it; the screen is as it was before the key.
  ReleaseMouseAt(0, 0);
  EXPECT_EQ(Frame(), std::nullopt);
  EXPECT_EQ(Said(QAccessible::Name), QStringLiteral("Игровое поле"));
  EXPECT_EQ(board_->grab().toImage().copy(cell), untouched.copy(cell));

  Key(Qt::Key_Up);
  EXPECT_EQ(Frame(), (std::pair{4, 4})) << "back on the same cell";
}

TEST_F(KeyboardWindowTest, AMousePlayerNeverSeesTheFrame) {
  Key(Qt::Key_Escape);
  const auto [ballColumn, ballRow] = FirstBall();
  ReleaseMouseAt(ballColumn, ballRow);
  EXPECT_TRUE(bounce_->isActive());
  ReleaseMouseAt(ballColumn == 0 ? 1 : 0, 8);
  EXPECT_EQ(Frame(), std::nullopt);
  EXPECT_EQ(Said(QAccessible::Name), QStringLiteral("Игровое поле"));
}

// The walk plays on the session's clock: the window answers while it lasts, the board keys
// pressed meanwhile find the board without input and are dropped, and one pressed after it plays.
TEST_F(KeyboardWindowTest, BoardKeysPressedDuringAWalkAreDroppedAndTheWindowGoesOnAnswering) {
  const std::optional<std::pair<int, int>> aim = SelectFirstBallAndAim();
  ASSERT_TRUE(aim.has_value());
  const std::pair target = *aim;
  ASSERT_TRUE(bounce_->isActive());
  MoveFrameTo(target);
  const QString emptyWords = CellSaid(target);
  ASSERT_TRUE(emptyWords.startsWith(QStringLiteral("пусто"))) << emptyWords.toStdString();
  KeyNow(Qt::Key_Space);
  auto* clock = form_->findChild<QTimer*>(QStringLiteral("SessionClock"));
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(clock->isActive()) << "the walk plays";
  ASSERT_FALSE(bounce_->isActive()) << "the ball walks";
  // Asked while the ball is on its way, the board tells the cell as the picture shows it.
  EXPECT_EQ(CellSaid(target), emptyWords) << "the target is told as reached before the ball is there";

  const int awayFromTarget = target.first == 0 ? Qt::Key_End : Qt::Key_Home;
  for (const int key : {awayFromTarget, int(Qt::Key_Space)}) KeyNow(key);
  EXPECT_EQ(Frame(), target) << "the arrows of the turn are dropped";
  EXPECT_FALSE(bounce_->isActive()) << "Space of the turn did not select the ball that walked";

  // The menu's keys are not the board's: they still arrive, while the walk goes on.
  auto* bar = form_->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
  ASSERT_NE(bar, nullptr);
  KeyNow(Qt::Key_F10);
  EXPECT_EQ(bar->activeAction(), bar->actions().first());
  EXPECT_TRUE(clock->isActive()) << "the walk is not over yet";
  for (int i = 0; i < 2 && bar->activeAction() != nullptr; ++i) KeyNow(Qt::Key_Escape);
  ASSERT_EQ(QApplication::focusWidget(), board_);

  // Once it is over, the key is played.
  ASSERT_TRUE(test_support::PlayedOut(*form_));
  EXPECT_EQ(Frame(), target);
  EXPECT_TRUE(CellSaid(target).contains(QStringLiteral(" шар"))) << CellSaid(target).toStdString();
  Key(awayFromTarget);
  EXPECT_EQ(Frame(), (std::pair{awayFromTarget == Qt::Key_Home ? 0 : engine::kColumns - 1, target.second}));
}

// A screen reader's bridge as Qt 6.4 runs it while a reader listens to the keys: an application
// event filter that takes every key the platform hands over, at its first receiver (the window),
// and posts a copy of it, without its timestamp, once the reader has answered.
class KeysToTheReader : public QObject {
 public:
  KeysToTheReader() { QCoreApplication::instance()->installEventFilter(this); }
  ~KeysToTheReader() override {
    QCoreApplication::instance()->removeEventFilter(this);
    for (auto& [target, copy] : held_) delete copy;
  }
  KeysToTheReader(const KeysToTheReader&) = delete;
  KeysToTheReader& operator=(const KeysToTheReader&) = delete;

  // The reader answers for every key it holds, in the order they came; the copies are posted.
  void Answer() {
    for (auto& [target, copy] : held_) {
      if (target) {
        QCoreApplication::postEvent(target, copy);
      } else {
        delete copy;
      }
    }
    held_.clear();
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    held_.emplace_back(target, new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                             key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                             key->isAutoRepeat(), static_cast<quint16>(key->count())));
    return true;
  }

 private:
  std::vector<std::pair<QPointer<QObject>, QKeyEvent*>> held_;
};

TEST_F(KeyboardWindowTest, WithAScreenReaderListeningKeysPressedAfterTheSpaceThatStartsAWalkAreDropped) {
  const std::optional<std::pair<int, int>> aim = SelectFirstBallAndAim();
  ASSERT_TRUE(aim.has_value());
  const std::pair target = *aim;
  ASSERT_TRUE(bounce_->isActive());
  const int awayFromTarget = target.first == 0 ? Qt::Key_End : Qt::Key_Home;

  {
    KeysToTheReader reader;
    // The keys before the Space are played before it, in order; the arrow pressed after it reached
    // the window before the reader had answered for the Space, and its copy comes after the
    // Space's, while the ball walks.
    MoveFrameTo(target);
    reader.Answer();
    ASSERT_TRUE(test_support::PlayedOut(*form_));
    ASSERT_EQ(Frame(), target);
    KeyNow(Qt::Key_Space);
    KeyNow(awayFromTarget);
    EXPECT_TRUE(bounce_->isActive()) << "nothing played before the reader answered";
    reader.Answer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(bounce_->isActive()) << "the ball walks";
    EXPECT_EQ(Frame(), target) << "the key pressed after the Space was dropped";

    // A key pressed once the turn is over is played.
    ASSERT_TRUE(test_support::PlayedOut(*form_));
    EXPECT_EQ(Frame(), target);
    KeyNow(awayFromTarget);
    reader.Answer();
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame(), (std::pair{awayFromTarget == Qt::Key_Home ? 0 : engine::kColumns - 1, target.second}));
  }

  // Without the reader, a key goes straight on as before.
  Key(Qt::Key_Down);
  EXPECT_EQ(Frame()->second, std::min(target.second + 1, engine::kRows - 1));
}

TEST_F(KeyboardWindowTest, ThePanelIsReadableAsTextAndNamesOnlyWhatItShows) {
  ASSERT_FALSE(QFile::exists(QString::fromStdString(folder_.Text("score.dat"))));
  Key(Qt::Key_Space);
  // The first game without a records file draws the score alone: no king, no contender.
  EXPECT_EQ(Said(QAccessible::Description), QStringLiteral("Счёт: 0."));

  // The next game reads the table the first one wrote and draws its king.
  auto* newGame = form_->findChild<QAction*>(QStringLiteral("N2"));
  ASSERT_NE(newGame, nullptr);
  newGame->trigger();
  // The words come with the panel, drawn once the new board has grown.
  ASSERT_TRUE(test_support::PlayedOut(*form_));
  const QString panel = Said(QAccessible::Description);
  EXPECT_TRUE(panel.startsWith(QStringLiteral("Счёт: 0. Король: "))) << panel.toStdString();
  EXPECT_TRUE(panel.endsWith(QStringLiteral(". Претендент."))) << panel.toStdString();
  // The words name the contender as the panel's label does.
  EXPECT_TRUE(panel.endsWith(view::ContenderName() + QLatin1Char('.'))) << panel.toStdString();
}

TEST_F(KeyboardWindowTest, KeysThatAreNotTheBoardsChangeNothingOnIt) {
  Key(Qt::Key_Space);
  for (const int key : {Qt::Key_A, Qt::Key_Tab, Qt::Key_Backspace}) Key(key);
  QTest::keyClick(form_->windowHandle(), Qt::Key_Left, Qt::ControlModifier);
  QTest::keyClick(form_->windowHandle(), Qt::Key_Space, Qt::ShiftModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(Frame(), std::nullopt);
  EXPECT_FALSE(bounce_->isActive());
}

TEST_F(KeyboardWindowTest, F10OrALoneAltOpensTheMenuAndEscapeGivesTheKeysBackToTheBoard) {
  Key(Qt::Key_Escape);
  auto* bar = form_->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
  ASSERT_NE(bar, nullptr);
  ASSERT_FALSE(bar->actions().isEmpty());
  for (const int opener : {int(Qt::Key_F10), int(Qt::Key_Alt)}) {
    SCOPED_TRACE(opener == Qt::Key_F10 ? "F10" : "Alt");
    ASSERT_EQ(QApplication::focusWidget(), board_);
    Key(opener);
    EXPECT_EQ(bar->activeAction(), bar->actions().first());
    EXPECT_EQ(QApplication::focusWidget(), bar);
    // The arrows walk the bar, not the board.
    Key(Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), bar->actions().at(1));
    EXPECT_EQ(Frame(), std::nullopt);
    // The first Escape may only close the item's popup, as in any menu; the second leaves the bar.
    for (int i = 0; i < 2 && bar->activeAction() != nullptr; ++i) {
      Key(Qt::Key_Escape);
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), board_);
  }
  Key(Qt::Key_Left);
  EXPECT_EQ(Frame(), (std::pair{4, 4}));
}

TEST_F(KeyboardWindowTest, AltHeldWithAnotherKeyDoesNotOpenTheMenu) {
  Key(Qt::Key_Escape);
  auto* bar = form_->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
  ASSERT_NE(bar, nullptr);
  QTest::keyPress(form_->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
  QTest::keyClick(form_->windowHandle(), Qt::Key_Left, Qt::AltModifier);
  QTest::keyRelease(form_->windowHandle(), Qt::Key_Alt);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->activeAction(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), board_);
}

// F10 and a lone Alt highlight the first title without dropping its menu open; Left and Right
// walk the titles and still drop nothing open, until Down does.
TEST_F(KeyboardWindowTest, TheMenuWalkMovesAlongTheTitlesWithoutOpeningThemUntilDown) {
  Key(Qt::Key_Escape);
  auto* bar = form_->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
  ASSERT_NE(bar, nullptr);
  const auto anyMenuOpen = [bar] {
    for (QAction* title : bar->actions())
      if (title->menu() != nullptr && title->menu()->isVisible()) return true;
    return false;
  };
  for (const int opener : {int(Qt::Key_F10), int(Qt::Key_Alt)}) {
    SCOPED_TRACE(opener == Qt::Key_F10 ? "F10" : "Alt");
    Key(opener);
    ASSERT_EQ(bar->activeAction(), bar->actions().first());
    for (int i = 1; i < bar->actions().size(); ++i) {
      Key(Qt::Key_Right);
      EXPECT_EQ(bar->activeAction(), bar->actions().at(i));
      EXPECT_FALSE(anyMenuOpen()) << "title " << i;
    }
    Key(Qt::Key_Left);
    QAction* title = bar->activeAction();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(anyMenuOpen());
    // The walk left on a title with a menu: Down drops it open.
    if (title->menu() != nullptr) {
      Key(Qt::Key_Down);
      EXPECT_TRUE(title->menu()->isVisible());
      QTest::keyClick(title->menu()->windowHandle(), Qt::Key_Escape);
      QCoreApplication::processEvents();
    }
    for (int i = 0; i < 2 && bar->activeAction() != nullptr; ++i) Key(Qt::Key_Escape);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), board_);
  }
}

// What a mouse player's hands do with Alt held must never leave the menu highlighted or the keys
// on the bar; a lone Alt opens the walk and a second one leaves it.
struct AltPath {
  const char* name;
  // Pressed, moved and released on the board while Alt is down.
  bool click;
  int dragSteps;
  // The window loses the activation while Alt is down (the window manager's Alt+drag).
  bool deactivated;
  // Alt pressed and released alone once more afterwards.
  bool secondAlt;
  bool menuHighlighted;
};

class AltPathTest : public KeyboardWindowTest, public ::testing::WithParamInterface<AltPath> {};

TEST_P(AltPathTest, OnlyALoneAltHighlightsTheMenu) {
  const AltPath& path = GetParam();
  Key(Qt::Key_Escape);
  auto* bar = form_->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
  ASSERT_NE(bar, nullptr);
  QWindow* window = form_->windowHandle();
  const QPoint centre = board_->mapTo(form_.get(), board_->rect().center());
  QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
  if (path.click || path.dragSteps > 0) QTest::mousePress(window, Qt::LeftButton, Qt::AltModifier, centre);
  for (int i = 1; i <= path.dragSteps; ++i) QTest::mouseMove(window, centre + QPoint(5 * i, 3 * i));
  if (path.click || path.dragSteps > 0)
    QTest::mouseRelease(window, Qt::LeftButton, Qt::AltModifier, centre + QPoint(5, 3) * path.dragSteps);
  if (path.deactivated) {
    QEvent deactivate(QEvent::ActivationChange);
    QCoreApplication::sendEvent(form_.get(), &deactivate);
  }
  QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::processEvents();
  if (path.secondAlt) Key(Qt::Key_Alt);
  EXPECT_EQ(bar->activeAction() != nullptr, path.menuHighlighted);
  EXPECT_EQ(QApplication::focusWidget() == bar, path.menuHighlighted);
  // A following Enter never chooses a command the player cannot see.
  if (!path.menuHighlighted) {
    EXPECT_EQ(QApplication::focusWidget(), board_);
    Key(Qt::Key_Return);
    EXPECT_EQ(bar->activeAction(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(MousePlayer, AltPathTest,
                         ::testing::Values(AltPath{"LoneAlt", false, 0, false, false, true},
                                           AltPath{"AltWithAClick", true, 0, false, false, false},
                                           AltPath{"AltWithADrag", false, 4, false, false, false},
                                           AltPath{"AltWhileTheWindowIsDeactivated", false, 0, true, false, false},
                                           AltPath{"ASecondLoneAltLeaves", false, 0, false, true, false}),
                         [](const ::testing::TestParamInfo<AltPath>& altPath) {
                           return std::string(altPath.param.name);
                         });

}  // namespace

namespace {

// The menu bar's entries as the keyboard reaches them: F10 highlights the first, the arrows walk.
class KeyboardOnlyWalkTest : public KeyboardWindowTest {
 protected:
  QMenuBar* Bar() const { return form_->findChild<QMenuBar*>(QStringLiteral("MainMenu1")); }

  int BarIndexOf(const QString& name) const {
    const QList<QAction*> entries = Bar()->actions();
    for (int i = 0; i < entries.size(); ++i) {
      const QAction* entry = entries.at(i);
      if (entry->objectName() == name || (entry->menu() != nullptr && entry->menu()->objectName() == name)) return i;
    }
    return -1;
  }

  // F10 and the arrows to the entry. A command is chosen with Enter. A submenu opens on its own
  // once the walk has opened one, and with Down otherwise; Down walks to the item, Enter chooses.
  void ChooseFromMenu(const QString& entry, std::optional<int> itemBelowFirst = std::nullopt) {
    const int index = BarIndexOf(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    Key(Qt::Key_F10);
    for (int i = 0; i < index; ++i) Key(Qt::Key_Right);
    QAction* chosen = Bar()->actions().at(index);
    ASSERT_EQ(Bar()->activeAction(), chosen);
    if (!itemBelowFirst) {
      Key(Qt::Key_Return);
      return;
    }
    QMenu* menu = chosen->menu();
    ASSERT_NE(menu, nullptr) << entry.toStdString();
    if (!menu->isVisible()) Key(Qt::Key_Down);
    ASSERT_TRUE(menu->isVisible()) << entry.toStdString() << " did not open";
    // Down until the item is highlighted, as the player watches the highlight.
    QAction* item = menu->actions().at(*itemBelowFirst);
    for (int i = 0; i <= menu->actions().size() && menu->activeAction() != item; ++i) MenuKey(*menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), item);
    MenuKey(*menu, Qt::Key_Return);
  }

  // An open popup holds the keyboard.
  static void MenuKey(QMenu& menu, int key) {
    QTest::keyClick(menu.windowHandle(), static_cast<Qt::Key>(key));
    QCoreApplication::processEvents();
  }

  // Space at the cell, then the turn and any removal played out.
  void ActAt(session::Cell cell) {
    MoveFrameTo({cell.column, cell.row});
    Key(Qt::Key_Space);
    WaitForBoardInput();
  }

  void WaitForBoardInput() {
    auto* removal = form_->findChild<QTimer*>(QStringLiteral("Timer2"));
    ASSERT_NE(removal, nullptr);
    for (int i = 0; i < 2000 && (removal->isActive() || !board_->InputEnabled()); ++i) QTest::qWait(5);
    ASSERT_TRUE(board_->InputEnabled());
  }

  // Offscreen there is no window manager to hand the activation back to the main window when its
  // modal dialog closes; one does so on the desktop.
  void BackToTheWindow() {
    form_->activateWindow();
    QCoreApplication::processEvents();
  }

  QString SaidAt(std::pair<int, int> cell) {
    MoveFrameTo(cell);
    return Said(QAccessible::Name);
  }

  // A ball with an empty cell beside it, and that cell, found by reading the board with the frame.
  std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> BallBesideEmptyCell() {
    const auto empty = [this](std::pair<int, int> cell) {
      return cell.first >= 0 && cell.first < engine::kColumns && cell.second >= 0 && cell.second < engine::kRows &&
             SaidAt(cell).startsWith(QStringLiteral("пусто, "));
    };
    for (int column = 0; column < engine::kColumns; ++column)
      for (int row = 0; row < engine::kRows; ++row) {
        if (!SaidAt({column, row}).contains(QStringLiteral(" шар"))) continue;
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          if (empty({column + dc, row + dr}))
            return std::pair{std::pair{column, row}, std::pair{column + dc, row + dr}};
      }
    return std::nullopt;
  }
};

// A whole session without the mouse. The window is closed the way the window manager's Alt+F4
// does it, by a close request to the window: the game's menu has no item of its own for it.
TEST_F(KeyboardOnlyWalkTest, AWholeSessionFromTheKeyboardAlone) {
  const test_support::Plan plan = test_support::PlanGame(kSeed, test_support::PlanEnd::kRecord);
  ASSERT_TRUE(plan.endsWithRecord);
  // Music is switched on once on the way, so its piece must be there to play.
  test_support::WriteToneMp3(folder_ / "music.mp3", 600, 440.0);

  Key(Qt::Key_Return);
  ASSERT_TRUE(intro_->isHidden()) << "Enter ends the intro";

  // The seeded first game, played to a record; its name is typed and confirmed with Enter, the
  // records view that follows is closed with Escape.
  const auto pressInDialog = [](QDialog& dialog, int key) {
    QTest::keyClick(dialog.windowHandle(), static_cast<Qt::Key>(key));
    QCoreApplication::processEvents();
  };
  Key(Qt::Key_Down);
  for (std::size_t i = 0; i + 1 < plan.clicks.size(); ++i) ActAt(plan.clicks[i]);
  {
    test_support::ModalDriver driver({{"Form4",
                                       [&](QDialog& dialog) {
                                         // The keys a player types go to the dialog's focus widget once it is the
                                         // active window.
                                         ASSERT_NE(dialog.focusWidget(), nullptr);
                                         EXPECT_EQ(dialog.focusWidget()->objectName(), QStringLiteral("Edit1"));
                                         test_support::TypeText(dialog.focusWidget(), QStringLiteral("Klava"));
                                         pressInDialog(dialog, Qt::Key_Return);
                                       }},
                                      {"Form5", [&](QDialog& dialog) { pressInDialog(dialog, Qt::Key_Escape); }}});
    ActAt(plan.clicks.back());
    EXPECT_TRUE(driver.Done()) << "the name dialog and the records view, each closed by its keys";
  }
  QFile records(QString::fromStdString(folder_.Text("score.dat")));
  ASSERT_TRUE(records.open(QIODevice::ReadOnly));
  EXPECT_TRUE(records.readAll().contains("Klava")) << "the name typed is the record's";
  BackToTheWindow();

  // A new game through the menu, and two moves with the arrows and Space.
  ChooseFromMenu(QStringLiteral("N2"));
  EXPECT_EQ(QApplication::focusWidget(), board_);
  EXPECT_TRUE(Said(QAccessible::Description).startsWith(QStringLiteral("Счёт: 0. "))) << "a new game is on";
  for (int move = 0; move < 2; ++move) {
    SCOPED_TRACE(move);
    const auto found = BallBesideEmptyCell();
    ASSERT_TRUE(found.has_value());
    const auto [ball, beside] = *found;
    MoveFrameTo(ball);
    Key(Qt::Key_Space);
    ASSERT_TRUE(Said(QAccessible::Name).contains(QStringLiteral(" шар, выбран, ")));
    MoveFrameTo(beside);
    Key(Qt::Key_Space);
    WaitForBoardInput();
    EXPECT_FALSE(bounce_->isActive()) << "the ball moved";
    EXPECT_TRUE(SaidAt(beside).contains(QStringLiteral(" шар")));
  }

  // Music on and off again through its submenu: the first item switches it on, the second off.
  const QAction* musicOn = form_->findChild<QAction*>(QStringLiteral("N5"));
  const QAction* musicOff = form_->findChild<QAction*>(QStringLiteral("N4"));
  ASSERT_NE(musicOn, nullptr);
  ASSERT_NE(musicOff, nullptr);
  const QString musicMenu = musicOn->parent()->objectName();
  ChooseFromMenu(musicMenu, 0);
  EXPECT_TRUE(musicOn->isChecked());
  ChooseFromMenu(musicMenu, 1);
  EXPECT_TRUE(musicOff->isChecked());

  // The rules from "Помощь" and the records, each closed with Escape.
  {
    test_support::ModalDriver driver({{"Form2", [&](QDialog& dialog) { pressInDialog(dialog, Qt::Key_Escape); }}});
    ChooseFromMenu(QStringLiteral("N12"), 1);
    EXPECT_TRUE(driver.Done());
    BackToTheWindow();
  }
  {
    test_support::ModalDriver driver({{"Form5", [&](QDialog& dialog) { pressInDialog(dialog, Qt::Key_Escape); }}});
    ChooseFromMenu(QStringLiteral("N15"));
    EXPECT_TRUE(driver.Done());
    BackToTheWindow();
  }
  EXPECT_EQ(QApplication::focusWidget(), board_) << "the board has the keys back";

  form_->windowHandle()->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(form_->isVisible());
}

}  // namespace
