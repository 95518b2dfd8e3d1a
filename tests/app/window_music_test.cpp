// The music and sound rules of the real main window offscreen, with fixture pieces in the working
// folder: the music commands with the pieces present, the loop check and the zaps of a removal.
#include <QAction>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

#include "app/application.h"
#include "view/board_image.h"
#include "app/main_window.h"
#include "audio/music.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/modal_closer.h"
#include "tests/support/ordinary_user.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "tests/support/window_test_support.h"

using test_support::CellCentre;
using test_support::ModalCloser;
using test_support::ReadText;

namespace {

bool WaitForEnd(const TForm1& form) {
  return test_support::WaitUntil([&form] { return audio::MusicAtEnd(form.Player()); }, std::chrono::seconds(5));
}

}  // namespace

class WindowMusicTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void musicCommandsWithThePiecesPresent();
  void loopCheck_data();
  void loopCheck();
  void oneZapPerRemovedBall_data();
  void oneZapPerRemovedBall();
  void introClickFinishesWhenTheRecordsFileCannotBeWritten();

 private:
  std::unique_ptr<test_support::MediaFolder> media_;
  QString iniPath_;
};

void WindowMusicTest::init() {
  media_ = std::make_unique<test_support::MediaFolder>();
  iniPath_ = QString::fromStdString((media_->Path() / "sharoryad.INI").string());
}

void WindowMusicTest::cleanup() { media_.reset(); }

void WindowMusicTest::musicCommandsWithThePiecesPresent() {
  ModalCloser closer;
  auto form = test_support::OpenPlaying(iniPath_, test_support::kQuietSettings);
  form->Timer4.stop();
  QVERIFY(!form->Player().IsOpen());

  // On: the game piece plays from its beginning and the choice is saved.
  form->Menu().N5->trigger();
  QVERIFY(form->Menu().N5->isChecked());
  QCOMPARE(form->Player().FileName(), std::string("music.mp3"));
  QVERIFY(form->Player().IsOpen());
  QVERIFY(ReadText(iniPath_).contains(QStringLiteral("Music=0")));
  test_support::Sleep(std::chrono::milliseconds(250));
  const int playedFor = form->Player().Position();
  QVERIFY2(playedFor > 0, qPrintable(QString::number(playedFor)));

  // Off: stopped where it was, the file stays open, the choice is saved.
  form->Menu().N4->trigger();
  QVERIFY(form->Menu().N4->isChecked());
  QVERIFY(form->Player().IsOpen());
  QVERIFY(ReadText(iniPath_).contains(QStringLiteral("Music=1")));
  const int stoppedAt = form->Player().Position();
  test_support::Sleep(std::chrono::milliseconds(200));
  QCOMPARE(form->Player().Position(), stoppedAt);

  // On again: not resumed but started afresh.
  form->Menu().N5->trigger();
  QVERIFY2(form->Player().Position() < stoppedAt, qPrintable(QString::number(form->Player().Position())));
  QVERIFY(!audio::MusicAtEnd(form->Player()));
  QCOMPARE(closer.seen.size(), std::size_t{0});
}

void WindowMusicTest::loopCheck_data() {
  QTest::addColumn<bool>("introOver");   // the game piece plays; otherwise the intro piece
  QTest::addColumn<bool>("switchOff");   // music switched off once the piece has ended
  QTest::addColumn<bool>("restarted");
  QTest::newRow("game piece, music on") << true << false << true;
  QTest::newRow("game piece, music off") << true << true << false;
  QTest::newRow("intro piece, music on") << false << false << false;
}

void WindowMusicTest::loopCheck() {
  QFETCH(bool, introOver);
  QFETCH(bool, switchOff);
  QFETCH(bool, restarted);
  ModalCloser closer;
  // Music on: the intro piece plays from start-up.
  auto form = test_support::OpenWithIntroHeld(iniPath_, "[Main]\n");
  form->Timer4.stop();
  QCOMPARE(form->Player().FileName(), std::string("intro.mp3"));
  if (introOver) {
    form->Image2Click();
    QCOMPARE(form->Player().FileName(), std::string("music.mp3"));
  }
  QVERIFY(WaitForEnd(*form));
  if (switchOff) form->Menu().N4->trigger();
  const std::string piece = form->Player().FileName();

  form->Timer4Timer();
  QCOMPARE(form->Player().FileName(), piece);
  QCOMPARE(audio::MusicAtEnd(form->Player()), !restarted);
  if (restarted) {
    QVERIFY(form->Player().Position() < test_support::kPieceMs / 2);
    // And again at its next end.
    QVERIFY(WaitForEnd(*form));
    form->Timer4Timer();
    QVERIFY(!audio::MusicAtEnd(form->Player()));
  }
  QCOMPARE(closer.seen.size(), std::size_t{0});
}

