// Runs GoogleTest inside the game's own application object (its error display),
// offscreen, with the pictures registered and the game's font substitutes installed, as the
// program starts.
#include <gtest/gtest.h>

#include "app/application.h"
#include "view/fonts.h"
#include "view/pictures.h"

int main(int argc, char** argv) {
  app::Application application(argc, argv);
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
