// The choices through the session: each command ticks its item, does what it does at once, reaches
// the game and writes the settings file; start-up loads them; the writes that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "settings/settings_file.h"
#include "tests/session/game_driver.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/session_doubles.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 7;
constexpr const char* kQuiet = "[Main]\nMusic=1\n";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : previous_(fs::current_path()) { fs::current_path(folder_.Path()); }
  ~SettingsTest() override { fs::current_path(previous_); }

  fs::path Ini() const { return folder_.Path() / "sharoryad.INI"; }

  // Started with the file (none when null); `play` clicks the intro away.
  void Open(const char* settings, bool play = true) {
    if (settings != nullptr) std::ofstream(Ini()) << settings;
    session::StartOptions options;
    options.settingsPath = Ini().string();
    options.seed = kSeed;
    rig_.emplace(options);
    rig_->sound.openErrors["intro.mp3"] = "Couldn't open 'intro.mp3'";
    rig_->sound.openErrors["music.mp3"] = "Couldn't open 'music.mp3'";
    rig_->session.Start();
    rig_->session.StartIntroMusic();
    driver_.emplace(*rig_, kSeed);
    if (play) driver_->EndIntro();
  }

  test_support::ScratchFolder folder_;
  fs::path previous_;
  std::optional<SessionRig> rig_;
  std::optional<GameDriver> driver_;
};

// What the game shows of a choice during one move.
bool ShownDuringAMove(std::size_t choice, const Journal& journal) {
  if (choice == settings::kSound) return !journal.StartingWith("effect beep.wav").empty();
  if (choice == settings::kHint) {
    // The hint row: the next colours, or empty cells.
    const std::string emptyHint =
        "sprite 1 0 @" + std::to_string(engine::HintX(0)) + "," + std::to_string(engine::kHintTop);
    return !journal.Has(emptyHint);
  }
  // The footprints of the walk.
  for (const std::string& call : journal.StartingWith("sprite 1 ")) {
    if (!call.starts_with("sprite 1 0 ")) return true;
  }
  return false;
}

TEST_F(SettingsTest, RadioItemsTickReachTheGameAndSave) {
  struct Row {
    std::size_t choice;
    const char* key;
  };
  for (const Row& row : {Row{settings::kSound, "Sound"}, Row{settings::kHint, "Hint"}, Row{settings::kSteps, "Steps"},
                         Row{settings::kScale, "Res"}}) {
    SCOPED_TRACE(row.key);
    Open(kQuiet);
    // Choosing the ticked item keeps it ticked and still writes the file.
    for (const bool off : {true, true, false, false}) {
      fs::remove(Ini());
      rig_->session.Choose(row.choice, !off);
      EXPECT_EQ(rig_->frontEnd.ChoiceOn(row.choice), !off);
      const std::vector<std::string> lines = Lines(ReadAll(Ini()));
      ASSERT_EQ(lines.size(), 6u) << ReadAll(Ini());
      EXPECT_EQ(lines[0], "[Main]");
      EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(row.key) + (off ? "=1" : "=0")), lines.end());
      if (row.choice == settings::kScale) {
        EXPECT_EQ(rig_->frontEnd.scale, off ? session::Scale::OneAndHalf : session::Scale::Normal);
        continue;
      }
      rig_->journal.Clear();
      ASSERT_TRUE(driver_->Move(false));
      EXPECT_EQ(ShownDuringAMove(row.choice, rig_->journal), !off);
    }
    EXPECT_TRUE(rig_->frontEnd.errors.empty());
  }
}

