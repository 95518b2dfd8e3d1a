// The real game under a private X server, driven by real clicks through xdotool and seen
// through screenshots: the intro picture and the click that ends it, the seeded board, a ball
// selected and moved, a menu command that writes the settings file, and a clean exit when the
// window is closed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "close_window.h"
#include "engine/dice.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/host.h"
#include "engine/null_host.h"
#include "tests/support/planned_game.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_session.h"
#include "view/cursor_frame.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "view/score_panel.h"

namespace {

using test_support::ClickAt;
using test_support::RunTool;

constexpr std::uint32_t kSeed = 20240607;
constexpr int kClientHeight = 290;
// The title lettering and the sky above the trumpeters: the part of the intro picture that no
// frame ever draws over.
constexpr QRect kIntroTitleBand(0, 0, 640, 119);

// Colour of each field cell, -1 for empty, [column][row].
using Field = std::array<std::array<int, engine::kRows>, engine::kColumns>;

Field FieldOf(const engine::Game& game) {
  Field field{};
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) {
      const int value = game.State().board[column][row];
      field[column][row] = value < 0 ? -1 : engine::Game::BaseColour(value);
    }
  return field;
}

std::string Show(const Field& field) {
  std::string text;
  for (int row = 0; row < engine::kRows; ++row) {
    for (int column = 0; column < engine::kColumns; ++column)
      text += field[column][row] < 0 ? '.' : static_cast<char>('0' + field[column][row]);
    text += '\n';
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Reading a screenshot: each ball is dithered from the two tones of its colour.
constexpr std::array<std::array<QRgb, 2>, 7> kBallTones{{
    {qRgb(170, 0, 170), qRgb(255, 0, 255)},  // magenta
    {qRgb(0, 0, 170), qRgb(85, 85, 255)},    // blue
    {qRgb(255, 170, 0), qRgb(255, 255, 0)},  // yellow
    {qRgb(85, 85, 85), qRgb(0, 170, 0)},     // green
    {qRgb(85, 0, 0), qRgb(170, 0, 0)},       // dark red
    {qRgb(170, 0, 0), qRgb(255, 0, 0)},      // red
    {qRgb(0, 170, 255), qRgb(0, 255, 255)},  // cyan
}};

// The colour whose two tones both cover a good part of the cell, or -1 (the empty cell has
// only grey, white and black, and its dark grey edge alone is not a green ball).
int ColourAt(const QImage& client, int column, int row) {
  constexpr int kEnoughPixels = 40;
  int best = -1;
  int bestCount = 0;
  for (int colour = 0; colour < 7; ++colour) {
    std::array<int, 2> counts{0, 0};
    for (int y = 0; y < engine::kCellHeight; ++y)
      for (int x = 0; x < engine::kCellWidth; ++x) {
        const QRgb pixel = client.pixel(engine::CellX(column) + x, engine::CellY(row) + y) | 0xff000000u;
        for (int tone = 0; tone < 2; ++tone) counts[tone] += pixel == kBallTones[colour][tone] ? 1 : 0;
      }
    const int count = std::min(counts[0], counts[1]);
    if (count >= kEnoughPixels && counts[0] + counts[1] > bestCount) {
      best = colour;
      bestCount = counts[0] + counts[1];
    }
  }
  return best;
}

Field FieldOf(const QImage& client) {
  Field field{};
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) field[column][row] = ColourAt(client, column, row);
  return field;
}

// Colour by colour; a screenshot file and a resource may differ in colour-space tags only.
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xffffffu) != (b.pixel(x, y) & 0xffffffu)) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// One copy of the game in a fresh working folder, with its window found on the display.
class RunningGame : public ::testing::Test {
 protected:
  void SetUp() override {
    executable_ = QString::fromStdString(folder_.Text("sharoryad"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SHARORYAD_EXECUTABLE), executable_));
    settings_ = QString::fromStdString(folder_.Text("sharoryad.INI"));
    QFile file(settings_);
    // Music off: the folder has no intro piece, whose absence would be reported in a box.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Main]\nMusic=1\n");
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), test_support::Display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    AdjustEnvironment(environment);
    game_.setProcessEnvironment(environment);
    game_.setWorkingDirectory(QString::fromStdString(folder_.Text()));
    game_.setProcessChannelMode(QProcess::ForwardedChannels);
    game_.start(executable_, {QStringLiteral("--seed"), QString::number(kSeed)});
    ASSERT_TRUE(game_.waitForStarted());

    window_ = test_support::FindVisibleWindow(QStringLiteral("Шароряд"));
    ASSERT_FALSE(window_.isEmpty()) << "the window did not appear";
    const QRect frame = test_support::WindowGeometry(window_);
    ASSERT_EQ(frame.width(), 640);
    // The menu bar sits above the 640 x 290 client area.
    menuBarHeight_ = frame.height() - kClientHeight;
    ASSERT_GT(menuBarHeight_, 10);
    clientX_ = frame.x();
    clientY_ = frame.y() + menuBarHeight_;
    menuBarY_ = frame.y();
  }

  virtual void AdjustEnvironment(QProcessEnvironment&) {}

  void TearDown() override {
    if (game_.state() != QProcess::NotRunning) {
      game_.kill();
      game_.waitForFinished();
    }
  }

  // A part of the screen, in screen pixels.
  QImage ScreenShot(const QRect& area, const QString& name) {
    const QString file = QString::fromStdString(folder_.Text(name.toStdString()));
    RunTool(QStringLiteral("import"),
            {"-window", "root", "-crop",
             QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()), "+repage",
             file});
    QImage shot(file);
    EXPECT_EQ(shot.size(), area.size());
    return shot.convertToFormat(QImage::Format_RGB32);
  }

  QImage ClientShot(const QString& name) { return ScreenShot(QRect(clientX_, clientY_, 640, kClientHeight), name); }

  // Waits until the intro picture's title band is on screen, exactly as stored; the trumpeters
  // below it move, the band never does.
  ::testing::AssertionResult ShowsIntro(bool expected, const QString& name) {
    const QImage title = view::LoadPicture(view::kIntroPicturePath).copy(kIntroTitleBand);
    if (title.isNull()) return ::testing::AssertionFailure() << "no intro picture in the resources";
    for (int attempt = 0; attempt < 40; ++attempt) {
      if (SamePixels(ClientShot(name).copy(kIntroTitleBand), title) == expected) return ::testing::AssertionSuccess();
      QThread::msleep(150);
    }
    return ::testing::AssertionFailure() << "the intro picture is " << (expected ? "not " : "still ") << "shown";
  }

  // The program opens on the intro; a click on its picture starts the first game.
  void ClickThroughIntro() {
    ASSERT_TRUE(ShowsIntro(true, QStringLiteral("intro.png")));
    ClickAt(QPoint(clientX_ + 320, clientY_ + 145));
    ASSERT_TRUE(ShowsIntro(false, QStringLiteral("after-intro.png")));
  }

  // Waits until the board on screen shows `expected` (animations take a moment).
  ::testing::AssertionResult ShowsField(const Field& expected, const QString& name) {
    Field seen{};
    for (int attempt = 0; attempt < 40; ++attempt) {
      seen = FieldOf(ClientShot(name));
      if (seen == expected) return ::testing::AssertionSuccess();
      QThread::msleep(150);
    }
    return ::testing::AssertionFailure() << "on screen:\n" << Show(seen) << "expected:\n" << Show(expected);
  }

  void ClickCell(int column, int row) {
    ClickAt(QPoint(clientX_ + engine::CellX(column) + engine::kCellWidth / 2,
                   clientY_ + engine::CellY(row) + engine::kCellHeight / 2));
  }

  test_support::ScratchFolder folder_;
  QString executable_;
  QString settings_;
  QProcess game_;
  QString window_;
  int clientX_ = 0, clientY_ = 0, menuBarY_ = 0, menuBarHeight_ = 0;
};

