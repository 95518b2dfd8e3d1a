// The trumpeters' frames drawn into the title picture held with a colour table: where they land,
// exactly the stored strips' pixels, and pictures they cannot go into left as they are.
#include "view/intro_frames.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>

#include "view/art_layout.h"
#include "view/pictures.h"

namespace view {
namespace {

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

QImage OneColourPicture(int width, int height) {
  QImage picture(width, height, QImage::Format_Indexed8);
  picture.setColorTable({qRgb(1, 2, 3)});
  picture.fill(0);
  return picture;
}

// The picture in 32 bits with frame `frame` of both strips, cut straight from the stored files,
// pasted at the trumpeters' places: drawn here without the game's frames.
QImage Reference(const QImage& picture, int frame) {
  QImage expected = Rgb(picture);
  const auto cut = [frame](const char* strip, int width) {
    return LoadPicture(strip).copy(frame * width, 0, width, art::kIntroFrameHeight);
  };
  QPainter painter(&expected);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(art::kIntroLeftX, art::kIntroLeftY, cut(":/imagelist4.png", art::kIntroLeftWidth));
  painter.drawImage(art::kIntroRightX, art::kIntroRightY, cut(":/imagelist5.png", art::kIntroRightWidth));
  return expected;
}

// The trumpeters' frames replace exactly the regions at (26, 119), 169 x 135, and (444, 119),
// 176 x 135, of the title picture.
TEST(IntroFrames, LandAtTheirPlaces) {
  const QRgb untouched = qRgb(1, 2, 3);
  for (int frame : {0, 9}) {
    QImage picture = OneColourPicture(640, 290);
    DrawIntroFrames(picture, frame);
    for (const QRect& half : {QRect(0, 0, 320, 290), QRect(320, 0, 320, 290)}) {
      QRect drawn;
      for (int y = half.top(); y <= half.bottom(); ++y)
        for (int x = half.left(); x <= half.right(); ++x)
          if (picture.pixel(x, y) != untouched) drawn |= QRect(x, y, 1, 1);
      EXPECT_EQ(drawn, half.left() == 0 ? QRect(26, 119, 169, 135) : QRect(444, 119, 176, 135)) << "frame " << frame;
    }
  }
}

// Frame after frame, a picture with a colour table shows exactly the stored strips' pixels in
// both regions and keeps its table, even cut short at its edges.
TEST(IntroFrames, ShowTheStripsPixelsAndKeepTheColourTable) {
  const struct {
    const char* name;
    QImage picture;
  } cases[] = {
      {"the title picture", IntroPictureWithColourTable()},
      {"a one-colour table", OneColourPicture(640, 290)},
      // Cuts both regions: the left one at its right and bottom edges, the right one wholly.
      {"a smaller picture", OneColourPicture(100, 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.picture.format(), QImage::Format_Indexed8);
    QImage picture = c.picture;
    for (int frame : {0, 5, 9, 7}) {
      DrawIntroFrames(picture, frame);
      EXPECT_EQ(picture.format(), QImage::Format_Indexed8) << "frame " << frame;
      EXPECT_TRUE(Rgb(picture) == Reference(c.picture, frame)) << "frame " << frame;
    }
  }
}

// A frame outside 0..9, a picture without a colour table and one whose full table has no room
// for the trumpeters' colours are all left exactly as they were, never half drawn.
TEST(IntroFrames, LeaveAPictureTheyCannotGoIntoAsItIs) {
  QImage fullTable(640, 290, QImage::Format_Indexed8);
  QList<QRgb> greys;
  for (int i = 0; i < 256; ++i) greys.append(qRgb(i, i, i));
  fullTable.setColorTable(greys);
  fullTable.fill(17);
  QImage thirtyTwoBits(640, 290, QImage::Format_RGB32);
  thirtyTwoBits.fill(qRgb(1, 2, 3));
  const struct {
    const char* name;
    QImage picture;
    int frame;
  } cases[] = {
      {"a full table", fullTable, 3},
      {"32-bit pixels", thirtyTwoBits, 3},
      {"frame -1", OneColourPicture(640, 290), -1},
      {"frame 10", OneColourPicture(640, 290), 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QImage picture = c.picture.copy();
    DrawIntroFrames(picture, c.frame);
    EXPECT_EQ(picture.format(), c.picture.format());
    EXPECT_EQ(picture.colorTable(), c.picture.colorTable());
    EXPECT_TRUE(picture == c.picture);
  }
}

}  // namespace
}  // namespace view
