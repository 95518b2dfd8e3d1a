// What each window of the game asks of the window manager, read back from the X server: the
// main window offers minimise and close, the rules dialog and the name dialog the close box only
// (the name dialog with a sizeable frame), the about box and the records view no frame at all.
#include "window_hints.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app/program.h"
#include "dialogs/about_dialog.h"
#include "dialogs/name_dialog.h"
#include "dialogs/records_view.h"
#include "dialogs/rules_dialog.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_session.h"

namespace {

// The Motif hint bits, as the window managers read them.
constexpr unsigned long kHasFunctions = 1, kHasDecorations = 2;
constexpr unsigned long kResize = 2, kMove = 4, kMinimise = 8, kMaximise = 16, kClose = 32;
constexpr unsigned long kBorder = 2, kResizeHandle = 4, kTitle = 8, kMinimiseBox = 32, kMaximiseBox = 64;

struct Design {
  const char* window;
  std::function<std::shared_ptr<QWidget>()> make;
  bool frameless;
  unsigned long functions;  // for a framed window: exactly these
  bool minimiseBox;
  bool fixedSize;
};

e2e::WindowHints HintsOf(QWidget& window) {
  window.show();
  QElapsedTimer waited;
  waited.start();
  while (!(window.windowHandle() != nullptr && window.windowHandle()->isExposed()) && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_TRUE(window.windowHandle()->isExposed());
  QCoreApplication::processEvents();
  const e2e::WindowHints hints = e2e::ReadWindowHints(test_support::Display().toLatin1().constData(), window.winId());
  window.hide();
  return hints;
}

TEST(WindowHints, EveryWindowAsksForWhatItsDesignGives) {
  test_support::ScratchFolder folder;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(folder.Text()));
  const QString settings = QString::fromStdString(folder.Text("sharoryad.INI"));
  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Main]\nMusic=1\n");  // no intro music: its file is not here
  file.close();
  qputenv("SDL_AUDIODRIVER", "dummy");

  const Design designs[] = {
      {"main window",
       [&] {
         // The window lives as long as the game it belongs to.
         auto program = std::make_shared<app::Program>(session::StartOptions{settings.toStdString(), 1});
         return std::shared_ptr<QWidget>(program, &program->Window());
       },
       false, kMinimise | kClose | kMove | kResize, true, true},
      {"rules", [] { return std::make_unique<TForm2>(); }, false, kClose | kMove | kResize, false, true},
      {"name dialog", [] { return std::make_unique<TForm4>(); }, false, kClose | kMove | kResize, false, false},
      {"about box", [] { return std::make_unique<TForm3>(); }, true, 0, false, true},
      {"records view", [] { return std::make_unique<TForm5>(); }, true, 0, false, true},
  };
  for (const Design& design : designs) {
    SCOPED_TRACE(design.window);
    const std::shared_ptr<QWidget> window = design.make();
    const e2e::WindowHints hints = HintsOf(*window);
    ASSERT_TRUE(hints.read);
    EXPECT_TRUE(hints.flags & kHasDecorations);
    if (design.frameless) {
      EXPECT_EQ(hints.decorations, 0u) << "no frame, no title bar, no buttons";
    } else {
      EXPECT_TRUE(hints.flags & kHasFunctions);
      EXPECT_EQ(hints.functions, design.functions);
      EXPECT_FALSE(hints.functions & kMaximise);
      EXPECT_EQ((hints.decorations & (kBorder | kTitle)), kBorder | kTitle);
      EXPECT_EQ((hints.decorations & kMinimiseBox) != 0, design.minimiseBox);
      EXPECT_FALSE(hints.decorations & kMaximiseBox);
      if (!design.fixedSize) {
        EXPECT_TRUE(hints.decorations & kResizeHandle) << "a sizeable frame";
      }
    }
    EXPECT_EQ(hints.fixedSize, design.fixedSize);
  }
  QDir::setCurrent(previous);
}

}  // namespace
