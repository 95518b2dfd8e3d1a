// The real main window of an installed game, offscreen: settings written into the player's config
// folder made at the first write, and music and effects found in the working or the shared folder.
#include <sys/stat.h>

#include <QTest>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "dialogs/records_view.h"
#include "files/file_locations.h"
#include "records/records_file.h"
#include "settings/settings_file.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/modal_driver.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/window_test_support.h"
#include "view/fonts.h"
#include "view/pictures.h"

namespace fs = std::filesystem;
using test_support::ModalDriver;

namespace {

std::string ReadAll(const fs::path& path) {
  return test_support::ReadBytes(QString::fromStdString(path.string())).toStdString();
}

test_support::GameWindow Open(const files::FileLocations& files) {
  session::StartOptions options;
  options.settingsPath = files.settingsPath;
  options.seed = 7;
  options.files = files;
  auto form = test_support::GameWindow(options);
  test_support::TimerNamed(*form, "Timer4")->stop();
  form->show();
  QCoreApplication::processEvents();
  return form;
}

}  // namespace

class InstalledWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void firstWriteMakesTheConfigFolderAndTheSameSixLines();
  void aFolderThatCannotBeMadeIsARefusedWrite();
  void helpAndManualPageNameTheFilesOfBothWays();
  void withoutItsDataFolderNothingIsReadOrWrittenWhereItWasStarted_data();
  void withoutItsDataFolderNothingIsReadOrWrittenWhereItWasStarted();

 private:
  // The layout of a package unpacked under root: PREFIX/games/sharoryad beside PREFIX/share/games/sharoryad.
  files::FileLocations Installed(const fs::path& home) const {
    return files::ChooseFileLocations((root_ / "usr/games/sharoryad").string(), {home.string(), {}, {}});
  }

  std::unique_ptr<test_support::MediaFolder> media_;
  fs::path root_;
  fs::path shared_;
  fs::path home_;
};

void InstalledWindowTest::init() {
  media_ = std::make_unique<test_support::MediaFolder>();
  root_ = media_->Path() / "root";
  shared_ = root_ / "usr/share/games/sharoryad";
  home_ = root_ / "home";
  fs::create_directories(shared_);
  fs::create_directories(home_);
  for (const char* name : {"intro.mp3", "music.mp3", "beep.wav", "zap.wav"})
    fs::copy_file(media_->Path() / name, shared_ / name);
}

void InstalledWindowTest::cleanup() { media_.reset(); }

void InstalledWindowTest::firstWriteMakesTheConfigFolderAndTheSameSixLines() {
  ModalDriver closer;
  // The game folder's file after the same command, for comparison.
  const fs::path portableIni = media_->Path() / "sharoryad.INI";
  {
    auto portable = test_support::OpenAtIntro(QString::fromStdString(portableIni.string()), nullptr);
    test_support::Item(*portable, "N8")->trigger();
  }
  const files::FileLocations files = Installed(home_);
  QCOMPARE(files.mode, files::FileMode::Installed);
  const fs::path config = home_ / ".config/sharoryad";
  QCOMPARE(files.settingsPath, (config / "sharoryad.INI").string());
  {
    auto form = Open(files);
    QVERIFY2(!fs::exists(home_ / ".config"), "nothing is made before the first write");
    test_support::Item(*form, "N8")->trigger();
  }
  QVERIFY(closer.seen.empty());
  QCOMPARE(ReadAll(config / "sharoryad.INI"), ReadAll(portableIni));
  QCOMPARE(ReadAll(config / "sharoryad.INI"), std::string("[Main]\nRes=0\nMusic=0\nSound=1\nHint=0\nSteps=0\n"));
  struct stat info {};
  QCOMPARE(::stat(config.c_str(), &info), 0);
  QCOMPARE(info.st_mode & 0777, 0700u);
  // The next start reads it back from there.
  auto again = Open(files);
  QVERIFY(test_support::Item(*again, "N8")->isChecked());
}

void InstalledWindowTest::aFolderThatCannotBeMadeIsARefusedWrite() {
  ModalDriver closer;
  const fs::path gone = root_ / "gone";
  const files::FileLocations files = Installed(gone);
  auto form = Open(files);
  QTimer::singleShot(0, test_support::Item(*form, "N8"), &QAction::trigger);
  QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  QCOMPARE(closer.seen[0].text,
           QString::fromStdString("Unable to write to " + (gone / ".config/sharoryad/sharoryad.INI").string() + "."));
  QVERIFY(!fs::exists(gone));
  QVERIFY(test_support::Item(*form, "N8")->isChecked());
}