void WindowMusicTest::oneZapPerRemovedBall_data() {
  QTest::addColumn<bool>("soundOn");
  QTest::addColumn<QPoint>("mover");
  QTest::addColumn<QPoint>("target");
  QTest::addColumn<int>("removed");
  // Four red balls in row 2 and a fifth that completes it.
  QTest::newRow("five, sound on") << true << QPoint(5, 6) << QPoint(4, 2) << 5;
  // Four yellow in row 4 to the left and four in column 4 above: the mover completes both.
  QTest::newRow("cross of nine, sound on") << true << QPoint(7, 8) << QPoint(4, 4) << 9;
  QTest::newRow("five, sound off") << false << QPoint(5, 6) << QPoint(4, 2) << 5;
}

void WindowMusicTest::oneZapPerRemovedBall() {
  QFETCH(bool, soundOn);
  QFETCH(QPoint, mover);
  QFETCH(QPoint, target);
  QFETCH(int, removed);
  // Steps off, so the walk beeps nothing and every request counted is a zap.
  auto form = test_support::OpenPlaying(iniPath_, soundOn ? "[Main]\nMusic=1\nSteps=1\n" : "[Main]\nMusic=1\nSteps=1\nSound=1\n");
  QCOMPARE(form->SoundOn(), soundOn);
  std::vector<std::tuple<int, int, int>> balls;
  const int colour = removed == 9 ? 2 : 5;
  if (removed == 9) {
    for (int i = 0; i < 4; ++i) {
      balls.emplace_back(i, 4, colour);
      balls.emplace_back(4, i, colour);
    }
  } else {
    for (int i = 0; i < 4; ++i) balls.emplace_back(i, 2, colour);
  }
  balls.emplace_back(mover.x(), mover.y(), colour);
  balls.emplace_back(8, 5, 1);  // a bystander that stays
  test_support::PlaceBalls(*form, balls);
  const int requestsBefore = form->Effects().RequestCount();
  const int startedBefore = form->Effects().StartedCount();

  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(mover.x(), mover.y()));
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(target.x(), target.y()));
  QTRY_COMPARE(form->Game().State().Score, 2 * removed);
  QCOMPARE(test_support::BallsOnBoard(*form), 1);
  const int zaps = soundOn ? removed : 0;
  QCOMPARE(form->Effects().RequestCount() - requestsBefore, zaps);
  QCOMPARE(form->Effects().StartedCount() - startedBefore, zaps);
  if (soundOn) QCOMPARE(form->Effects().LastStarted(), std::string("zap.wav"));
}

// The first new game cannot write "score.dat" (the folder is read-only for the player): one
// error box, and the game piece still starts once the intro is clicked away.
void WindowMusicTest::introClickFinishesWhenTheRecordsFileCannotBeWritten() {
  ModalCloser closer;
  auto form = test_support::OpenWithIntroHeld(iniPath_, "[Main]\n");
  form->Timer4.stop();
  QCOMPARE(form->Player().FileName(), std::string("intro.mp3"));
  std::filesystem::permissions(media_->Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                   std::filesystem::perms::group_exec |
                                                   std::filesystem::perms::others_read |
                                                   std::filesystem::perms::others_exec);
  {
    test_support::OrdinaryUser player;
    QVERIFY(player.ok());
    // From an event, as the player's click comes, so that an error reaches the error display.
    QTimer::singleShot(0, form.get(), [&form] { form->Image2Click(); });
    QTRY_COMPARE(closer.seen.size(), std::size_t{1});
    QVERIFY2(closer.seen[0].text.contains(QStringLiteral("score.dat")), qPrintable(closer.seen[0].text));
    QCOMPARE(form->Player().FileName(), std::string("music.mp3"));
    QVERIFY(form->Player().IsOpen());
  }
  QVERIFY(!std::filesystem::exists(media_->Path() / "score.dat"));
  QCOMPARE(form->RecordsTable()[0].score, 100);
  QCOMPARE(closer.seen.size(), std::size_t{1});
}

int main(int argc, char** argv) {
  app::Application application(argc, argv);
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  WindowMusicTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_music_test.moc"
