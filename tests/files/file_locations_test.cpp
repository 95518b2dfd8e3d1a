// Where the player's files live: the settings file named after the executable, the choice between a
// game folder and an installed game, the paths of each, the folders made for them and the media
// looked up in the working and shared folders.
#include "files/file_locations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using files::FileMode;

// A fresh folder for one test; the working folder is put back afterwards.
class TempTree : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = fs::current_path(); }
  void TearDown() override { fs::current_path(previous_); }
  std::string At(const std::string& relative) const { return (root_ / relative).string(); }
  void Folder(const std::string& relative) const { fs::create_directories(root_ / relative); }
  void File(const std::string& relative, const std::string& bytes = "x") const {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }

  test_support::ScratchFolder scratch_{"locations"};
  const fs::path root_ = scratch_.Path();
  fs::path previous_;
};

// "{}" in an expected path stands for the test's root folder.
std::string Expand(const std::string& pattern, const std::string& root) {
  std::string text = pattern;
  for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}")) text.replace(at, 2, root);
  return text;
}

struct ModeCase {
  const char* name;
  std::vector<std::string> folders;  // made before the choice
  std::vector<std::string> files;
  std::string executable;
  std::optional<std::string> xdgConfigHome;
  std::optional<std::string> xdgDataHome;
  FileMode mode;
  std::string settingsPath;
  std::string dataFolder;
  std::string sharedFolder;
};

const std::string kNotUtf8 = "p\xff\xfe";

TEST(SettingsPath, ReplacesTheFileNamesExtensionOrAppendsOne) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"/games/balls.exe", "/games/balls.INI"},
      {"/usr/games/sharoryad", "/usr/games/sharoryad.INI"},
      {"/opt/v1.2/sharoryad", "/opt/v1.2/sharoryad.INI"},  // a dot in a folder name is no extension
      {"/a/b.c.d", "/a/b.c.INI"},                          // only the last dot counts
      {"/a/.hidden", "/a/.INI"},
      {"relative.bin", "relative.INI"},
  };
  for (const auto& [executable, expected] : cases) {
    EXPECT_EQ(files::SettingsPathFor(executable), expected) << executable;
  }
}

