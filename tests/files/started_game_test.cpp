// The real program started offscreen from prepared folders: a game folder whose name is not UTF-8
// keeps its settings, and an installed game keeps the player's files in their own folders only.
// The game is started from bytes (fork and exec), so no path ever passes through text.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/audio_fixtures.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr auto kPatience = std::chrono::seconds(60);

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) entries.insert(entry.path().string());
  return entries;
}

// One run of the game, killed when the test is done with it.
class Game {
 public:
  // `variables` replace or (with an empty value after '=' left out, e.g. "HOME") remove the
  // test's own environment variables of that name.
  Game(const fs::path& executable, const fs::path& workingFolder, const std::vector<std::string>& variables) {
    std::vector<std::string> environment;
    const auto overridden = [&variables](const std::string& entry) {
      const std::string name = entry.substr(0, entry.find('='));
      for (const std::string& v : variables)
        if (v.substr(0, v.find('=')) == name) return true;
      return false;
    };
    for (char** e = environ; *e != nullptr; ++e)
      if (!overridden(*e)) environment.emplace_back(*e);
    for (const std::string& v : variables)
      if (v.find('=') != std::string::npos) environment.push_back(v);
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    environment.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = executable.string();
    char* argv[] = {program.data(), nullptr};

    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(workingFolder.c_str()) != 0) ::_exit(126);
      ::execve(program.c_str(), argv, envp.data());
      ::_exit(127);
    }
  }
  ~Game() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool Started() const { return pid_ > 0; }
  // Still running: the game never ends by itself.
  bool Running() const { return ::waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

::testing::AssertionResult Eventually(const std::function<bool()>& done, const Game& game, const std::string& what) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return ::testing::AssertionSuccess();
    if (!game.Running()) return ::testing::AssertionFailure() << "the game ended before " << what;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ::testing::AssertionFailure() << "no " << what << " within " << kPatience.count() << " s";
}

bool HoldsAllKeys(const fs::path& ini) { return Read(ini).find("Steps=0") != std::string::npos; }

class StartedGame : public ::testing::Test {
 protected:
  // PREFIX/games/sharoryad and PREFIX/share/games/sharoryad with the four media files, the intro
  // short, so that it ends by itself and starts the first game.
  void Install(const fs::path& prefix, bool goodSharedIntro = true) {
    fs::create_directories(prefix / "games");
    fs::copy_file(SHARORYAD_EXECUTABLE, prefix / "games/sharoryad");
    const fs::path shared = prefix / "share/games/sharoryad";
    fs::create_directories(shared);
    if (goodSharedIntro) {
      test_support::WriteToneMp3(shared / "intro.mp3", test_support::kPieceMs, 440);
    } else {
      Write(shared / "intro.mp3", "not a piece of music");
    }
    test_support::WriteToneMp3(shared / "music.mp3", 4000, 330);
    test_support::WriteToneWav(shared / "beep.wav", test_support::kBeepMs, 880);
    test_support::WriteToneWav(shared / "zap.wav", test_support::kZapMs, 660);
  }

  test_support::ScratchFolder scratch_{"started"};
  const fs::path root_ = scratch_.Path();
};

TEST_F(StartedGame, GameFolderWhoseNameIsNotUtf8KeepsItsSettings) {
  const fs::path folder = root_ / "d\xff\xfe-x";
  fs::create_directories(folder);
  fs::copy_file(SHARORYAD_EXECUTABLE, folder / "sharoryad");
  // "Res" 1 rewrites the file at start-up, adding the keys it lacks; music off needs no media.
  Write(folder / "sharoryad.INI", "[Main]\nRes=1\nMusic=1\n");
  Game game(folder / "sharoryad", folder, {});
  ASSERT_TRUE(game.Started());
  EXPECT_TRUE(Eventually([&] { return HoldsAllKeys(folder / "sharoryad.INI"); }, game, "rewritten settings"));
  EXPECT_EQ(Read(folder / "sharoryad.INI"), "[Main]\nRes=1\nMusic=1\nSound=0\nHint=0\nSteps=0\n");
}

TEST_F(StartedGame, InstalledGameKeepsThePlayersFilesInTheirHomeOnly) {
  const fs::path prefix = root_ / "usr";
  Install(prefix);
  const fs::path home = root_ / "home";
  const fs::path start = root_ / "start";
  fs::create_directories(start);
  const fs::path ini = home / ".config/sharoryad/sharoryad.INI";
  Write(ini, "[Main]\nRes=1\n");
  const std::set<std::string> installed = Tree(prefix);

  Game game(prefix / "games/sharoryad", start, {"HOME=" + home.string(), "XDG_CONFIG_HOME", "XDG_DATA_HOME"});
  ASSERT_TRUE(game.Started());
  EXPECT_TRUE(Eventually([&] { return HoldsAllKeys(ini); }, game, "rewritten settings"));
  // The short intro from the shared folder ends by itself; the first game writes its records in
  // the data folder, which is the working folder.
  const fs::path records = home / ".local/share/sharoryad/score.dat";
  EXPECT_TRUE(Eventually([&] { return fs::exists(records) && fs::file_size(records) == 1040; }, game, "score.dat"));
  EXPECT_EQ(Read(ini), "[Main]\nRes=1\nMusic=0\nSound=0\nHint=0\nSteps=0\n");
  EXPECT_TRUE(fs::is_empty(start)) << "nothing lands in the folder the game was started from";
  EXPECT_EQ(Tree(prefix), installed) << "nothing is written among the installed files";
}

TEST_F(StartedGame, ThePlayersOwnMediaComeBeforeTheInstalledOnes) {
  const fs::path prefix = root_ / "opt/game";
  // The shared intro cannot be played: were it chosen, the intro would never end by itself.
  Install(prefix, false);
  const fs::path home = root_ / "home";
  fs::create_directories(home);
  const fs::path data = root_ / "data/sharoryad";
  fs::create_directories(data);
  test_support::WriteToneMp3(data / "intro.mp3", test_support::kPieceMs, 440);
  Game game(prefix / "games/sharoryad", root_,
            {"HOME=" + home.string(), "XDG_DATA_HOME=" + (root_ / "data").string(), "XDG_CONFIG_HOME"});
  ASSERT_TRUE(game.Started());
  EXPECT_TRUE(Eventually([&] { return fs::exists(data / "score.dat"); }, game, "score.dat in XDG_DATA_HOME"));
  EXPECT_FALSE(fs::exists(home / ".local")) << "XDG_DATA_HOME replaces the default";
}

}  // namespace
