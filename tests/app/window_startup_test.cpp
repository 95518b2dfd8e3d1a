// Start-up of the real main window offscreen: the intro piece's box comes over the shown window,
// no handler waits for a sound output still opening, and the dialogs are built when first asked
// for, then keep their state for the run.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "audio/audio_device.h"
#include "dialogs/about_dialog.h"
#include "dialogs/records_picture.h"
#include "dialogs/records_view.h"
#include "dialogs/rules_dialog.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/modal_driver.h"
#include "tests/support/slow_output.h"
#include "tests/support/window_test_support.h"
#include "view/fonts.h"
#include "view/intro_image.h"
#include "view/pictures.h"

using test_support::ModalDriver;

namespace {

constexpr const char* kQuietSettings = "[Main]\nMusic=1\n";

QAction* Item(TForm1& form, const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }
QTimer* TimerNamed(TForm1& form, const char* name) { return form.findChild<QTimer*>(QString::fromLatin1(name)); }

}  // namespace

class WindowStartupTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void aMissingIntroPieceIsToldOverTheShownWindow();
  void theWindowNeverWaitsForTheOutput();
  void musicSwitchedOnDuringTheIntroNeverWaitsForTheOutput();
  void dialogsAreBuiltOnFirstUseAndKeepTheirState();
  void commandsQueuedBeforeADialogOpenNoSecondOne();
  void aCommandChosenAsADialogClosesRunsAfterIt();

 private:
  // The window as main() makes it, not shown yet.
  test_support::GameWindow Made(const char* settings);
  test_support::GameWindow Shown(const char* settings);

  std::unique_ptr<test_support::MediaFolder> media_;
  QString iniPath_;
};

void WindowStartupTest::init() {
  media_ = std::make_unique<test_support::MediaFolder>();
  iniPath_ = QString::fromStdString((media_->Path() / "sharoryad.INI").string());
}

void WindowStartupTest::cleanup() { media_.reset(); }

test_support::GameWindow WindowStartupTest::Made(const char* settings) {
  QFile file(iniPath_);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(settings);
  file.close();
  return test_support::GameWindow(session::StartOptions{iniPath_.toStdString(), 7});
}

test_support::GameWindow WindowStartupTest::Shown(const char* settings) {
  auto form = Made(settings);
  form->show();
  QCoreApplication::processEvents();
  return form;
}

void WindowStartupTest::aMissingIntroPieceIsToldOverTheShownWindow() {
  std::filesystem::remove(media_->Path() / "intro.mp3");
  test_support::GameWindow form;
  QString text;
  bool windowShownUnderTheBox = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    text = box->text();
    windowShownUnderTheBox = form.get() != nullptr && form->isVisible();
    box->button(QMessageBox::Ok)->click();
  });
  watcher.start(5);
  form = Made("[Main]\n");
  form->show();
  QTRY_VERIFY(!text.isEmpty());
  QVERIFY2(text.contains(QStringLiteral("intro.mp3")), qPrintable(text));
  QVERIFY(windowShownUnderTheBox);
  // The intro goes on without its piece.
  QVERIFY(TimerNamed(*form, "Timer3")->isActive());
}

// Both pieces there, the output slow to open: the intro clicked away and the music switched off
// and on again all return while the output is still opening; once it opens, the watch that
// waited for it stops, without a box.
void WindowStartupTest::theWindowNeverWaitsForTheOutput() {
  audio::ShutdownAudioDevice();
  test_support::SlowOutput output(media_->Path() / "output.fifo");
  ModalDriver closer;
  auto form = Made("[Main]\n");
  form->show();
  form.Session().OpenSoundOutputInBackground();
  QTimer* watch = TimerNamed(*form, "SoundOutputWatch");
  // The intro piece was asked for and waits for the output.
  QTRY_VERIFY(watch->isActive());
  auto* intro = form->findChild<view::IntroImage*>(QStringLiteral("Image2"));
  QTest::mouseClick(intro, Qt::LeftButton, {}, QPoint(320, 145));
  Item(*form, "N4")->trigger();
  Item(*form, "N5")->trigger();
  // A handler that waited for the output would still be waiting, until the rescue.
  QVERIFY(!output.Rescued());
  QVERIFY(audio::AudioDeviceOpening());
  QVERIFY(!intro->isVisible());
  QVERIFY(watch->isActive());

  output.Listen();
  QTRY_VERIFY_WITH_TIMEOUT(!watch->isActive(), 10000);
  QVERIFY(!output.Rescued());
  QCOMPARE(closer.seen.size(), std::size_t{0});
  form.reset();
}

// Music off at start-up, so nothing opens the output before the intro ends: "Включена" during the
// intro opens it in the background too, and returns while it is still opening.
void WindowStartupTest::musicSwitchedOnDuringTheIntroNeverWaitsForTheOutput() {
  audio::ShutdownAudioDevice();
  test_support::SlowOutput output(media_->Path() / "output.fifo");
  ModalDriver closer;
  auto form = Made("[Main]\nMusic=1\n");
  form->show();
  form.Session().OpenSoundOutputInBackground();
  QCoreApplication::processEvents();
  QVERIFY(!audio::AudioDeviceOpening());
  Item(*form, "N5")->trigger();
  QVERIFY(!output.Rescued());
  QVERIFY(audio::AudioDeviceOpening());
  QTimer* watch = TimerNamed(*form, "SoundOutputWatch");
  QVERIFY(watch->isActive());
  QVERIFY(form->findChild<view::IntroImage*>(QStringLiteral("Image2"))->isVisible());

  output.Listen();
  QTRY_VERIFY_WITH_TIMEOUT(!watch->isActive(), 10000);
  QVERIFY(!output.Rescued());
  QCOMPARE(closer.seen.size(), std::size_t{0});
  form.reset();
}

