// The real main window of an installed game, offscreen: settings written into the player's config
// folder made at the first write, and music and effects found in the working or the shared folder.
#include <QTest>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "audio/music.h"
#include "files/file_locations.h"
#include "records/records_file.h"
#include "settings/settings_file.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/modal_closer.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/window_test_support.h"
#include "view/fonts.h"
#include "view/pictures.h"

namespace fs = std::filesystem;
using test_support::ModalCloser;

namespace {

std::string ReadAll(const fs::path& path) { return test_support::ReadBytes(QString::fromStdString(path.string())).toStdString(); }

std::unique_ptr<TForm1> Open(const files::FileLocations& files) {
  StartOptions options;
  options.settingsPath = files.settingsPath;
  options.seed = 7;
  options.files = files;
  auto form = std::make_unique<TForm1>(options);
  form->Timer4.stop();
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
  void sharedMusicPlaysAndLoops();
  void playersOwnMusicWinsAndLoops();
  void effectsFromTheSharedFolder();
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
  for (const char* name : {"intro.mp3", "music.mp3", "beep.wav", "zap.wav"}) fs::copy_file(media_->Path() / name, shared_ / name);
}

void InstalledWindowTest::cleanup() { media_.reset(); }

void InstalledWindowTest::firstWriteMakesTheConfigFolderAndTheSameSixLines() {
  ModalCloser closer;
  // The game folder's file after the same command, for comparison.
  const fs::path portableIni = media_->Path() / "sharoryad.INI";
  {
    auto portable = test_support::OpenAtIntro(QString::fromStdString(portableIni.string()), nullptr);
    portable->N8Click();
  }
  const files::FileLocations files = Installed(home_);
  QCOMPARE(files.mode, files::FileMode::Installed);
  const fs::path config = home_ / ".config/sharoryad";
  QCOMPARE(files.settingsPath, (config / "sharoryad.INI").string());
  {
    auto form = Open(files);
    QVERIFY2(!fs::exists(home_ / ".config"), "nothing is made before the first write");
    form->N8Click();
  }
  QVERIFY(closer.seen.empty());
  QCOMPARE(ReadAll(config / "sharoryad.INI"), ReadAll(portableIni));
  QCOMPARE(ReadAll(config / "sharoryad.INI"), std::string("[Main]\nRes=0\nMusic=0\nSound=1\nHint=0\nSteps=0\n"));
  struct stat info {};
  QCOMPARE(::stat(config.c_str(), &info), 0);
  QCOMPARE(info.st_mode & 0777, 0700u);
  // The next start reads it back from there.
  auto again = Open(files);
  QVERIFY(again->Menu().N8->isChecked());
}

void InstalledWindowTest::aFolderThatCannotBeMadeIsARefusedWrite() {
  ModalCloser closer;
  const fs::path gone = root_ / "gone";
  const files::FileLocations files = Installed(gone);
  auto form = Open(files);
  QString error;
  try {
    form->N8Click();
  } catch (const settings::SettingsWriteError& refused) {
    error = QString::fromUtf8(refused.what());
  }
  QCOMPARE(error, QString::fromStdString("Unable to write to " + (gone / ".config/sharoryad/sharoryad.INI").string()));
  QVERIFY(!fs::exists(gone));
  QVERIFY(form->Menu().N8->isChecked());
}

void InstalledWindowTest::sharedMusicPlaysAndLoops() {
  ModalCloser closer;
  files::FileLocations files = Installed(home_);
  QCOMPARE(files::EnterDataFolder(files), std::nullopt);
  auto form = Open(files);
  // The intro piece came from the shared folder too: no box about a missing file.
  QCOMPARE(form->Player().FileName(), (shared_ / "intro.mp3").string());
  form->N5Click();
  QCOMPARE(form->Player().FileName(), (shared_ / "music.mp3").string());
  QVERIFY(test_support::WaitUntil([&form] { return audio::MusicAtEnd(form->Player()); }, std::chrono::seconds(5)));
  form->Timer4Timer();
  QVERIFY2(!audio::MusicAtEnd(form->Player()), "the game piece starts again");
  // Music off: a piece at its end stays there.
  QVERIFY(test_support::WaitUntil([&form] { return audio::MusicAtEnd(form->Player()); }, std::chrono::seconds(5)));
  form->N4Click();
  form->Timer4Timer();
  QVERIFY(audio::MusicAtEnd(form->Player()));
  QVERIFY(closer.seen.empty());
}

void InstalledWindowTest::playersOwnMusicWinsAndLoops() {
  ModalCloser closer;
  files::FileLocations files = Installed(home_);
  QCOMPARE(files::EnterDataFolder(files), std::nullopt);
  fs::copy_file(media_->Path() / "music.mp3", fs::path(files.dataFolder) / "music.mp3");
  auto form = Open(files);
  form->N5Click();
  QCOMPARE(form->Player().FileName(), std::string("music.mp3"));
  QVERIFY(test_support::WaitUntil([&form] { return audio::MusicAtEnd(form->Player()); }, std::chrono::seconds(5)));
  form->Timer4Timer();
  QVERIFY(!audio::MusicAtEnd(form->Player()));
  QVERIFY(closer.seen.empty());
}

void InstalledWindowTest::effectsFromTheSharedFolder() {
  ModalCloser closer;
  files::FileLocations files = Installed(home_);
  QCOMPARE(files::EnterDataFolder(files), std::nullopt);
  auto form = Open(files);
  form->PlayEffect("beep.wav");
  QCOMPARE(form->Effects().StartedCount(), 1);
  QCOMPARE(form->Effects().LastStarted(), (shared_ / "beep.wav").string());
  fs::copy_file(media_->Path() / "zap.wav", fs::path(files.dataFolder) / "zap.wav");
  form->PlayEffect("zap.wav");
  QCOMPARE(form->Effects().StartedCount(), 2);
  QCOMPARE(form->Effects().LastStarted(), std::string("zap.wav"));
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
// are neither read nor written, nothing is added there, and a record fails as an unwritable
// records file does, with a box naming the file where it belongs.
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
  ModalCloser closer;
  {
    test_support::OrdinaryUser player;
    QVERIFY(player.ok());
    const std::optional<std::string> folderError = files::EnterDataFolder(files);
    QVERIFY(folderError.has_value());
    QVERIFY2(folderError->starts_with("Unable to create " + files.dataFolder), folderError->c_str());
    auto form = Open(files);
    // The intro piece may end while the boxes below are open, and its end would start one more
    // new game with one more box: the intro stays up without ticking.
    form->Timer3.stop();
    form->N2Click();
    QCOMPARE(form->RecordsTable()[0].score, 100);
    form->EnterRecord(0);
    form->EnterRecord(600);
    form->PlayEffect("beep.wav");
    QCOMPARE(form->Effects().LastStarted(), (shared_ / "beep.wav").string());
    form->N15Click();
    QCOMPARE(form->Form5->Table()[0].score, 100);
  }
  fs::current_path(media_->Path());
  // The new game's box, the name dialog and the record's box, then the records view.
  QCOMPARE(closer.seen.size(), std::size_t{4});
  for (const std::size_t box : {0, 2}) {
    QCOMPARE(closer.seen[box].icon, QMessageBox::Critical);
    QVERIFY2(closer.seen[box].text.contains(QString::fromStdString('"' + recordsFile + '"')),
             qPrintable(closer.seen[box].text));
  }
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
