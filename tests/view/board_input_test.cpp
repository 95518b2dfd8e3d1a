// The board hands a mouse release to whoever listens only while its input is on: during a turn
// the game switches it off, and a click then must not reach the game at all.
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPointF>
#include <QSignalSpy>
#include <QTest>

#include "view/board_image.h"
#include "view/pictures.h"

namespace view {
namespace {

TEST(BoardInput, ReleasesReachTheGameOnlyWhileInputIsOn) {
  BoardImage board;
  board.SetPicture(BoardPicture());
  board.resize(640, 290);
  QSignalSpy releases(&board, &BoardImage::MouseUp);

  QTest::mouseRelease(&board, Qt::RightButton, Qt::NoModifier, QPoint(200, 60));
  ASSERT_EQ(releases.size(), 1);
  EXPECT_EQ(releases[0][0].value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_EQ(releases[0][2].toInt(), 200);
  EXPECT_EQ(releases[0][3].toInt(), 60);

  board.SetInputEnabled(false);
  QTest::mouseRelease(&board, Qt::LeftButton, Qt::NoModifier, QPoint(200, 60));
  EXPECT_EQ(releases.size(), 1);

  board.SetInputEnabled(true);
  QTest::mouseRelease(&board, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
  ASSERT_EQ(releases.size(), 2);
  EXPECT_EQ(releases[1][2].toInt(), 300);
}

}  // namespace
}  // namespace view
