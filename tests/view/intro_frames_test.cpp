// The trumpeters' frames drawn into the title picture: where they land, and the same colours on a
// picture held with a colour table as on a 32-bit one.
#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QRect>

#include "view/intro_frames.h"
#include "view/pictures.h"

namespace view {
namespace {

// The trumpeters' frames replace exactly the regions at (26, 119), 169 x 135, and (444, 119),
// 176 x 135, of the title picture.
TEST(IntroFrames, LandAtTheirPlaces) {
  const QRgb untouched = qRgb(1, 2, 3);
  for (int frame : {0, 9}) {
    QImage picture(640, 290, QImage::Format_RGB32);
    picture.fill(untouched);
    DrawIntroFrames(picture, frame);
    for (const QRect& half : {QRect(0, 0, 320, 290), QRect(320, 0, 320, 290)}) {
      QRect drawn;
      for (int y = half.top(); y <= half.bottom(); ++y)
        for (int x = half.left(); x <= half.right(); ++x)
          if (picture.pixel(x, y) != untouched) drawn |= QRect(x, y, 1, 1);
      EXPECT_EQ(drawn, half.left() == 0 ? QRect(26, 119, 169, 135) : QRect(444, 119, 176, 135))
          << "frame " << frame;
    }
  }
}

// A title picture held with a colour table shows, frame after frame, exactly what a 32-bit one
// does; it keeps its table while the frames' colours fit in it and turns 32-bit when they cannot.
TEST(IntroFrames, OnAPictureWithAColourTable) {
  QImage oneColour(640, 290, QImage::Format_Indexed8);
  oneColour.setColorTable({qRgb(1, 2, 3)});
  oneColour.fill(0);
  // Greys only: the trumpeters' coloured pixels find no room.
  QImage fullTable(640, 290, QImage::Format_Indexed8);
  QList<QRgb> greys;
  for (int i = 0; i < 256; ++i) greys.append(qRgb(i, i, i));
  fullTable.setColorTable(greys);
  fullTable.fill(17);
  // Cuts both regions: the left one at its right and bottom edges, the right one wholly.
  QImage smaller = oneColour.copy(0, 0, 100, 200);
  const struct {
    const char* name;
    QImage picture;
    QImage::Format formatAfter;
  } cases[] = {
      {"the title picture", IntroPictureWithColourTable(), QImage::Format_Indexed8},
      {"a one-colour table", oneColour, QImage::Format_Indexed8},
      {"a full table", fullTable, QImage::Format_RGB32},
      {"a smaller picture", smaller, QImage::Format_Indexed8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.picture.format(), QImage::Format_Indexed8);
    QImage picture = c.picture;
    QImage expected = c.picture.convertToFormat(QImage::Format_RGB32);
    for (int frame : {0, 5, 9, 7}) {
      DrawIntroFrames(picture, frame);
      DrawIntroFrames(expected, frame);
      EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB32) == expected) << "frame " << frame;
    }
    EXPECT_EQ(picture.format(), c.formatAfter);
  }
}

}  // namespace
}  // namespace view
