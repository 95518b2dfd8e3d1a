// Start-up of the real main window offscreen: the intro piece starts once the window is shown, and
// the dialogs are built when first asked for, then keep their state for the run.
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "audio/audio_device.h"
#include "audio/music.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/modal_closer.h"
#include "tests/support/slow_output.h"
#include "tests/support/window_test_support.h"
#include "view/fonts.h"
#include "view/pictures.h"

using test_support::kQuietSettings;
using test_support::ModalCloser;

class WindowStartupTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void introPieceStartsOnceTheWindowIsShown();
  void aMissingIntroPieceIsToldOverTheShownWindow();
  void musicOffBeforeTheIntroPieceStartsStopsItAsAtStartUp();
  void bothMissingPiecesAreToldInOrderWhileTheOutputOpens_data();
  void bothMissingPiecesAreToldInOrderWhileTheOutputOpens();
  void theWindowNeverWaitsForTheOutputAndThePiecePlaysOnceItOpens();
  void dialogsAreBuiltOnFirstUseAndKeepTheirState();
  void commandsQueuedBeforeADialogOpenNoSecondOne();

 private:
  // Music on, shown as main() shows it: the sound output starts opening on its worker.
  std::unique_ptr<TForm1> ShownOpeningTheOutput();

  std::unique_ptr<test_support::MediaFolder> media_;
  QString iniPath_;
};

void WindowStartupTest::init() {
  media_ = std::make_unique<test_support::MediaFolder>();
  iniPath_ = QString::fromStdString((media_->Path() / "sharoryad.INI").string());
}

void WindowStartupTest::cleanup() { media_.reset(); }

std::unique_ptr<TForm1> WindowStartupTest::ShownOpeningTheOutput() {
  test_support::WriteText(iniPath_, "[Main]\n");
  auto form = std::make_unique<TForm1>(StartOptions{iniPath_.toStdString(), 7});
  form->show();
  form->OpenSoundOutputInBackground();
  return form;
}

void WindowStartupTest::introPieceStartsOnceTheWindowIsShown() {
  // A closed output is opened on the worker, as at a real start.
  audio::ShutdownAudioDevice();
  test_support::WriteText(iniPath_, "[Main]\n");
  ModalCloser closer;
  auto form = std::make_unique<TForm1>(StartOptions{iniPath_.toStdString(), 7});
  QVERIFY(form->Menu().N5->isChecked());
  QVERIFY(!form->Player().IsOpen());
  QVERIFY(form->Player().FileName().empty());
  form->show();
  form->OpenSoundOutputInBackground();
  QTRY_COMPARE(form->Player().FileName(), std::string("intro.mp3"));
  QVERIFY(form->Player().IsOpen());
  QVERIFY(!audio::MusicAtEnd(form->Player()));
  QVERIFY(form->Timer3.isActive());
  QCOMPARE(closer.seen.size(), std::size_t{0});
}

void WindowStartupTest::aMissingIntroPieceIsToldOverTheShownWindow() {
  std::filesystem::remove(media_->Path() / "intro.mp3");
  test_support::WriteText(iniPath_, "[Main]\n");
  std::unique_ptr<TForm1> form;
  QString text;
  bool windowShownUnderTheBox = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    text = box->text();
    windowShownUnderTheBox = form != nullptr && form->isVisible();
    box->button(QMessageBox::Ok)->click();
  });
  watcher.start(5);
  form = std::make_unique<TForm1>(StartOptions{iniPath_.toStdString(), 7});
  form->show();
  QTRY_VERIFY(!text.isEmpty());
  QVERIFY2(text.contains(QStringLiteral("intro.mp3")), qPrintable(text));
  QVERIFY(windowShownUnderTheBox);
  QVERIFY(!form->Player().IsOpen());
  // The intro goes on without its piece and ends on a click.
  QVERIFY(form->Timer3.isActive());
}