// The symbols change the picture alone: the window is told at once, before the save, and the
// game draws nothing for it. The key joins the file when first switched on, and then stays.
TEST_F(SettingsTest, SymbolsOnlySwitchThePictureAndAreSavedOnceSwitchedOn) {
  Open(kQuiet);
  ASSERT_TRUE(driver_->Move(false));
  EXPECT_FALSE(rig_->frontEnd.symbols);
  EXPECT_EQ(ReadAll(Ini()), kQuiet) << "no symbols key until they are first switched on";

  struct Step {
    bool on;
    const char* file;
  };
  for (const Step& step : {Step{true, "[Main]\nMusic=1\nRes=0\nSound=0\nHint=0\nSteps=0\nSymbols=1\n"},
                           Step{false, "[Main]\nMusic=1\nRes=0\nSound=0\nHint=0\nSteps=0\nSymbols=0\n"},
                           Step{false, "[Main]\nMusic=1\nRes=0\nSound=0\nHint=0\nSteps=0\nSymbols=0\n"}}) {
    rig_->journal.Clear();
    rig_->session.Choose(settings::kSymbols, step.on);
    EXPECT_EQ(rig_->frontEnd.symbols, step.on);
    EXPECT_EQ(rig_->frontEnd.ChoiceOn(settings::kSymbols), step.on);
    EXPECT_EQ(rig_->journal.calls, (std::vector<std::string>{step.on ? "tick Symbols on" : "tick Symbols off",
                                                             step.on ? "symbols on" : "symbols off"}));
    EXPECT_EQ(ReadAll(Ini()), step.file);
  }
  // The game goes on from where it was: the next move is the one the unswitched game makes.
  ASSERT_TRUE(driver_->Move(false));
  EXPECT_TRUE(rig_->frontEnd.errors.empty());
}