TEST_F(TempTree, ModeAndPathsForEachLayout) {
  const std::vector<ModeCase> cases = {
      {"a folder of its own",
       {"play"},
       {},
       "play/sharoryad",
       {},
       {},
       FileMode::GameFolder,
       "{}/play/sharoryad.INI",
       "",
       ""},
      {"installed, no XDG variables",
       {"usr/share/games/sharoryad"},
       {},
       "usr/games/sharoryad",
       {},
       {},
       FileMode::Installed,
       "{}/home/.config/sharoryad/sharoryad.INI",
       "{}/home/.local/share/sharoryad",
       "{}/usr/share/games/sharoryad"},
      {"installed, XDG variables set",
       {"usr/share/games/sharoryad"},
       {},
       "usr/games/sharoryad",
       "{}/conf",
       "{}/data",
       FileMode::Installed,
       "{}/conf/sharoryad/sharoryad.INI",
       "{}/data/sharoryad",
       "{}/usr/share/games/sharoryad"},
      {"installed, XDG variables empty",
       {"usr/share/games/sharoryad"},
       {},
       "usr/games/sharoryad",
       "",
       "",
       FileMode::Installed,
       "{}/home/.config/sharoryad/sharoryad.INI",
       "{}/home/.local/share/sharoryad",
       "{}/usr/share/games/sharoryad"},
      {"installed, XDG variables relative",
       {"usr/share/games/sharoryad"},
       {},
       "usr/games/sharoryad",
       "conf",
       "data",
       FileMode::Installed,
       "{}/home/.config/sharoryad/sharoryad.INI",
       "{}/home/.local/share/sharoryad",
       "{}/usr/share/games/sharoryad"},
      {"any prefix",
       {"opt/x/share/games/sharoryad"},
       {},
       "opt/x/games/sharoryad",
       {},
       {},
       FileMode::Installed,
       "{}/home/.config/sharoryad/sharoryad.INI",
       "{}/home/.local/share/sharoryad",
       "{}/opt/x/share/games/sharoryad"},
      {"an INI beside the executable",
       {"usr/share/games/sharoryad"},
       {"usr/games/sharoryad.INI"},
       "usr/games/sharoryad",
       "{}/conf",
       "{}/data",
       FileMode::GameFolder,
       "{}/usr/games/sharoryad.INI",
       "",
       ""},
      {"a share entry that is no folder",
       {"usr/share/games"},
       {"usr/share/games/sharoryad"},
       "usr/games/sharoryad",
       {},
       {},
       FileMode::GameFolder,
       "{}/usr/games/sharoryad.INI",
       "",
       ""},
      {"share folder of another game",
       {"usr/share/games/other"},
       {},
       "usr/games/sharoryad",
       {},
       {},
       FileMode::GameFolder,
       "{}/usr/games/sharoryad.INI",
       "",
       ""},
      {"an executable with an extension",
       {"play"},
       {},
       "play/game.bin",
       {},
       {},
       FileMode::GameFolder,
       "{}/play/game.INI",
       "",
       ""},
      {"game folder whose name is not UTF-8",
       {kNotUtf8},
       {},
       kNotUtf8 + "/sharoryad",
       {},
       {},
       FileMode::GameFolder,
       "{}/" + kNotUtf8 + "/sharoryad.INI",
       "",
       ""},
      {"prefix whose name is not UTF-8",
       {kNotUtf8 + "/share/games/sharoryad"},
       {},
       kNotUtf8 + "/games/sharoryad",
       "{}/" + kNotUtf8 + "c",
       {},
       FileMode::Installed,
       "{}/" + kNotUtf8 + "c/sharoryad/sharoryad.INI",
       "{}/home/.local/share/sharoryad",
       "{}/" + kNotUtf8 + "/share/games/sharoryad"},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_);
    fs::create_directories(root_ / "home");
    for (const std::string& folder : c.folders) Folder(folder);
    for (const std::string& file : c.files) File(file);
    const auto expand = [this](const std::optional<std::string>& v) -> std::optional<std::string> {
      if (!v) return std::nullopt;
      return Expand(*v, root_.string());
    };
    const files::FileEnvironment environment{At("home"), expand(c.xdgConfigHome), expand(c.xdgDataHome)};
    const files::FileLocations locations = files::ChooseFileLocations(At(c.executable), environment);
    EXPECT_EQ(locations.mode, c.mode);
    EXPECT_EQ(locations.settingsPath, Expand(c.settingsPath, root_.string()));
    EXPECT_EQ(locations.dataFolder, Expand(c.dataFolder, root_.string()));
    EXPECT_EQ(locations.sharedMediaFolder, Expand(c.sharedFolder, root_.string()));
    EXPECT_EQ(files::SettingsFolder(locations),
              c.mode == FileMode::Installed ? fs::path(locations.settingsPath).parent_path().string() : "");
  }
}

TEST_F(TempTree, ChoosingLooksOnlyAndWritesNothing) {
  Folder("usr/share/games/sharoryad");
  Folder("home");
  const auto before = std::distance(fs::recursive_directory_iterator(root_), {});
  const files::FileLocations locations = files::ChooseFileLocations(At("usr/games/sharoryad"), {At("home"), {}, {}});
  EXPECT_EQ(locations.mode, FileMode::Installed);
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(root_), {}), before);
}