// "Выключена" chosen while the piece is still on its way (the sound output opening slowly) finds
// it as it would at start-up: the piece opened and stopped, no error, nothing started later.
void WindowStartupTest::musicOffBeforeTheIntroPieceStartsStopsItAsAtStartUp() {
  test_support::WriteText(iniPath_, "[Main]\n");
  ModalCloser closer;
  auto form = std::make_unique<TForm1>(StartOptions{iniPath_.toStdString(), 7});
  form->show();
  // Before any event: the queued start of the piece has not run yet.
  form->Menu().N4->trigger();
  QVERIFY(form->Menu().N4->isChecked());
  QCOMPARE(form->Player().FileName(), std::string("intro.mp3"));
  QVERIFY(form->Player().IsOpen());
  const int stoppedAt = form->Player().Position();
  QTest::qWait(200);
  QCOMPARE(form->Player().Position(), stoppedAt);
  QVERIFY(!audio::MusicAtEnd(form->Player()));
  QCOMPARE(closer.seen.size(), std::size_t{0});
  QVERIFY(test_support::ReadText(iniPath_).contains(QStringLiteral("Music=1")));
}

void WindowStartupTest::bothMissingPiecesAreToldInOrderWhileTheOutputOpens_data() {
  QTest::addColumn<bool>("byMenu");  // "Включена" chosen; otherwise the intro clicked away
  // Before the queued start of the intro piece has run, or once its box has been closed.
  QTest::addColumn<bool>("beforeTheIntroPiece");
  QTest::newRow("click on the intro") << false << false;
  QTest::newRow("Включена") << true << false;
  QTest::newRow("click before the intro piece") << false << true;
  QTest::newRow("Включена before the intro piece") << true << true;
}

// Neither piece is there and the output takes its time to open: the intro's box comes at start-up
// and the game piece's when it is asked for, as with a quick output.
void WindowStartupTest::bothMissingPiecesAreToldInOrderWhileTheOutputOpens() {
  QFETCH(bool, byMenu);
  QFETCH(bool, beforeTheIntroPiece);
  audio::ShutdownAudioDevice();
  std::filesystem::remove(media_->Path() / "intro.mp3");
  std::filesystem::remove(media_->Path() / "music.mp3");
  test_support::SlowOutput output(media_->Path() / "output.fifo");
  ModalCloser closer;
  auto form = ShownOpeningTheOutput();
  if (!beforeTheIntroPiece) QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  if (byMenu) {
    // As the event dispatch runs a command: its error goes to the error display.
    try {
      form->N5Click();
    } catch (...) {
      app::ShowError(std::current_exception());
    }
  } else {
    QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(320, 145));
  }
  QTRY_COMPARE(closer.seen.size(), std::size_t{2});
  QVERIFY(!output.Rescued());
  QVERIFY(audio::AudioDeviceOpening());
  QVERIFY2(closer.seen[0].text.contains(QStringLiteral("intro.mp3")), qPrintable(closer.seen[0].text));
  QVERIFY2(closer.seen[1].text.contains(QStringLiteral("music.mp3")), qPrintable(closer.seen[1].text));
  QVERIFY(!form->Player().IsOpen());

  output.Listen();
  QTRY_VERIFY(!audio::AudioDeviceOpening());
  // Nothing is left to decode and tell later.
  QVERIFY(!form->Player().WaitingForOutput());
  QCOMPARE(closer.seen.size(), std::size_t{2});
}

// Both pieces there, the output slow: the intro clicked away, the music switched off and on again
// and an effect asked for all return while the output is still opening; once it opens, the game
// piece plays, without a box.
void WindowStartupTest::theWindowNeverWaitsForTheOutputAndThePiecePlaysOnceItOpens() {
  audio::ShutdownAudioDevice();
  test_support::SlowOutput output(media_->Path() / "output.fifo");
  ModalCloser closer;
  auto form = ShownOpeningTheOutput();
  QTRY_COMPARE(form->Player().FileName(), std::string("intro.mp3"));
  QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(320, 145));
  form->Menu().N4->trigger();
  form->Menu().N5->trigger();
  form->PlayEffect("beep.wav");
  // A handler that waited for the output would still be waiting, until the rescue.
  QVERIFY(!output.Rescued());
  QVERIFY(audio::AudioDeviceOpening());
  QCOMPARE(form->Player().FileName(), std::string("music.mp3"));
  QVERIFY(form->Player().IsOpen());
  QCOMPARE(form->Effects().StartedCount(), 0);
  QVERIFY(!form->Image2->isVisible());

  output.Listen();
  QTRY_VERIFY(form->Player().Position() > 0);
  QCOMPARE(form->Player().FileName(), std::string("music.mp3"));
  QVERIFY(!form->Player().WaitingForOutput());
  QCOMPARE(closer.seen.size(), std::size_t{0});
  form.reset();
}