void WindowStartupTest::dialogsAreBuiltOnFirstUseAndKeepTheirState() {
  auto form = Shown(kQuietSettings);
  for (const char* name : {"Form2", "Form3", "Form4", "Form5"})
    QVERIFY2(form->findChild<QDialog*>(QString::fromLatin1(name)) == nullptr, name);

  // The rules: the player's edit and scroll position outlive the showing.
  int scrolledTo = -1;
  QWidget* firstShown = nullptr;
  {
    ModalDriver closer({}, [&](QDialog& dialog) {
      auto* rules = qobject_cast<TForm2*>(&dialog);
      if (rules == nullptr) return;
      firstShown = rules;
      rules->Memo1->appendPlainText(QStringLiteral("Моя заметка"));
      QScrollBar* bar = rules->Memo1->verticalScrollBar();
      bar->setValue(bar->maximum() / 2);
      scrolledTo = bar->value();
    });
    Item(*form, "N14")->trigger();
    QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  }
  QCOMPARE(form->findChild<QDialog*>(QStringLiteral("Form2")), firstShown);
  QVERIFY(scrolledTo > 0);
  {
    bool kept = false;
    ModalDriver closer({}, [&](QDialog& dialog) {
      auto* rules = qobject_cast<TForm2*>(&dialog);
      if (rules == nullptr) return;
      kept = rules == firstShown && rules->Memo1->toPlainText().endsWith(QStringLiteral("Моя заметка")) &&
             rules->Memo1->verticalScrollBar()->value() == scrolledTo;
    });
    Item(*form, "N14")->trigger();
    QTRY_COMPARE(closer.seen.size(), std::size_t{1});
    QVERIFY(kept);
  }
  QVERIFY(form->findChild<QDialog*>(QStringLiteral("Form3")) == nullptr);

  // The records table is the same dialog every time it is asked for, owned by the window.
  ModalDriver closer;
  Item(*form, "N15")->trigger();
  Item(*form, "N15")->trigger();
  QCOMPARE(closer.seen.size(), std::size_t{2});
  auto* table = form->findChild<TForm5*>(QStringLiteral("Form5"));
  QVERIFY(table != nullptr);
  QCOMPARE(closer.seen[0].widget, table);
  QCOMPARE(closer.seen[1].widget, table);
  QCOMPARE(table->parentWidget(), form.get());
  QCOMPARE(form->findChildren<TForm5*>().size(), 1);
}

// Menu commands that were already waiting when the first dialog took over (a burst of clicks) are
// handled inside its event loop; none of them may open a dialog over it, nor the same one again.
void WindowStartupTest::commandsQueuedBeforeADialogOpenNoSecondOne() {
  auto form = Shown(kQuietSettings);
  int mostOpenAtOnce = 0;
  ModalDriver closer({}, [&](QDialog&) {
    int open = 0;
    for (QDialog* dialog : form->findChildren<QDialog*>()) open += dialog->isVisible() ? 1 : 0;
    mostOpenAtOnce = std::max(mostOpenAtOnce, open);
  });
  for (const char* name : {"N14", "N13", "N14", "N15"}) {
    QMetaObject::invokeMethod(Item(*form, name), &QAction::trigger, Qt::QueuedConnection);
  }
  QTRY_VERIFY(!closer.seen.empty() && QApplication::activeModalWidget() == nullptr);
  QCOMPARE(mostOpenAtOnce, 1);
  QCOMPARE(closer.seen.size(), std::size_t{1});
  QVERIFY(qobject_cast<TForm2*>(closer.seen[0].widget) != nullptr);

  // Once it is closed, the menu opens dialogs again.
  Item(*form, "N13")->trigger();
  QCOMPARE(closer.seen.size(), std::size_t{2});
  QVERIFY(qobject_cast<TForm3*>(closer.seen[1].widget) != nullptr);
}

// A click that closes the records view and, at once, a click on the menu's "Рекорды": the second
// one is handled before the view's exec() has returned, when no modal window is active any more,
// and must show the view again once it has.
void WindowStartupTest::aCommandChosenAsADialogClosesRunsAfterIt() {
  auto form = Shown(kQuietSettings);
  QMenuBar* bar = form->menuBar();
  QAction* records = Item(*form, "N15");
  const QPoint title = bar->actionGeometry(records).center();
  ModalDriver driver({{"Form5",
                       [&](QDialog& view) {
                         QTest::mouseClick(view.findChild<dialogs::RecordsPicture*>(), Qt::LeftButton);
                         QVERIFY(!view.isVisible());
                         QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title);
                       }},
                      {"Form5", [](QDialog& view) { view.reject(); }}});
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title);
  QTRY_VERIFY(driver.Done());
  QCOMPARE(driver.seen.size(), std::size_t{2});
}

int main(int argc, char** argv) {
  app::Application application(argc, argv);
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  WindowStartupTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_startup_test.moc"