TEST_F(TempTree, MakeFolderMakesPrivateParentsButNeverTheHomeFolder) {
  Folder("home");
  // Missing parents below an existing home are made, private to the player.
  ASSERT_EQ(files::MakeFolder(At("home/.config/sharoryad"), At("home")), std::nullopt);
  for (const char* made : {"home/.config", "home/.config/sharoryad"}) {
    struct stat info {};
    ASSERT_EQ(::stat(At(made).c_str(), &info), 0) << made;
    EXPECT_TRUE(S_ISDIR(info.st_mode)) << made;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
  // Already there: nothing to do.
  EXPECT_EQ(files::MakeFolder(At("home/.config/sharoryad"), At("home")), std::nullopt);
  // An XDG folder outside the home folder is made whole.
  EXPECT_EQ(files::MakeFolder(At("elsewhere/data/sharoryad"), At("home")), std::nullopt);
  EXPECT_TRUE(fs::is_directory(At("elsewhere/data/sharoryad")));

  // Below a missing home folder nothing is made, and the reason names the home folder.
  const auto missingHome = files::MakeFolder(At("gone/.local/share/sharoryad"), At("gone"));
  ASSERT_TRUE(missingHome.has_value());
  EXPECT_EQ(*missingHome, "the home folder " + At("gone") + " does not exist");
  EXPECT_FALSE(fs::exists(At("gone")));

  // A file standing where a folder must go.
  File("home/blocked");
  const auto blocked = files::MakeFolder(At("home/blocked/sharoryad"), At("home"));
  ASSERT_TRUE(blocked.has_value());
  EXPECT_FALSE(blocked->empty());
  EXPECT_TRUE(fs::is_regular_file(At("home/blocked")));
}

TEST_F(TempTree, EnteringTheDataFolder) {
  Folder("usr/share/games/sharoryad");
  Folder("home");
  Folder("start");
  fs::current_path(At("start"));

  // A game folder keeps the working folder it was started in.
  files::FileLocations portable = files::ChooseFileLocations(At("start/sharoryad"), {At("home"), {}, {}});
  EXPECT_EQ(files::EnterDataFolder(portable), std::nullopt);
  EXPECT_EQ(fs::current_path(), fs::path(At("start")));

  // Installed: the data folder is made and becomes the working folder.
  files::FileLocations installed = files::ChooseFileLocations(At("usr/games/sharoryad"), {At("home"), {}, {}});
  EXPECT_EQ(files::EnterDataFolder(installed), std::nullopt);
  EXPECT_EQ(fs::current_path(), fs::path(At("home/.local/share/sharoryad")));
  EXPECT_EQ(files::PlayerFilePath(installed, "score.dat"), "score.dat");

  // A missing home folder: one message naming the folder, the working folder unchanged.
  fs::current_path(At("start"));
  files::FileLocations homeless = files::ChooseFileLocations(At("usr/games/sharoryad"), {At("gone"), {}, {}});
  const auto error = files::EnterDataFolder(homeless);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "Unable to create " + At("gone/.local/share/sharoryad") + ": the home folder " + At("gone") +
                        " does not exist");
  EXPECT_EQ(fs::current_path(), fs::path(At("start")));
  EXPECT_FALSE(fs::exists(At("gone")));

  // A file where the data folder should be.
  File("blocked/sharoryad");
  files::FileLocations blocked = files::ChooseFileLocations(
      At("usr/games/sharoryad"), {At("home"), {}, std::optional<std::string>(At("blocked"))});
  const auto blockedError = files::EnterDataFolder(blocked);
  ASSERT_TRUE(blockedError.has_value());
  EXPECT_EQ(blockedError->rfind("Unable to create " + At("blocked/sharoryad") + ": ", 0), 0u) << *blockedError;
  EXPECT_EQ(fs::current_path(), fs::path(At("start")));

  // Not entered: the records are named in the data folder, where writing them fails, never by the
  // bare name that would put them into the folder the game was started from.
  EXPECT_EQ(files::PlayerFilePath(homeless, "score.dat"), At("gone/.local/share/sharoryad/score.dat"));
  EXPECT_EQ(files::PlayerFilePath(blocked, "score.dat"), At("blocked/sharoryad/score.dat"));
  EXPECT_EQ(files::PlayerFilePath(portable, "score.dat"), "score.dat");
}