// The text of the error a command ends with; the window shows it in its box.
template <typename Command>
std::string ErrorOf(Command&& command) {
  try {
    command();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "<none>";
}

TEST_F(SettingsTest, MusicCommandsEndWithThePlayersErrorBeforeSaving) {
  Open(kQuiet);
  const std::string before = ReadAll(Ini());
  // Music off since start-up: nothing is open to stop.
  EXPECT_EQ(ErrorOf([&] { rig_->session.Choose(settings::kMusic, false); }), "No MCI device open");
  EXPECT_FALSE(rig_->frontEnd.ChoiceOn(settings::kMusic));
  EXPECT_EQ(ReadAll(Ini()), before);
  // The game piece is missing: the tick moved, nothing was saved.
  EXPECT_EQ(ErrorOf([&] { rig_->session.Choose(settings::kMusic, true); }), "Couldn't open 'music.mp3'");
  EXPECT_TRUE(rig_->frontEnd.ChoiceOn(settings::kMusic));
  EXPECT_FALSE(rig_->sound.MusicOpen());
  EXPECT_EQ(ReadAll(Ini()), before);
}

// A piece that cannot play is told by its open, also while the output is still opening (or never
// will): the box comes from the command itself, before the save, during the intro and after it.
TEST_F(SettingsTest, MusicOnWithAPieceThatCannotPlayNeverSavesWhileTheOutputOpens) {
  constexpr const char* kDamaged = "Couldn't play 'music.mp3': the file is damaged or not a sound the game plays";
  for (const bool introEnded : {false, true}) {
    SCOPED_TRACE(introEnded ? "after the intro" : "during the intro");
    Open(kQuiet, false);
    rig_->sound.outputOpening = true;
    rig_->sound.openErrors["music.mp3"] = kDamaged;
    rig_->session.OpenSoundOutputInBackground();
    if (introEnded) driver_->EndIntro();
    const std::string before = ReadAll(Ini());
    EXPECT_EQ(ErrorOf([&] { rig_->session.Choose(settings::kMusic, true); }), kDamaged);
    EXPECT_EQ(ReadAll(Ini()), before);
    EXPECT_FALSE(rig_->sound.MusicWaitingForOutput());
    EXPECT_FALSE(rig_->sound.MusicOpen());
  }
}

// The scale resizes the client area without redrawing anything, and moves the hit grid with it.
TEST_F(SettingsTest, TheScaleResizesAndMovesTheHitGrid) {
  struct Grid {
    bool large;
    int originX, originY, cellWidth, cellHeight;
  };
  for (const Grid& grid : {Grid{true, 251, 73, 52, 37}, Grid{false, 168, 49, 35, 25}, Grid{true, 251, 73, 52, 37}}) {
    SCOPED_TRACE(grid.large ? "1.5x" : "1x");
    Open(kQuiet);
    rig_->journal.Clear();
    rig_->session.Choose(settings::kScale, !grid.large);
    EXPECT_EQ(rig_->frontEnd.scale, grid.large ? session::Scale::OneAndHalf : session::Scale::Normal);
    EXPECT_TRUE(rig_->journal.StartingWith("sprite").empty());
    EXPECT_FALSE(rig_->journal.Has("refresh"));
    // Every ball of the first game by the first and the last pixel of its cell, and the pixels
    // just before and after them, which fall into the neighbours (empty here) or off the board.
    for (int column = 0; column < engine::kColumns; ++column)
      for (int row = 0; row < engine::kRows; ++row) {
        if (driver_->State().board[column][row] < 0) continue;
        const int left = grid.originX + column * grid.cellWidth, top = grid.originY + row * grid.cellHeight;
        const int right = left + grid.cellWidth - 1, bottom = top + grid.cellHeight - 1;
        struct Release {
          int x, y;
          bool selects;
        };
        for (const Release& release :
             {Release{left, top, true}, Release{right, bottom, true}, Release{left - 1, top, false},
              Release{left, top - 1, false}, Release{right + 1, bottom, false}, Release{right, bottom + 1, false}}) {
          const bool neighbourFree = [&] {
            const int c = column + (release.x < left ? -1 : release.x > right ? 1 : 0);
            const int r = row + (release.y < top ? -1 : release.y > bottom ? 1 : 0);
            return c < 0 || r < 0 || c >= engine::kColumns || r >= engine::kRows || driver_->State().board[c][r] < 0;
          }();
          if (!release.selects && !neighbourFree) continue;
          // Each release on the first game as it was: nothing selected yet.
          Open(kQuiet);
          rig_->session.Choose(settings::kScale, !grid.large);
          rig_->session.ClickBoard(release.x, release.y);
          EXPECT_EQ(rig_->frontEnd.TimerOn(session::Timer::Timer1), release.selects)
              << column << "," << row << " @" << release.x << "," << release.y;
        }
      }
  }
}

TEST_F(SettingsTest, StartUpLoadsTheChoices) {
  struct Row {
    const char* name;
    const char* file;  // null: none
    session::Scale scale;
    // The choices whose mark the file moves from where it stands at first: the designed ones
    // off, the symbols on.
    std::vector<std::size_t> moved;
    const char* fileAfter;
    bool introAsked;  // music on: the intro piece is opened, and its error shown
  };
  const std::vector<Row> rows{
      {"no file", nullptr, session::Scale::Normal, {}, "<missing>", true},
      {"1.5x rewrites",
       "[Main]\nRes=1\nMusic=1\nHint=1\n",
       session::Scale::OneAndHalf,
       {settings::kScale, settings::kMusic, settings::kHint},
       "[Main]\nRes=1\nMusic=1\nHint=1\nSound=0\nSteps=0\n",
       false},
      {"Res 2 is 1x",
       "[Main]\nRes=2\nMusic=1\n",
       session::Scale::Normal,
       {settings::kMusic},
       "[Main]\nRes=2\nMusic=1\n",
       false},
      {"symbols on",
       "[Main]\nMusic=1\nSymbols=1\n",
       session::Scale::Normal,
       {settings::kMusic, settings::kSymbols},
       "[Main]\nMusic=1\nSymbols=1\n",
       false},
      {"symbols off, or not a number, leave the design's balls",
       "[Main]\nMusic=1\nSymbols=yes\n",
       session::Scale::Normal,
       {settings::kMusic},
       "[Main]\nMusic=1\nSymbols=yes\n",
       false},
      {"1.5x rewrites the symbols' key where it stands",
       "[Main]\nSymbols = 0x1\nRes=1\nMusic=1\n",
       session::Scale::OneAndHalf,
       {settings::kScale, settings::kMusic, settings::kSymbols},
       "[Main]\nSymbols = 1\nRes=1\nMusic=1\nSound=0\nHint=0\nSteps=0\n",
       false},
      {"Res -1 is 1x",
       "[Main]\nRes=-1\nMusic=1\nSteps=0x1\nSound=yes\n",
       session::Scale::Normal,
       {settings::kMusic, settings::kSteps},
       "[Main]\nRes=-1\nMusic=1\nSteps=0x1\nSound=yes\n",
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(Ini());
    // Only start-up matters here: the intro stays, so the game music is never asked for.
    Open(row.file, false);
    EXPECT_EQ(rig_->frontEnd.scale, row.scale);
    for (std::size_t choice = 0; choice < settings::kChoices.size(); ++choice) {
      const bool moved = std::find(row.moved.begin(), row.moved.end(), choice) != row.moved.end();
      EXPECT_EQ(rig_->frontEnd.ChoiceOn(choice), settings::OnWhenMoved(choice, moved))
          << settings::kChoices[choice].key;
    }
    EXPECT_EQ(rig_->frontEnd.symbols, rig_->frontEnd.ChoiceOn(settings::kSymbols));
    EXPECT_EQ(ReadAll(Ini()), row.fileAfter);
    EXPECT_EQ(rig_->journal.Has("open intro.mp3"), row.introAsked);
    EXPECT_EQ(rig_->frontEnd.errors,
              row.introAsked ? std::vector<std::string>{"Couldn't open 'intro.mp3'"} : std::vector<std::string>{});
  }
}

TEST_F(SettingsTest, ARefusedRewriteAtStartUpStillFinishesIt) {
  std::ofstream(Ini()) << "[Main]\nRes=1\nMusic=1\nHint=1\n";
  fs::permissions(Ini(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    test_support::OrdinaryUser user;
    ASSERT_TRUE(user.ok());
    Open(nullptr, false);
  }
  EXPECT_EQ(rig_->frontEnd.errors, std::vector<std::string>{"Unable to write to " + Ini().string()});
  // Loading finished its check marks and the scale before the refused rewrite ...
  EXPECT_FALSE(rig_->frontEnd.ChoiceOn(settings::kScale));
  EXPECT_FALSE(rig_->frontEnd.ChoiceOn(settings::kHint));
  EXPECT_EQ(rig_->frontEnd.scale, session::Scale::OneAndHalf);
  // ... and the steps after it ran: the dice were seeded, the board cleared; the first game is
  // the one of the seed (a ball of it is where the engine with the same dice has one).
  driver_->EndIntro();
  EXPECT_EQ(driver_->Balls(), 3);
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) {
      const int value = driver_->State().board[column][row];
      if (value < 0) continue;
      EXPECT_TRUE(rig_->journal.Has("sprite 2 " + std::to_string(value) + " @" + std::to_string(engine::CellX(column)) +
                                    "," + std::to_string(engine::CellY(row))));
    }
  EXPECT_EQ(ReadAll(Ini()), "[Main]\nRes=1\nMusic=1\nHint=1\n");
}

TEST_F(SettingsTest, ARefusedWriteLeavesTheCommandDone) {
  Open(kQuiet);
  fs::remove(Ini());
  fs::create_directory(Ini());  // a folder in the file's place refuses every write
  EXPECT_EQ(ErrorOf([&] { rig_->session.Choose(settings::kSound, false); }), "Unable to write to " + Ini().string());
  EXPECT_FALSE(rig_->frontEnd.ChoiceOn(settings::kSound));
  rig_->journal.Clear();
  ASSERT_TRUE(driver_->Move(false));
  EXPECT_FALSE(ShownDuringAMove(settings::kSound, rig_->journal));
  fs::remove(Ini());
  rig_->session.Choose(settings::kSound, true);
  EXPECT_NE(ReadAll(Ini()).find("Sound=0"), std::string::npos);
}

}  // namespace
}  // namespace test_support