TEST_F(RunningGame, ShowsTheSeededBoardAndMovesABallByClicks) {
  // The expected game: the engine with the same seed and the same start-up order as the
  // window (seed, next colours, cleared board, then the first new game), drawing nothing.
  engine::NullHost host(kSeed);
  engine::Game expected(host);
  expected.StartUp();
  expected.NewGame();
  const Field start = FieldOf(expected);
  int balls = 0;
  for (const auto& column : start)
    for (int colour : column) balls += colour >= 0 ? 1 : 0;
  ASSERT_EQ(balls, 3);
  ClickThroughIntro();
  EXPECT_TRUE(ShowsField(start, QStringLiteral("start.png")));

  // The first ball in column order, and a free cell next to it.
  int ballColumn = -1, ballRow = -1;
  for (int column = 0; column < engine::kColumns && ballColumn < 0; ++column)
    for (int row = 0; row < engine::kRows && ballColumn < 0; ++row)
      if (start[column][row] >= 0) ballColumn = column, ballRow = row;
  int targetColumn = -1, targetRow = -1;
  for (const auto& [dc, dr] : std::array<std::pair<int, int>, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
    const int c = ballColumn + dc, r = ballRow + dr;
    if (c >= 0 && c < engine::kColumns && r >= 0 && r < engine::kRows && start[c][r] < 0) {
      targetColumn = c, targetRow = r;
      break;
    }
  }
  ASSERT_GE(targetColumn, 0);

  // Selected: the ball bounces, so its cell changes between shots while the rest stays.
  ClickCell(ballColumn, ballRow);
  const QRect ballCell(engine::CellX(ballColumn), engine::CellY(ballRow), engine::kCellWidth, engine::kCellHeight);
  const QImage first = ClientShot(QStringLiteral("selected.png")).copy(ballCell);
  bool bounced = false;
  for (int attempt = 0; attempt < 20 && !bounced; ++attempt) {
    QThread::msleep(40);
    bounced = ClientShot(QStringLiteral("bounce.png")).copy(ballCell) != first;
  }
  EXPECT_TRUE(bounced) << "the selected ball does not bounce";

  // Moved: the same two releases on the expected game give the board to see, new balls included.
  ClickCell(targetColumn, targetRow);
  const auto centre = [](int column, int row) {
    return std::pair{engine::CellX(column) + engine::kCellWidth / 2, engine::CellY(row) + engine::kCellHeight / 2};
  };
  const auto [bx, by] = centre(ballColumn, ballRow);
  const auto [tx, ty] = centre(targetColumn, targetRow);
  expected.ClickAt(bx, by);
  expected.ClickAt(tx, ty);
  const Field moved = FieldOf(expected);
  ASSERT_EQ(moved[targetColumn][targetRow], start[ballColumn][ballRow]);
  EXPECT_TRUE(ShowsField(moved, QStringLiteral("moved.png")));
}

