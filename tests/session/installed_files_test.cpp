// An installed game's files through the session: the music and effects found in the player's data
// folder or the shared folder, and a record that cannot be kept when the data folder is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "files/file_locations.h"
#include "session/records_keeper.h"
#include "tests/session/game_driver.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/session_doubles.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 7;

class InstalledFilesTest : public ::testing::Test {
 protected:
  InstalledFilesTest() : previous_(fs::current_path()) {
    shared_ = root() / "usr/share/games/sharoryad";
    home_ = root() / "home";
    fs::create_directories(shared_);
    fs::create_directories(home_);
    // The fake sound never reads them; the session only has to find them.
    for (const char* name : {"intro.mp3", "music.mp3", "beep.wav", "zap.wav"}) std::ofstream(shared_ / name) << name;
  }
  ~InstalledFilesTest() override { fs::current_path(previous_); }

  fs::path root() const { return folder_.Path() / "root"; }

  // The layout of a package unpacked under root: PREFIX/games/sharoryad beside PREFIX/share/games/sharoryad.
  files::FileLocations Installed(const fs::path& home) const {
    return files::ChooseFileLocations((root() / "usr/games/sharoryad").string(), {home.string(), {}, {}});
  }

  // Music on, as a first start without settings has it.
  void Open(const files::FileLocations& files) {
    session::StartOptions options;
    options.settingsPath = files.settingsPath;
    options.seed = kSeed;
    options.files = files;
    rig_.emplace(options);
    rig_->session.Start();
    rig_->session.StartIntroMusic();
    driver_.emplace(*rig_, kSeed);
  }

  test_support::ScratchFolder folder_;
  fs::path previous_;
  fs::path shared_;
  fs::path home_;
  std::optional<SessionRig> rig_;
  std::optional<GameDriver> driver_;
};

TEST_F(InstalledFilesTest, SharedMusicPlaysAndLoops) {
  files::FileLocations files = Installed(home_);
  ASSERT_EQ(files::EnterDataFolder(files), std::nullopt);
  Open(files);
  // The intro piece came from the shared folder too: no box about a missing file.
  EXPECT_EQ(rig_->sound.MusicPath(), (shared_ / "intro.mp3").string());
  rig_->session.Choose(settings::kMusic, true);
  EXPECT_EQ(rig_->sound.MusicPath(), (shared_ / "music.mp3").string());
  rig_->sound.atEnd = true;
  rig_->session.MusicCheckTick();
  EXPECT_FALSE(rig_->sound.MusicAtEnd()) << "the game piece starts again";
  // Music off: a piece at its end stays there.
  rig_->sound.atEnd = true;
  rig_->session.Choose(settings::kMusic, false);
  rig_->session.MusicCheckTick();
  EXPECT_TRUE(rig_->sound.MusicAtEnd());
  EXPECT_TRUE(rig_->frontEnd.errors.empty());
}

TEST_F(InstalledFilesTest, PlayersOwnMusicWinsAndLoops) {
  files::FileLocations files = Installed(home_);
  ASSERT_EQ(files::EnterDataFolder(files), std::nullopt);
  fs::copy_file(shared_ / "music.mp3", fs::path(files.dataFolder) / "music.mp3");
  Open(files);
  rig_->session.Choose(settings::kMusic, true);
  EXPECT_EQ(rig_->sound.MusicPath(), "music.mp3");
  rig_->sound.atEnd = true;
  rig_->session.MusicCheckTick();
  EXPECT_FALSE(rig_->sound.MusicAtEnd());
  EXPECT_TRUE(rig_->frontEnd.errors.empty());
}

// The walk's step sound: from the shared folder, until the player has one of his own.
TEST_F(InstalledFilesTest, EffectsFromTheSharedFolder) {
  files::FileLocations files = Installed(home_);
  ASSERT_EQ(files::EnterDataFolder(files), std::nullopt);
  Open(files);
  driver_->EndIntro();
  ASSERT_TRUE(driver_->Move(false));
  ASSERT_FALSE(rig_->sound.effectPaths.empty());
  EXPECT_EQ(rig_->sound.effectPaths.back(), (shared_ / "beep.wav").string());
  fs::copy_file(shared_ / "beep.wav", fs::path(files.dataFolder) / "beep.wav");
  rig_->sound.effectPaths.clear();
  ASSERT_TRUE(driver_->Move(false));
  ASSERT_FALSE(rig_->sound.effectPaths.empty());
  EXPECT_EQ(rig_->sound.effectPaths.back(), "beep.wav");
}

// Without its data folder the game plays on the default table, and a record fails as an
// unwritable records file does, with a box naming the file where it belongs.
TEST_F(InstalledFilesTest, WithoutItsDataFolderARecordFailsNamingTheFileWhereItBelongs) {
  const fs::path start = root() / "start";
  fs::create_directories(start);
  fs::permissions(root(), fs::perms::all);
  fs::permissions(start, fs::perms::all);
  fs::current_path(start);
  files::FileLocations files = Installed(root() / "gone");
  const std::string recordsFile = (fs::path(files.dataFolder) / "score.dat").string();
  {
    test_support::OrdinaryUser player;
    ASSERT_TRUE(player.ok());
    ASSERT_TRUE(files::EnterDataFolder(files).has_value());
    Open(files);
    driver_->EndIntro();
    EXPECT_TRUE(rig_->journal.Has("bars 100 0"));
    ASSERT_TRUE(driver_->PlayToFullBoard(1));
  }
  fs::current_path(previous_);
  // The new game's box and the record's box.
  ASSERT_EQ(rig_->frontEnd.errors.size(), 2u);
  for (const std::string& error : rig_->frontEnd.errors)
    EXPECT_NE(error.find('"' + recordsFile + '"'), std::string::npos) << error;
  EXPECT_EQ(session::RecordsFile(files).string(), recordsFile);
  EXPECT_TRUE(fs::is_empty(start));
  EXPECT_FALSE(fs::exists(files.dataFolder));
}

}  // namespace
}  // namespace test_support