void InstalledWindowTest::helpAndManualPageNameTheFilesOfBothWays() {
  const app::CommandLine help = app::ParseCommandLine({QStringLiteral("sharoryad"), QStringLiteral("--help")});
  QCOMPARE(help.action, app::CommandLine::Action::ShowHelp);
  const QString manual = QString::fromUtf8(test_support::ReadBytes(QStringLiteral(SHARORYAD_MANUAL_PAGE)));
  QVERIFY(!manual.isEmpty());
  // The manual page escapes its hyphens and sets file names in italics; compare the plain words.
  QString plainManual = manual;
  plainManual.remove(QStringLiteral("\\f")).remove(QStringLiteral("\\"));
  for (const char* named : {"$XDG_CONFIG_HOME/sharoryad/sharoryad.INI", "$XDG_DATA_HOME/sharoryad/", "score.dat",
                            "../share/games/sharoryad/", "~/.config", "~/.local/share", "music.mp3", "zap.wav"}) {
    QVERIFY2(help.message.contains(QString::fromUtf8(named)), named);
    QVERIFY2(plainManual.contains(QString::fromUtf8(named)), named);
  }
  QVERIFY(help.message.contains(QStringLiteral(".INI beside the executable")));
}

void InstalledWindowTest::withoutItsDataFolderNothingIsReadOrWrittenWhereItWasStarted_data() {
  QTest::addColumn<bool>("homeMissing");
  QTest::newRow("HOME missing") << true;
  QTest::newRow("XDG_DATA_HOME not writable") << false;
}

// The game was started from a folder of the player's, which holds a records file of its own, and
// could not make its data folder. It plays on, but that folder's files are not its records: they
// are neither read nor written, nothing is added there, and the records view shows the table of
// the file where it belongs. A record at a full board is
// tried headless, with the session.
void InstalledWindowTest::withoutItsDataFolderNothingIsReadOrWrittenWhereItWasStarted() {
  QFETCH(bool, homeMissing);
  fs::permissions(media_->Path(), fs::perms::all);
  const fs::path start = root_ / "start";
  const fs::path readOnly = root_ / "read-only";
  fs::create_directories(start);
  fs::create_directories(readOnly);
  fs::permissions(start, fs::perms::all);
  fs::permissions(readOnly, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  records::TRecordsTable theirs{};
  records::MakeDefaultRecords(theirs);
  theirs[0].score = 5000;
  records::SaveRecords(theirs, start / "score.dat");
  fs::permissions(start / "score.dat", fs::perms::all);
  const std::string theirBytes = ReadAll(start / "score.dat");
  fs::copy_file(media_->Path() / "beep.wav", start / "beep.wav");
  const std::set<std::string> before = test_support::Names(start);
  fs::current_path(start);

  files::FileLocations files =
      homeMissing ? Installed(root_ / "gone")
                  : files::ChooseFileLocations((root_ / "usr/games/sharoryad").string(),
                                               {home_.string(), {}, std::optional<std::string>(readOnly.string())});
  const std::string recordsFile = (fs::path(files.dataFolder) / "score.dat").string();
  ModalDriver closer;
  {
    test_support::OrdinaryUser player;
    QVERIFY(player.ok());
    const std::optional<std::string> folderError = files::EnterDataFolder(files);
    QVERIFY(folderError.has_value());
    QVERIFY2(folderError->starts_with("Unable to create " + files.dataFolder), folderError->c_str());
    auto form = Open(files);
    // The intro piece may end while the boxes below are open, and its end would start one more
    // new game with one more box: the intro stays up without ticking.
    test_support::TimerNamed(*form, "Timer3")->stop();
    QTimer::singleShot(0, test_support::Item(*form, "N2"), &QAction::trigger);
    QTRY_COMPARE(closer.seen.size(), std::size_t{1});
    QTimer::singleShot(0, test_support::Item(*form, "N15"), &QAction::trigger);
    QTRY_COMPARE(closer.seen.size(), std::size_t{2});
    auto* view = test_support::Child<TForm5>(*form, "Form5");
    QVERIFY(view != nullptr);
    QCOMPARE(view->Table()[0].score, 100);
  }
  fs::current_path(media_->Path());
  // The new game's box, then the records view.
  QCOMPARE(closer.seen.size(), std::size_t{2});
  QCOMPARE(closer.seen[0].icon, QMessageBox::Critical);
  QVERIFY2(closer.seen[0].text.contains(QString::fromStdString('"' + recordsFile + '"')),
           qPrintable(closer.seen[0].text));
  QCOMPARE(test_support::Names(start), before);
  QCOMPARE(ReadAll(start / "score.dat"), theirBytes);
  QVERIFY(!fs::exists(files.dataFolder));
}

int main(int argc, char** argv) {
  app::Application application(argc, argv);
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  InstalledWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "installed_window_test.moc"
