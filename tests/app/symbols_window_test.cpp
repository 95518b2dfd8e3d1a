// The balls' symbols in the real window offscreen: switching them redraws the field and the hint
// row at once and nothing else, switching them off brings back the design's picture exactly, a
// ball carries its symbol while it bounces, walks and grows, and the menu bar stays one row.
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/null_host.h"
#include "tests/support/window_test_support.h"
#include "view/board_image.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "view/sprite_sets.h"

using test_support::CellCentre;

namespace {

constexpr const char* kSymbolsOn = "[Main]\nMusic=1\nSymbols=1\n";

// The first game of a seed as the window's session plays it, replayed on an engine that draws
// nothing.
struct SeededGame {
  explicit SeededGame(std::uint32_t seed) : host(seed), game(host) {
    game.StartUp();
    game.NewGame();
  }
  std::optional<QPoint> FirstBall() const {
    for (int column = 0; column < engine::kColumns; ++column)
      for (int row = 0; row < engine::kRows; ++row)
        if (game.State().board[column][row] >= 0) return QPoint(column, row);
    return std::nullopt;
  }
  bool Empty(int column, int row) const {
    return column >= 0 && row >= 0 && column < engine::kColumns && row < engine::kRows &&
           game.State().board[column][row] < 0;
  }
  engine::NullHost host;
  engine::Game game;
};

view::BoardImage* Board(const TForm1& form) { return test_support::Child<view::BoardImage>(form, "Image1"); }

QRgb Colour(QRgb pixel) { return pixel & 0x00ffffffu; }

// The pixels where an image of a set with symbols differs from the design's: its symbol, opaque.
template <typename Each>
int ForEachSymbolPixel(engine::SpriteSet set, int index, Each each) {
  const view::SpriteSets& sets = view::SpriteSets::Instance();
  const QImage& with = sets.Image(set, index, true);
  const QImage& plain = sets.Image(set, index);
  int count = 0;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == plain.pixel(x, y)) continue;
      ++count;
      each(x, y, with.pixel(x, y));
    }
  return count;
}

// Whether the picture shows the symbol of that image with the image's top-left at `at`.
bool ShowsSymbol(const QImage& picture, engine::SpriteSet set, int index, QPoint at) {
  bool shown = true;
  const int pixels = ForEachSymbolPixel(set, index, [&](int x, int y, QRgb symbol) {
    shown = shown && Colour(picture.pixel(at.x() + x, at.y() + y)) == Colour(symbol);
  });
  return shown && pixels > 0;
}

// Every picture the board paints while it lives, as it is at that moment.
class PaintedPictures : public QObject {
 public:
  explicit PaintedPictures(view::BoardImage& board) : board_(board) { board.installEventFilter(this); }
  std::vector<QImage> pictures;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) pictures.push_back(board_.Picture().copy());
    return false;
  }

 private:
  view::BoardImage& board_;
};

}  // namespace

class SymbolsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void switchingShowsEverySymbolAndOffIsTheDesign();
  void aBallCarriesItsSymbolAsItBouncesWalksAndGrows();
  void theMenuBarIsOneRowAtBothScales();
  void aScreenReaderMeetsTheNewSubmenuAsTheOthers();

 private:
  std::unique_ptr<test_support::WorkingFolder> dir_;
  QString iniPath_;
};

void SymbolsWindowTest::init() {
  dir_ = std::make_unique<test_support::WorkingFolder>();
  iniPath_ = dir_->Path("sharoryad.INI");
}

void SymbolsWindowTest::cleanup() { dir_.reset(); }

