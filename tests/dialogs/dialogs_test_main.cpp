// Test entry for the help dialogs: one offscreen application with the design fonts mapped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // The same mapping the main window registers at start-up.
  QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("DejaVu Sans Mono"));
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
  return RUN_ALL_TESTS();
}
