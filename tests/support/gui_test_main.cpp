// Runs GoogleTest inside a QApplication with the game's font substitutes, as the program starts.
#include <gtest/gtest.h>

#include <QApplication>

#include "view/fonts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  view::InstallFontSubstitutes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