// With a ball bouncing, so that its cell holds bounce frames drawn over one another: symbols on
// show the design's picture with exactly the symbols of the field's balls and of the hint row put
// in, the timers untouched; off again, the design's picture comes back pixel for pixel, and the
// next frame is the one a game that never had symbols draws.
void SymbolsWindowTest::switchingShowsEverySymbolAndOffIsTheDesign() {
  const auto play = [this](bool switchSymbols, QImage& after) {
    // Each game starts as the first ever: a records file the other made would change the panel.
    QFile::remove(QStringLiteral("score.dat"));
    auto form = test_support::OpenPlaying(iniPath_, test_support::kQuietSettings);
    const SeededGame seeded(7);
    const QPoint ball = *seeded.FirstBall();
    QTest::mouseClick(Board(*form), Qt::LeftButton, {}, CellCentre(ball.x(), ball.y()));
    QTimer* bounce = test_support::TimerNamed(*form, "Timer1");
    bounce->stop();
    for (int tick = 0; tick < 2; ++tick) test_support::Tick(*bounce);
    if (switchSymbols) {
      const QImage design = Board(*form)->Picture().convertToFormat(QImage::Format_RGB32);
      bounce->start();
      test_support::Item(*form, "N20")->trigger();
      QVERIFY(test_support::Item(*form, "N20")->isChecked());
      QVERIFY(bounce->isActive());
      bounce->stop();

      QImage expected = design;
      const auto put = [&expected](int index, QPoint at) {
        ForEachSymbolPixel(engine::SpriteSet::ImageList2, index,
                           [&](int x, int y, QRgb symbol) { expected.setPixel(at.x() + x, at.y() + y, symbol); });
      };
      const engine::GameState& state = seeded.game.State();
      for (int column = 0; column < engine::kColumns; ++column)
        for (int row = 0; row < engine::kRows; ++row) {
          // The bouncing ball's cell shows frame 2, the one its second tick drew.
          int value = state.board[column][row];
          if (value < 0) continue;
          if (QPoint(column, row) == ball) value += 14;
          put(value, {engine::CellX(column), engine::CellY(row)});
        }
      for (int slot = 0; slot < 3; ++slot)
        put(state.nextBalls[static_cast<std::size_t>(slot)], {engine::HintX(slot), 3});
      QCOMPARE(Board(*form)->Picture().convertToFormat(QImage::Format_RGB32), expected);
      QTRY_COMPARE(Board(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);

      test_support::Item(*form, "N21")->trigger();
      QCOMPARE(Board(*form)->Picture().convertToFormat(QImage::Format_RGB32), design);
      QTRY_COMPARE(Board(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32), design);
    }
    test_support::Tick(*bounce);
    after = Board(*form)->Picture().convertToFormat(QImage::Format_RGB32);
  };
  QImage switched, plain;
  play(true, switched);
  if (QTest::currentTestFailed()) return;
  play(false, plain);
  QCOMPARE(switched, plain);
}

// Symbols on in the file: the first game starts with them. The selected ball's four bounce
// frames, the full ball halfway between two cells, the ball at rest where it arrives and the
// medium balls of the growth that follows all carry their symbol.
void SymbolsWindowTest::aBallCarriesItsSymbolAsItBouncesWalksAndGrows() {
  auto form = test_support::OpenPlaying(iniPath_, kSymbolsOn);
  QVERIFY(test_support::Item(*form, "N20")->isChecked());
  view::BoardImage* board = Board(*form);
  SeededGame seeded(7);
  const QPoint ball = *seeded.FirstBall();
  const QPoint cell(engine::CellX(ball.x()), engine::CellY(ball.y()));
  const int colour = seeded.game.State().board[ball.x()][ball.y()];
  QVERIFY(ShowsSymbol(board->Picture(), engine::SpriteSet::ImageList2, colour, cell));

  QTest::mouseClick(board, Qt::LeftButton, {}, CellCentre(ball.x(), ball.y()));
  QTimer* bounce = test_support::TimerNamed(*form, "Timer1");
  bounce->stop();
  for (int tick = 1; tick <= 4; ++tick) {
    test_support::Tick(*bounce);
    QVERIFY2(ShowsSymbol(board->Picture(), engine::SpriteSet::ImageList2, colour + 7 * (tick % 4), cell),
             qPrintable(QStringLiteral("bounce frame %1").arg(tick % 4)));
  }

  // One step to a free neighbour, and the ball halfway there.
  struct Step {
    QPoint to;
    QPoint halfway;
  };
  const std::vector<Step> steps{
      {ball + QPoint(1, 0), cell + QPoint(17, 0)},
      {ball + QPoint(-1, 0), cell + QPoint(-18, 0)},
      {ball + QPoint(0, 1), cell + QPoint(0, 12)},
      {ball + QPoint(0, -1), cell + QPoint(0, -13)},
  };
  std::optional<Step> step;
  for (const Step& s : steps)
    if (!step && seeded.Empty(s.to.x(), s.to.y())) step = s;
  QVERIFY(step.has_value());
  PaintedPictures painted(*board);
  const engine::TBoard before = seeded.game.State().board;
  QTest::mouseClick(board, Qt::LeftButton, {}, CellCentre(step->to.x(), step->to.y()));
  // The walk and the growth play on the session's clock.
  QVERIFY(test_support::PlayedOut(*form));
  seeded.game.ClickAt(CellCentre(ball.x(), ball.y()).x(), CellCentre(ball.x(), ball.y()).y());
  seeded.game.ClickAt(CellCentre(step->to.x(), step->to.y()).x(), CellCentre(step->to.x(), step->to.y()).y());
  QCOMPARE(seeded.game.State().board[step->to.x()][step->to.y()], colour);

  const auto anyPaintShows = [&painted](engine::SpriteSet set, int index, QPoint at) {
    for (const QImage& picture : painted.pictures)
      if (ShowsSymbol(picture, set, index, at)) return true;
    return false;
  };
  QVERIFY2(anyPaintShows(engine::SpriteSet::ImageList3, colour, step->halfway), "the walking ball, halfway");
  QVERIFY(ShowsSymbol(board->Picture(), engine::SpriteSet::ImageList2, colour,
                      {engine::CellX(step->to.x()), engine::CellY(step->to.y())}));
  // The move made no line: the balls that grew in stand where the board had none.
  const engine::GameState& state = seeded.game.State();
  int grown = 0;
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) {
      if (before[column][row] >= 0 || state.board[column][row] < 0 || QPoint(column, row) == step->to) continue;
      ++grown;
      const QPoint at(engine::CellX(column), engine::CellY(row));
      QVERIFY2(anyPaintShows(engine::SpriteSet::ImageList3, state.board[column][row] + 7, at), "a medium ball");
      QVERIFY(ShowsSymbol(board->Picture(), engine::SpriteSet::ImageList2, state.board[column][row], at));
    }
  QCOMPARE(grown, 3);
}

