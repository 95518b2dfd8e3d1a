// Test entry for the help dialogs: one offscreen application with the design fonts mapped.
#include <gtest/gtest.h>

#include <QApplication>

#include "view/fonts.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // The same mapping the program registers at start-up.
  view::InstallFontSubstitutes();
  return RUN_ALL_TESTS();
}
