// Runs the picture tests inside a QGuiApplication (offscreen), with the pictures registered.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "view/pictures.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  view::RegisterPictureResources();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
