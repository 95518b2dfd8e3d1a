// Every picture is embedded in the program at its size.
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "view/pictures.h"
#include "view/sprite_sets.h"

namespace {

struct Embedded {
  const char* path;
  int width, height;
};

TEST(EmbeddedPictures, EveryResourceLoadsAtItsSize) {
  int argc = 1;
  char name[] = "art_tests";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  view::RegisterPictureResources();
  const Embedded files[] = {
      {":/board.png", 640, 290},       {":/imagelist1.png", 5 * 35, 25}, {":/imagelist2.png", 28 * 35, 25},
      {":/imagelist3.png", 21 * 35, 25}, {":/imagelist4.png", 10 * 169, 135}, {":/imagelist5.png", 10 * 176, 135},
      {":/imagelist6.png", 4 * 48, 1}, {":/image3.png", 70, 68},         {":/image4.png", 68, 57},
      {":/image5.png", 60, 52},        {":/image6.png", 66, 61},         {":/intro.png", 640, 290},
      {":/records.png", 284, 170},     {":/about_king.png", 152, 76},    {":/about_figure.png", 90, 90},
      {":/icon.png", 32, 32},
  };
  for (const Embedded& file : files) {
    const QImage image(QString::fromLatin1(file.path));
    EXPECT_FALSE(image.isNull()) << file.path;
    EXPECT_EQ(image.width(), file.width) << file.path;
    EXPECT_EQ(image.height(), file.height) << file.path;
  }
}

}  // namespace
