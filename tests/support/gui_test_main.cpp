// Runs GoogleTest inside a QApplication, offscreen, with the pictures registered and the game's
// font substitutes installed, as the program starts.
#include <gtest/gtest.h>

#include <QApplication>

#include "view/fonts.h"
#include "view/pictures.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
