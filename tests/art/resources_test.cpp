// Every picture is embedded in the program at its size and in the form its loader expects.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "art_test_support.h"
#include "view/packed_frame.h"
#include "view/pictures.h"
#include "view/sprite_sets.h"

namespace {

using namespace art_test;

// Checks the embedded pictures from two sides: the files as stored, and what the view's loaders
// make of them. A table pins the size and alpha channel of the files, then loaded, packed and cut
// images are held against the stored ones. The sprite tests share the one SpriteSets instance and
// only read from it, so they do not depend on their order. Unknown paths and indices out of range
// must come back as null images or frames.
struct Embedded {
  const char* path;
  int width, height;
  bool alpha;  // stored with an alpha channel
};

TEST(EmbeddedPictures, EveryFileLoadsAtItsSizeWithAlphaOnlyWhereNeeded) {
  // Strip widths are written as count times cell width: 28 * 35 is 28 cells side by side, 980
  // pixels in all. A strip that gains a cell has to change here and in the counts of the tests
  // below.
  const Embedded files[] = {
      {":/board.png", 640, 290, false},
      {":/imagelist1.png", 5 * 35, 25, false},
      {":/imagelist2.png", 28 * 35, 25, false},
      {":/imagelist3.png", 21 * 35, 25, true},
      {":/imagelist2_symbols.png", 28 * 35, 25, true},
      {":/imagelist3_symbols.png", 21 * 35, 25, true},
      {":/imagelist4.png", 10 * 169, 135, false},
      {":/imagelist5.png", 10 * 176, 135, false},
      {":/imagelist6.png", 4 * 48, 1, false},
      {":/image3.png", 70, 68, false},
      {":/image4.png", 68, 57, false},
      {":/image5.png", 60, 52, false},
      {":/image6.png", 66, 61, false},
      {":/intro.png", 640, 290, false},
      {":/records.png", 284, 170, false},
      {":/about_king.png", 152, 76, false},
      {":/about_figure.png", 90, 90, false},
      {":/icon.png", 32, 32, true},
      {":/desktop_icon_16.png", 16, 16, true},
      {":/desktop_icon_48.png", 48, 48, true},
      {":/desktop_icon_64.png", 64, 64, true},
      {":/desktop_icon_128.png", 128, 128, true},
      {":/desktop_icon_256.png", 256, 256, true},
  };
  for (const Embedded& file : files) {
    const QImage image = Stored(file.path);
    // A null image has no size worth comparing, so a missing file ends the test here, while the
    // checks after this one record a failure and let the loop go on.
    ASSERT_FALSE(image.isNull()) << file.path;
    EXPECT_EQ(image.width(), file.width) << file.path;
    EXPECT_EQ(image.height(), file.height) << file.path;
    // Equality works both ways: an alpha channel that is not needed fails just like one that is
    // missing.
    EXPECT_EQ(image.hasAlphaChannel(), file.alpha) << file.path;
  }
}

TEST(EmbeddedPictures, IntroPictureHasAtMost256Colours) {
  const QImage intro = Stored(":/intro.png");
  EXPECT_EQ(intro.format(), QImage::Format_Indexed8);
  EXPECT_LE(Colours(intro, intro.rect()).size(), 256u);
}

TEST(EmbeddedPictures, NamedLoadersGiveDrawableCopiesAtTheirSizes) {
  struct Named {
    QImage image;
    int width, height;
  };
  const Named pictures[] = {
      {view::BoardPicture(), 640, 290},          {view::KingPicture(), 70, 68},
      {view::ContenderPicture(), 68, 57},        {view::DethronedKingPicture(), 60, 52},
      {view::CrownedContenderPicture(), 66, 61},
  };
  for (const Named& picture : pictures) {
    // QPainter cannot paint on an Indexed8 image, so these loaders have to hand out RGB32 whatever
    // form the file is stored in.
    EXPECT_EQ(picture.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.image.size(), QSize(picture.width, picture.height));
  }
  EXPECT_TRUE(view::LoadPicture(":/no-such-picture.png").isNull());
}

TEST(EmbeddedPictures, IntroFramesArePackedWithTheStripsExactPixels) {
  // The intro animates while the game starts: its twenty frames are held packed in runs of their
  // strip's 8-bit colour table, and each one still shows exactly its part of the strip.
  const view::SpriteSets& sets = view::SpriteSets::Instance();
  struct Strip {
    const char* path;
    int width;
    // Holding the getter as a pointer to member lets one loop body check both the left and the
    // right strip.
    const view::PackedFrame& (view::SpriteSets::*frame)(int) const;
  };
  for (const Strip& s : {Strip{":/imagelist4.png", 169, &view::SpriteSets::PackedIntroLeftFrame},
                         Strip{":/imagelist5.png", 176, &view::SpriteSets::PackedIntroRightFrame}}) {
    const QImage strip = Stored(s.path);
    EXPECT_EQ(strip.format(), QImage::Format_Indexed8) << s.path;
    for (int i = 0; i < 10; ++i) {
      const QImage frame = Unpacked((sets.*s.frame)(i));
      EXPECT_EQ(frame, Cut(strip, i, s.width)) << s.path << " frame " << i;
      EXPECT_EQ(frame.convertToFormat(QImage::Format_RGB32), Cut(Opaque(s.path), i, s.width))
          << s.path << " frame " << i;
    }
  }
}

TEST(PackedFrame, UnpacksToTheSameImage) {
  // A row longer than one run can hold, single pixels between runs, and a one-pixel image.
  QImage rows(600, 3, QImage::Format_Indexed8);
  rows.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)});
  rows.fill(1);
  // Row 1 gets a pixel of index x % 3 at every seventh column: 0 at x = 0, 1 at x = 7, 2 at x =
  // 14. Index 1 is the fill colour, so x = 7 does not break the run, while the other two make runs
  // of a single pixel.
  for (int x = 0; x < 600; x += 7) rows.setPixel(x, 1, static_cast<uint>(x % 3));
  // The odd pixel sits in the last column, so a packer that forgets to write out its final run
  // loses it.
  rows.setPixel(599, 2, 2);
  QImage single(1, 1, QImage::Format_Indexed8);
  single.setColorTable({qRgb(9, 8, 7)});
  single.fill(0);
  for (const QImage& image : {rows, single}) {
    const view::PackedFrame frame = view::PackedFrame::FromIndexed(image);
    EXPECT_EQ(Unpacked(frame), image) << image.width() << " x " << image.height();
    for (int y = 0; y < image.height(); ++y) {
      int length = 0;
      // The runs of a row must cover it exactly. In row 2 that is 599 pixels of index 1, in
      // however many runs they take, plus one pixel of index 2, which makes 600.
      frame.ForEachRun(y, [&length](view::PackedFrame::Run run) { length += run.length; });
      EXPECT_EQ(length, image.width()) << "row " << y;
    }
  }
  // Packing needs a colour table to refer to, so an RGB32 image gives a null frame, as an empty
  // image does.
  EXPECT_TRUE(view::PackedFrame::FromIndexed(rows.convertToFormat(QImage::Format_RGB32)).IsNull());
  EXPECT_TRUE(view::PackedFrame::FromIndexed(QImage()).IsNull());
}

