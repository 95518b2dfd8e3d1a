// The real main window offscreen, played from the keyboard: which keys are the board's, that a key
// event on the window reaches the game, that the frame shows on the screen after a key and leaves
// with the mouse, and what the board tells assistive technology.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QKeyEvent>
#include <QAction>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "app/board_keys.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/null_host.h"
#include "tests/engine/case_name.h"
#include "tests/support/planned_game.h"
#include "view/board_image.h"
#include "view/cursor_frame.h"
#include "view/intro_image.h"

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
                      KeyCase{"Letter", Qt::Key_N, Qt::NoModifier, false, std::nullopt}),
    enginetest::CaseName());

constexpr std::uint32_t kSeed = 20240607;

// The first ball of the seeded first game, in column order.
std::pair<int, int> FirstBall() {
  engine::NullHost host(kSeed);
  engine::Game game(host);
  game.PickNextBalls();
  game.ClearBoard();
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
    QDir::setCurrent(folder_.path());
    const QString ini = folder_.filePath(QStringLiteral("sharoryad.INI"));
    QFile file(ini);
    if (file.open(QIODevice::WriteOnly)) file.write("[Main]\nMusic=1\n");
    file.close();
    session::StartOptions options;
    options.settingsPath = ini.toStdString();
    options.seed = kSeed;
    form_ = std::make_unique<TForm1>(options);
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

  // A key as the platform hands it to the window: to the widget with the focus, or the window.
  void Key(int key) {
    QTest::keyClick(form_->windowHandle(), static_cast<Qt::Key>(key));
    QCoreApplication::processEvents();
  }

  // A key with the platform's timestamp, to the widget with the focus as the platform sends it.
  void KeyAt(int key, quint64 timestamp) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    press.setTimestamp(timestamp);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    release.setTimestamp(timestamp);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
    QCoreApplication::processEvents();
  }

  void MoveFrameTo(std::pair<int, int> cell) {
    Key(Qt::Key_Home);
    Key(Qt::Key_PageUp);
    for (int i = 0; i < cell.first; ++i) Key(Qt::Key_Right);
    for (int i = 0; i < cell.second; ++i) Key(Qt::Key_Down);
  }

  std::optional<std::pair<int, int>> Frame() const { return board_->CursorCell(); }

  QString Said(QAccessible::Text text) const {
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(board_);
    return board == nullptr ? QStringLiteral("<no interface>") : board->text(text);
  }

  void ReleaseMouseAt(int column, int row) {
    const QPointF at(engine::CellX(column) + engine::kCellWidth / 2, engine::CellY(row) + engine::kCellHeight / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, board_->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, board_->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(board_, &press);
    QCoreApplication::sendEvent(board_, &release);
  }

  QTemporaryDir folder_;
  QString previousFolder_;
  std::unique_ptr<TForm1> form_;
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
  EXPECT_TRUE(Said(QAccessible::Name).endsWith(QStringLiteral(" шар, выбран")))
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
  EXPECT_EQ(framed.pixelColor(cell.topLeft()), view::kCursorDark);
  EXPECT_EQ(framed.pixelColor(cell.topLeft() + QPoint(1, 1)), view::kCursorLight);
  EXPECT_EQ(framed.pixelColor(cell.bottomRight()), view::kCursorDark);
  EXPECT_NE(framed.copy(cell), untouched.copy(cell));
  // Only that cell changed on the screen.
  int changedOutside = 0;
  for (int y = 0; y < framed.height(); ++y)
    for (int x = 0; x < framed.width(); ++x)
      if (!cell.contains(x, y) && framed.pixel(x, y) != untouched.pixel(x, y)) ++changedOutside;
  EXPECT_EQ(changedOutside, 0);
  EXPECT_EQ(Said(QAccessible::Name), QStringLiteral("Ряд 5, столбец 5: пусто"));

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

// The window's thread is busy while the ball walks, so the keys pressed meanwhile only reach the
// window after the turn, carrying the time they were pressed.
TEST_F(KeyboardWindowTest, BoardKeysPressedDuringATurnAreDroppedWhenTheyArriveAfterIt) {
  Key(Qt::Key_Escape);
  const test_support::SameDice shadow(kSeed);
  const auto [ballColumn, ballRow] = FirstBall();
  ASSERT_GE(ballColumn, 0);
  const std::vector<session::Cell> reach = test_support::Reachable(shadow.game.State().board, {ballColumn, ballRow});
  ASSERT_FALSE(reach.empty());
  const std::pair target{reach.back().column, reach.back().row};

  Key(Qt::Key_Down);
  MoveFrameTo({ballColumn, ballRow});
  Key(Qt::Key_Space);
  ASSERT_TRUE(bounce_->isActive());
  MoveFrameTo(target);
  constexpr quint64 kTurnStarts = 500'000;
  KeyAt(Qt::Key_Space, kTurnStarts);
  ASSERT_FALSE(bounce_->isActive()) << "the ball walked";
  ASSERT_EQ(Frame(), target);

  // Pressed a millisecond after the key that started the walk, long before it ended.
  const int awayFromTarget = target.first == 0 ? Qt::Key_End : Qt::Key_Home;
  for (const int key : {awayFromTarget, int(Qt::Key_Space)}) KeyAt(key, kTurnStarts + 1);
  EXPECT_EQ(Frame(), target) << "the arrows of the turn are dropped";
  EXPECT_FALSE(bounce_->isActive()) << "Space of the turn did not select the ball that walked";

  // The menu's keys are not the board's: they still arrive.
  auto* bar = form_->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
  ASSERT_NE(bar, nullptr);
  KeyAt(Qt::Key_F10, kTurnStarts + 1);
  EXPECT_EQ(bar->activeAction(), bar->actions().first());
  for (int i = 0; i < 2 && bar->activeAction() != nullptr; ++i) Key(Qt::Key_Escape);
  ASSERT_EQ(QApplication::focusWidget(), board_);

  // A key without a timestamp cannot be placed and is played; so is one pressed after the turn.
  KeyAt(Qt::Key_Home, 0);
  EXPECT_EQ(Frame(), (std::pair{0, target.second}));
  KeyAt(Qt::Key_End, kTurnStarts + 600'000);
  EXPECT_EQ(Frame(), (std::pair{engine::kColumns - 1, target.second}));
}

TEST_F(KeyboardWindowTest, ThePanelIsReadableAsTextAndNamesOnlyWhatItShows) {
  ASSERT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("score.dat"))));
  Key(Qt::Key_Space);
  // The first game without a records file draws the score alone: no king, no contender.
  EXPECT_EQ(Said(QAccessible::Description), QStringLiteral("Счёт: 0."));

  // The next game reads the table the first one wrote and draws its king.
  auto* newGame = form_->findChild<QAction*>(QStringLiteral("N2"));
  ASSERT_NE(newGame, nullptr);
  newGame->trigger();
  const QString panel = Said(QAccessible::Description);
  EXPECT_TRUE(panel.startsWith(QStringLiteral("Счёт: 0. Король: "))) << panel.toStdString();
  EXPECT_TRUE(panel.endsWith(QStringLiteral(". Претендент."))) << panel.toStdString();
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

}  // namespace