void WindowStartupTest::dialogsAreBuiltOnFirstUseAndKeepTheirState() {
  auto form = test_support::OpenAtIntro(iniPath_, kQuietSettings);
  QVERIFY(!form->Form2.IsBuilt());
  QVERIFY(!form->Form3.IsBuilt());
  QVERIFY(!form->Form4.IsBuilt());
  QVERIFY(!form->Form5.IsBuilt());

  // The rules: the player's edit and scroll position outlive the showing.
  int scrolledTo = -1;
  QWidget* firstShown = nullptr;
  {
    ModalCloser closer([&](QDialog& dialog) {
      auto* rules = qobject_cast<TForm2*>(&dialog);
      if (rules == nullptr) return;
      firstShown = rules;
      rules->Memo1->appendPlainText(QStringLiteral("Моя заметка"));
      QScrollBar* bar = rules->Memo1->verticalScrollBar();
      bar->setValue(bar->maximum() / 2);
      scrolledTo = bar->value();
    });
    form->Menu().N14->trigger();
    QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  }
  QVERIFY(form->Form2.IsBuilt());
  QVERIFY(scrolledTo > 0);
  {
    bool kept = false;
    ModalCloser closer([&](QDialog& dialog) {
      auto* rules = qobject_cast<TForm2*>(&dialog);
      if (rules == nullptr) return;
      kept = rules == firstShown && rules->Memo1->toPlainText().endsWith(QStringLiteral("Моя заметка")) &&
             rules->Memo1->verticalScrollBar()->value() == scrolledTo;
    });
    form->Menu().N14->trigger();
    QTRY_COMPARE(closer.seen.size(), std::size_t{1});
    QVERIFY(kept);
  }
  QVERIFY(!form->Form3.IsBuilt());

  // The name entry keeps its text; it is the same dialog every time it is asked for.
  TForm4* nameDialog = form->Form4;
  nameDialog->Edit1->setText(QStringLiteral("Пётр"));
  QCOMPARE(static_cast<TForm4*>(form->Form4), nameDialog);
  QCOMPARE(form->Form4->Edit1->text(), QStringLiteral("Пётр"));
  QCOMPARE(nameDialog->parentWidget(), form.get());
}

// Menu commands that were already waiting when the first dialog took over (a burst of clicks) are
// handled inside its event loop; none of them may open a dialog over it, nor the same one again.
void WindowStartupTest::commandsQueuedBeforeADialogOpenNoSecondOne() {
  auto form = test_support::OpenAtIntro(iniPath_, kQuietSettings);
  int mostOpenAtOnce = 0;
  ModalCloser closer([&](QDialog&) {
    int open = 0;
    for (QDialog* dialog : form->findChildren<QDialog*>()) open += dialog->isVisible() ? 1 : 0;
    mostOpenAtOnce = std::max(mostOpenAtOnce, open);
  });
  for (QAction* item : {form->Menu().N14, form->Menu().N13, form->Menu().N14, form->Menu().N15}) {
    QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
  }
  QTRY_VERIFY(!closer.seen.empty() && QApplication::activeModalWidget() == nullptr);
  QCOMPARE(mostOpenAtOnce, 1);
  QCOMPARE(closer.seen.size(), std::size_t{1});
  QVERIFY(qobject_cast<TForm2*>(closer.seen[0].widget) != nullptr);

  // Once it is closed, the menu opens dialogs again.
  form->Menu().N13->trigger();
  QCOMPARE(closer.seen.size(), std::size_t{2});
  QVERIFY(qobject_cast<TForm3*>(closer.seen[1].widget) != nullptr);
}

int main(int argc, char** argv) {
  app::Application application(argc, argv);
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  WindowStartupTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_startup_test.moc"