TEST(EmbeddedPictures, StoredPicturesKeepTheirOwnFormat) {
  for (const char* path : {":/intro.png", ":/board.png", ":/icon.png"}) {
    const QImage picture = view::StoredPicture(path);
    // Unlike the named loaders, which convert to RGB32, StoredPicture must leave the format as it
    // is in the file.
    EXPECT_EQ(picture.format(), Stored(path).format()) << path;
    EXPECT_EQ(picture, Stored(path)) << path;
  }
  EXPECT_TRUE(view::StoredPicture(":/no-such-picture.png").isNull());
}

TEST(EmbeddedPictures, SpriteSetsHoldEveryImageAtItsSize) {
  const view::SpriteSets& sets = view::SpriteSets::Instance();
  struct Set {
    engine::SpriteSet set;
    int count;
  };
  for (const Set& s : {Set{engine::SpriteSet::ImageList1, 5}, Set{engine::SpriteSet::ImageList2, 28},
                       Set{engine::SpriteSet::ImageList3, 21}}) {
    // The file table lists no symbols strip for ImageList1, yet asking for its symbols must still
    // give five images of the usual size.
    for (const bool symbols : {false, true}) {
      EXPECT_EQ(sets.Count(s.set, symbols), s.count);
      for (int i = 0; i < s.count; ++i) EXPECT_EQ(sets.Image(s.set, i, symbols).size(), QSize(35, 25));
      // The indices just outside the range, -1 and the count itself, are the ones an off-by-one
      // slip would reach.
      EXPECT_TRUE(sets.Image(s.set, -1, symbols).isNull());
      EXPECT_TRUE(sets.Image(s.set, s.count, symbols).isNull());
    }
  }
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Unpacked(sets.PackedIntroLeftFrame(i)).size(), QSize(169, 135));
    EXPECT_EQ(Unpacked(sets.PackedIntroRightFrame(i)).size(), QSize(176, 135));
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sets.PillarRow(i).size(), QSize(48, 1));
  EXPECT_TRUE(sets.PackedIntroLeftFrame(10).IsNull());
  EXPECT_TRUE(sets.PackedIntroRightFrame(-1).IsNull());
  EXPECT_TRUE(sets.PillarRow(4).isNull());
}

}  // namespace