TEST_F(TempTree, MediaFromTheWorkingFolderThenTheSharedFolderThenTheBareName) {
  Folder("usr/share/games/sharoryad");
  Folder("work");
  File("usr/share/games/sharoryad/music.mp3");
  File("usr/share/games/sharoryad/beep.wav");
  File("work/beep.wav");
  fs::create_symlink(At("nowhere.wav"), At("work/zap.wav"));
  File("usr/share/games/sharoryad/zap.wav");
  fs::current_path(At("work"));
  // As after start-up: the working folder is the data folder.
  files::FileLocations installed = files::ChooseFileLocations(At("usr/games/sharoryad"), {At("home"), {}, {}});
  installed.inDataFolder = true;
  const files::FileLocations portable = files::ChooseFileLocations(At("work/sharoryad"), {At("home"), {}, {}});
  struct Case {
    const files::FileLocations& locations;
    const char* name;
    std::string expected;
  };
  const std::string shared = At("usr/share/games/sharoryad/");
  const Case cases[] = {
      {installed, "beep.wav", "beep.wav"},             // the player's own file wins
      {installed, "music.mp3", shared + "music.mp3"},  // the installed sample
      {installed, "zap.wav", shared + "zap.wav"},      // a broken link is no file of the player's
      {installed, "intro.mp3", "intro.mp3"},           // nowhere: the usual error names it
      {portable, "music.mp3", "music.mp3"},            // a game folder never looks elsewhere
      {portable, "intro.mp3", "intro.mp3"},
  };
  for (const Case& c : cases) EXPECT_EQ(files::MediaPath(c.locations, c.name), c.expected) << c.name;
}

// A game that could not make or enter its data folder still works in the folder it was started
// from: the player's files there are none of its business.
TEST_F(TempTree, MediaOfAGameOutsideItsDataFolderAreNotTakenFromTheWorkingFolder) {
  Folder("usr/share/games/sharoryad");
  File("usr/share/games/sharoryad/music.mp3");
  File("start/music.mp3");
  File("start/beep.wav");
  fs::current_path(At("start"));
  files::FileLocations homeless = files::ChooseFileLocations(At("usr/games/sharoryad"), {At("gone"), {}, {}});
  ASSERT_TRUE(files::EnterDataFolder(homeless).has_value());
  EXPECT_EQ(files::MediaPath(homeless, "music.mp3"), At("usr/share/games/sharoryad/music.mp3"));
  EXPECT_EQ(files::MediaPath(homeless, "beep.wav"), At("gone/.local/share/sharoryad/beep.wav"));
}

// Only a regular file of the player's replaces an installed sample; anything else of that name
// would only fail to play where the sample plays.
TEST_F(TempTree, ASpecialFileInTheDataFolderDoesNotHideTheInstalledSample) {
  Folder("usr/share/games/sharoryad");
  File("usr/share/games/sharoryad/music.mp3");
  Folder("work");
  fs::current_path(At("work"));
  const files::FileLocations installed = files::ChooseFileLocations(At("usr/games/sharoryad"), {At("home"), {}, {}});
  const std::function<void(const fs::path&)> kinds[] = {
      [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
      [](const fs::path& p) { fs::create_directory(p); },
      [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
  };
  for (const auto& make : kinds) {
    fs::remove(At("work/music.mp3"));
    make(At("work/music.mp3"));
    EXPECT_EQ(files::MediaPath(installed, "music.mp3"), At("usr/share/games/sharoryad/music.mp3"))
        << static_cast<int>(fs::symlink_status(At("work/music.mp3")).type());
  }
}

TEST(FileEnvironment, HomeAndVariablesAsTheProcessHasThem) {
  struct Case {
    const char* home;  // nullptr: unset
    const char* config;
    bool homeKept;
  };
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  };
  const std::optional<std::string> savedHome = saved("HOME");
  const std::optional<std::string> savedConfig = saved("XDG_CONFIG_HOME");
  for (const Case& c : {Case{"/somewhere/else", "/cfg", true}, Case{"relative", nullptr, false}, Case{"", "", false},
                        Case{nullptr, nullptr, false}}) {
    if (c.home)
      ::setenv("HOME", c.home, 1);
    else
      ::unsetenv("HOME");
    if (c.config)
      ::setenv("XDG_CONFIG_HOME", c.config, 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    const files::FileEnvironment environment = files::ReadFileEnvironment();
    if (c.homeKept) {
      EXPECT_EQ(environment.home, c.home);
    } else {
      // The account's own home folder, or the system's name for none: never a relative path.
      ASSERT_FALSE(environment.home.empty());
      EXPECT_EQ(environment.home.front(), '/') << environment.home;
    }
    EXPECT_EQ(environment.xdgConfigHome, c.config ? std::optional<std::string>(c.config) : std::nullopt);
  }
  restore("HOME", savedHome);
  restore("XDG_CONFIG_HOME", savedConfig);
}

}  // namespace