// The new title makes the bar no wider than one row holds, at the 640 pixels of 1x and at 1.5x.
void SymbolsWindowTest::theMenuBarIsOneRowAtBothScales() {
  auto form = test_support::OpenPlaying(iniPath_, test_support::kQuietSettings);
  for (const char* scale : {"N1x1", "N15x1"}) {
    test_support::Item(*form, scale)->trigger();
    QTRY_COMPARE(form->menuBar()->width(), form->centralWidget()->width());
    QMenuBar* bar = form->menuBar();
    const QList<QAction*> titles = bar->actions();
    QCOMPARE(titles.size(), 9);
    const QRect first = bar->actionGeometry(titles.first());
    for (QAction* title : titles) {
      const QRect place = bar->actionGeometry(title);
      QVERIFY2(place.isValid() && place.top() == first.top() && place.right() < bar->width(),
               qPrintable(scale + (QStringLiteral(": ") + title->text())));
    }
    QVERIFY(bar->height() < 2 * first.height());
    QCOMPARE(form->height(), form->centralWidget()->height() + bar->height());
  }
}

// Titles and radio items as assistive technology finds them: "Значки" is a title like "Следы", and
// its two items have the same names, role and states, "Выключены" checked.
void SymbolsWindowTest::aScreenReaderMeetsTheNewSubmenuAsTheOthers() {
  auto form = test_support::OpenPlaying(iniPath_, test_support::kQuietSettings);
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->menuBar());
  QVERIFY(bar != nullptr);
  const auto title = [bar](const QString& name) -> QAccessibleInterface* {
    for (int i = 0; i < bar->childCount(); ++i)
      if (bar->child(i)->text(QAccessible::Name) == name) return bar->child(i);
    return nullptr;
  };
  QAccessibleInterface* steps = title(QStringLiteral("Следы"));
  QAccessibleInterface* symbols = title(QStringLiteral("Значки"));
  QVERIFY(steps != nullptr && symbols != nullptr);
  QCOMPARE(symbols->role(), steps->role());
  QCOMPARE(bar->indexOfChild(symbols), bar->indexOfChild(steps) + 1);
  QCOMPARE(bar->child(bar->indexOfChild(symbols) + 1)->text(QAccessible::Name), QStringLiteral("Рекорды"));

  QAccessibleInterface* stepsItems = QAccessible::queryAccessibleInterface(test_support::Child<QMenu>(*form, "N16"));
  QAccessibleInterface* symbolsItems = QAccessible::queryAccessibleInterface(test_support::Child<QMenu>(*form, "N19"));
  QVERIFY(stepsItems != nullptr && symbolsItems != nullptr);
  QCOMPARE(symbolsItems->childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    QAccessibleInterface* mine = symbolsItems->child(i);
    QAccessibleInterface* theirs = stepsItems->child(i);
    QCOMPARE(mine->text(QAccessible::Name), theirs->text(QAccessible::Name));
    QCOMPARE(mine->role(), theirs->role());
    QVERIFY(mine->state().checkable && theirs->state().checkable);
    QCOMPARE(bool(mine->state().checked), i == 1);
  }
}

int main(int argc, char** argv) {
  app::Application application(argc, argv);
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  SymbolsWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "symbols_window_test.moc"
