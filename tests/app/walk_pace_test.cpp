// The pace of a walk on the screen, at both scales: the frames come on the session's clock, each
// shown for the step delay before the next, as the design's blocking pauses showed them.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "session/board_cursor.h"
#include "tests/support/case_name.h"
#include "tests/support/planned_game.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/window_test_support.h"
#include "view/board_image.h"

namespace {

constexpr std::uint32_t kSeed = 7;

// When each paint of the board reached it, in milliseconds of one clock.
class PaintTimes : public QObject {
 public:
  explicit PaintTimes(QWidget& board) { board.installEventFilter(this); }
  void Start() {
    times.clear();
    clock_.start();
  }
  std::vector<double> times;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && clock_.isValid())
      times.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
    return false;
  }

 private:
  QElapsedTimer clock_;
};

struct PaceCase {
  const char* name;
  const char* settings;
  engine::HitGeometry hit;
};

class WalkPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(WalkPaceTest, EveryFrameOfAWalkStaysOnTheScreenForTheStepDelay) {
  test_support::ScratchFolder folder;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(folder.Text()));
  const QString ini = QString::fromStdString(folder.Text("sharoryad.INI"));
  test_support::GameWindow form = test_support::OpenPlaying(ini, GetParam().settings, kSeed);
  auto* board = test_support::Child<view::BoardImage>(*form, "Image1");
  ASSERT_NE(board, nullptr);

  // The first game's ball with the longest walk, and where it ends.
  const test_support::SameDice shadow(kSeed);
  const engine::TBoard& cells = shadow.game.State().board;
  std::vector<session::Cell> reach;
  session::Cell ball{};
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) {
      if (cells[column][row] == engine::kEmpty) continue;
      std::vector<session::Cell> here = test_support::Reachable(cells, {column, row});
      if (here.size() > reach.size()) reach = std::move(here), ball = {column, row};
    }
  ASSERT_FALSE(reach.empty());
  engine::GameState geometry;
  geometry.OriginX = GetParam().hit.originX;
  geometry.OriginY = GetParam().hit.originY;
  geometry.CellWidth = GetParam().hit.cellWidth;
  geometry.CellHeight = GetParam().hit.cellHeight;
  const auto release = [&](session::Cell cell) {
    const session::BoardPoint at = session::BoardCursor::CellCentre(cell, geometry);
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(at.x, at.y));
  };
  release(ball);
  ASSERT_TRUE(test_support::PlayedOut(*form));

  PaintTimes paints(*board);
  paints.Start();
  release(reach.back());
  ASSERT_TRUE(test_support::PlayedOut(*form));
  ASSERT_TRUE(board->InputEnabled());
  const double total = paints.times.back();

  // The gaps after a pause are the frames' time on the screen; the others are frames drawn at once
  // (the spawned balls one after another).
  std::vector<double> frames;
  for (std::size_t i = 1; i < paints.times.size(); ++i) {
    const double gap = paints.times[i] - paints.times[i - 1];
    if (gap > 25.0) frames.push_back(gap);
  }
  // A walk of s steps shows 3s frames with their pauses, and the new balls grow in two more.
  const int steps = std::abs(ball.column - reach.back().column) + std::abs(ball.row - reach.back().row);
  ASSERT_GE(steps, 8);
  EXPECT_GE(frames.size(), static_cast<std::size_t>(3 * steps + 2));
  std::sort(frames.begin(), frames.end());
  RecordProperty("frames", static_cast<int>(frames.size()));
  RecordProperty("shortest_us", static_cast<int>(frames.front() * 1000));
  RecordProperty("median_us", static_cast<int>(frames[frames.size() / 2] * 1000));
  RecordProperty("longest_us", static_cast<int>(frames.back() * 1000));
  EXPECT_GE(frames.front(), 49.0) << "a frame cut short";
  EXPECT_LE(frames[frames.size() / 2], 65.0) << "the frames' median";
  EXPECT_GE(total, 50.0 * static_cast<double>(frames.size()) - 1.0);
  QDir::setCurrent(previous);
}

INSTANTIATE_TEST_SUITE_P(Scales, WalkPaceTest,
                         ::testing::Values(PaceCase{"Normal", "[Main]\nMusic=1\n", engine::kHitGeometry1x},
                                           PaceCase{"OneAndHalf", "[Main]\nMusic=1\nRes=1\n", engine::kHitGeometry15x}),
                         test_support::CaseName());

}  // namespace