TEST_F(RunningGame, MenuCommandWritesTheSettingsAndClosingEndsTheProgram) {
  ClickThroughIntro();
  // Where the menu lies: the same menu, built by the same code, measured by the same style.
  QMenuBar bar;
  const app::MainMenu menu = app::BuildMainMenu(bar);
  bar.resize(640, menuBarHeight_);
  const QRect title = bar.actionGeometry(menu.N6->menuAction());
  ASSERT_FALSE(title.isEmpty());
  // The popup opens right under its title; "Выключен" is its second item.
  const QRect item = menu.N6->actionGeometry(menu.N8);
  ASSERT_FALSE(item.isEmpty());
  const QPoint itemCentre(clientX_ + title.left() + item.center().x(),
                          menuBarY_ + title.bottom() + 1 + item.center().y());
  const auto itemPixels = [this, &itemCentre] {
    return ScreenShot(QRect(itemCentre - QPoint(20, 4), QSize(40, 8)), QStringLiteral("item.png"));
  };
  const QImage underItem = itemPixels();
  ClickAt(QPoint(clientX_ + title.center().x(), menuBarY_ + title.center().y()));
  bool opened = false;
  for (int attempt = 0; attempt < 50 && !opened; ++attempt) {
    QThread::msleep(100);
    opened = itemPixels() != underItem;
  }
  ASSERT_TRUE(opened) << "the menu did not open";
  ClickAt(itemCentre);

  QStringList lines;
  for (int attempt = 0; attempt < 50; ++attempt) {
    QFile file(settings_);
    if (file.open(QIODevice::ReadOnly)) lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    if (lines.contains(QStringLiteral("Sound=1"))) break;
    QThread::msleep(100);
  }
  EXPECT_EQ(lines, (QStringList{"[Main]", "Music=1", "Res=0", "Sound=1", "Hint=0", "Steps=0"}));

  const QByteArray before = [this] {
    QFile file(settings_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  ASSERT_TRUE(e2e::RequestWindowClose(test_support::Display().toLatin1().constData(), window_.toULong()));
  ASSERT_TRUE(game_.waitForFinished(30000)) << "the program did not end after its window closed";
  EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game_.exitCode(), 0);
  QFile file(settings_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before) << "closing must store nothing";
}

// xdotool's names of the board's keys.
const char* KeyName(session::BoardKey key) {
  switch (key) {
    case session::BoardKey::Left:
      return "Left";
    case session::BoardKey::Right:
      return "Right";
    case session::BoardKey::Up:
      return "Up";
    case session::BoardKey::Down:
      return "Down";
    case session::BoardKey::RowStart:
      return "Home";
    case session::BoardKey::RowEnd:
      return "End";
    case session::BoardKey::TopRow:
      return "Prior";
    case session::BoardKey::BottomRow:
      return "Next";
    case session::BoardKey::Activate:
      return "space";
    case session::BoardKey::ReadRow:
      return "r";
    case session::BoardKey::ReadColumn:
      return "c";
    case session::BoardKey::NextBall:
      return "n";
    case session::BoardKey::PreviousBall:
      return "shift+n";
    case session::BoardKey::Help:
      return "F1";
    case session::BoardKey::Escape:
      break;
  }
  return "Escape";
}

// From the intro to the first removal of a line with keys alone; the score box then shows what
// the same game scores.
TEST_F(RunningGame, PlaysFromTheKeyboardAloneToARemovedLineAndItsScore) {
  const test_support::Plan plan = test_support::PlanGame(kSeed, test_support::PlanEnd::kFirstRemoval);
  test_support::SameDice expected(kSeed);
  ASSERT_FALSE(plan.clicks.empty());
  RunTool(QStringLiteral("xdotool"), {"windowfocus", "--sync", window_});
  ASSERT_TRUE(ShowsIntro(true, QStringLiteral("intro.png")));
  RunTool(QStringLiteral("xdotool"), {"key", "Return"});
  ASSERT_TRUE(ShowsIntro(false, QStringLiteral("after-intro.png")));
  ASSERT_TRUE(ShowsField(FieldOf(expected.game), QStringLiteral("start.png")));

  // The keys a player would press, followed on a cursor of our own over the same game.
  session::BoardCursor cursor;
  cursor.GameStarted();
  const auto press = [&](session::BoardKey key) {
    cursor.Press(key, expected.game.State(), true);
    RunTool(QStringLiteral("xdotool"), {"key", KeyName(key)});
  };
  bool keyDuringWalkSent = false;
  for (const session::Cell cell : plan.clicks) {
    if (!cursor.ShownCell()) press(session::BoardKey::Up);
    if (cell.row == 0) press(session::BoardKey::TopRow);
    if (cell.column == engine::kColumns - 1) press(session::BoardKey::RowEnd);
    for (int guard = 0; guard < 20 && cursor.ShownCell() != cell; ++guard) {
      const session::Cell at = *cursor.ShownCell();
      press(at.column < cell.column   ? session::BoardKey::Right
            : at.column > cell.column ? session::BoardKey::Left
            : at.row < cell.row       ? session::BoardKey::Down
                                      : session::BoardKey::Up);
    }
    ASSERT_EQ(cursor.ShownCell(), cell);
    const engine::GameState& state = expected.game.State();
    const bool walks = state.SelX >= 0 && state.board[cell.column][cell.row] == engine::kEmpty &&
                       std::ranges::count(test_support::Reachable(state.board, {state.SelX, state.SelY}), cell) > 0;
    const bool keyDuringThisWalk = walks && !keyDuringWalkSent && cell.column > 0;
    if (keyDuringThisWalk) {
      // Home follows Space by xdotool's 12 ms, well inside the walk's first 50 ms step; it reaches
      // the board while the ball walks, without input, and is dropped, so the frame stays on the
      // cell.
      keyDuringWalkSent = true;
      RunTool(QStringLiteral("xdotool"),
              {"key", KeyName(session::BoardKey::Activate), KeyName(session::BoardKey::RowStart)});
    } else {
      press(session::BoardKey::Activate);
    }
    expected.Click(cell);
    // The next keys wait for the walk and the removal: keys are for the board the player sees.
    ASSERT_TRUE(ShowsField(FieldOf(expected.game), QStringLiteral("keyboard-move.png")));
    if (keyDuringThisWalk) {
      const QImage shot = ClientShot(QStringLiteral("key-during-walk.png"));
      const QSize picture = view::BoardPicture().size();
      // The frame's outer ring at two corners: no pixel of the field has its colour.
      const auto framed = [&](int column, int row) {
        const QRect area = view::CellOnControl(column, row, picture, picture);
        return shot.pixelColor(area.topLeft()) == view::kCursorOuter &&
               shot.pixelColor(area.bottomRight()) == view::kCursorOuter;
      };
      EXPECT_TRUE(framed(cell.column, cell.row)) << "the frame stayed on the cell";
      EXPECT_FALSE(framed(0, cell.row)) << "Home of the walk was played after it";
    }
  }
  EXPECT_TRUE(keyDuringWalkSent) << "the plan has no walk to press a key in";
  const int score = expected.game.State().Score;
  ASSERT_GT(score, 0);
  QImage panel = view::BoardPicture();
  view::DrawScore(panel, score);
  const QImage box = panel.copy(view::panel::kScoreBox).convertToFormat(QImage::Format_RGB32);
  bool shown = false;
  for (int attempt = 0; attempt < 40 && !shown; ++attempt) {
    shown = SamePixels(ClientShot(QStringLiteral("score.png")).copy(view::panel::kScoreBox), box);
    if (!shown) QThread::msleep(150);
  }
  EXPECT_TRUE(shown) << "the score box does not show " << score;
}

// A sound output whose opening never ends, as with a sound server that hangs: the disk driver
// writing into a FIFO that nobody reads.
class GameWithStuckSoundOutput : public RunningGame {
 protected:
  void AdjustEnvironment(QProcessEnvironment& environment) override {
    const QString fifo = QString::fromStdString(folder_.Text("output.fifo"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
    environment.insert(QStringLiteral("SDL_DISKAUDIOFILE"), fifo);
  }
};

// The intro's end starts opening the output; the game still plays a move with its beeps, and
// closing the window still ends the program.
TEST_F(GameWithStuckSoundOutput, PlaysAndEndsWithoutWaitingForTheOutput) {
  ClickThroughIntro();
  Field field = FieldOf(ClientShot(QStringLiteral("first-game.png")));
  // Any ball to any empty cell it can reach: the walk beeps at every step.
  int fromColumn = -1, fromRow = -1;
  for (int column = 0; column < engine::kColumns && fromColumn < 0; ++column)
    for (int row = 0; row < engine::kRows && fromColumn < 0; ++row)
      if (field[column][row] >= 0) fromColumn = column, fromRow = row;
  ASSERT_GE(fromColumn, 0);
  int toColumn = -1, toRow = -1;
  for (int column = 0; column < engine::kColumns && toColumn < 0; ++column)
    for (int row = 0; row < engine::kRows && toColumn < 0; ++row)
      if (field[column][row] < 0 && (column != fromColumn || row != fromRow)) toColumn = column, toRow = row;
  ClickCell(fromColumn, fromRow);
  ClickCell(toColumn, toRow);
  bool moved = false;
  for (int attempt = 0; attempt < 40 && !moved; ++attempt) {
    const Field now = FieldOf(ClientShot(QStringLiteral("after-move.png")));
    moved = now[toColumn][toRow] == field[fromColumn][fromRow];
    if (!moved) QThread::msleep(150);
  }
  EXPECT_TRUE(moved) << "the ball did not move";

  ASSERT_TRUE(e2e::RequestWindowClose(test_support::Display().toLatin1().constData(), window_.toULong()));
  ASSERT_TRUE(game_.waitForFinished(30000)) << "the program did not end after its window closed";
  EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game_.exitCode(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  test_support::PrivateXServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  // Needed to measure the menu the way the game lays it out.
  QApplication application(argc, argv);
  view::RegisterPictureResources();
  // The score box is drawn here as the game draws it, with the same fonts.
  view::InstallFontSubstitutes();
  return RUN_ALL_TESTS();
}
