// The settings file against a fake menu: number reading, loading, saving and refused writes.
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "settings/settings_text.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

// The items whose check marks the file stores, by their menu names.
namespace SettingsItem {
constexpr std::size_t N15x1 = settings::kScale;
constexpr std::size_t N4 = settings::kMusic;
constexpr std::size_t N8 = settings::kSound;
constexpr std::size_t N11 = settings::kHint;
constexpr std::size_t N18 = settings::kSteps;
// "Включены" under "Значки": the symbols' pair stores its "on" item, which is not ticked at first.
constexpr std::size_t N20 = settings::kSymbols;
}  // namespace SettingsItem

// The radio pairs; at first the designed five have their "on" item ticked, the symbols "off".
class FakeMenu : public settings::SettingsMenu {
 public:
  explicit FakeMenu(std::string path) : path_(std::move(path)) {}

  bool IsOn(std::size_t choice) const override { return on_.at(choice); }
  void Tick(std::size_t choice, bool on) override { on_.at(choice) = on; }
  // Only the scale's "1.5x" has a command of its own that loading runs.
  void Choose(std::size_t choice, bool on) override {
    EXPECT_EQ(choice, SettingsItem::N15x1);
    EXPECT_FALSE(on);
    ++scaleCommands;
    Tick(choice, on);
    settings::SaveSettings(path_, *this);
  }
  // The items the file stores, by their designer names: whether one is ticked, and ticking it.
  bool IsTicked(std::size_t item) const { return IsOn(item) != settings::kChoices[item].onAtFirst; }
  void TickItem(std::size_t item) { Tick(item, !settings::kChoices[item].onAtFirst); }

  int scaleCommands = 0;

 private:
  std::string path_;
  std::map<std::size_t, bool> on_{{SettingsItem::N15x1, true}, {SettingsItem::N4, true},  {SettingsItem::N8, true},
                                  {SettingsItem::N11, true},   {SettingsItem::N18, true}, {SettingsItem::N20, false}};
};

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("settings_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "sharoryad.INI").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
  std::string path_;
};

TEST(ProfileInt, DecimalAndHexadecimalOrTheDefault) {
  struct Case {
    const char* text;
    int expected;
  };
  const std::vector<Case> cases{
      {"1", 1},
      {"5", 5},
      {"0", 0},
      {"-1", -1},
      {"+3", 3},
      {"007", 7},
      {" 7 ", 7},
      {"0x1", 1},
      {"0X1F", 31},
      {"0xff", 255},
      {"0xFFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      // Not numbers: the default (42 here) comes back.
      {"", 42},
      {"yes", 42},
      {"true", 42},
      {"1.5", 42},
      {"5abc", 42},
      {"0x", 42},
      {"0x1g", 42},
      {"-", 42},
      {"- 1", 42},
      {"2147483648", 42},
      {"99999999999", 42},
      {"0x100000000", 42},
  };
  for (const Case& c : cases) EXPECT_EQ(settings::ParseProfileInt(c.text, 42), c.expected) << '"' << c.text << '"';
}

TEST_F(SettingsFileTest, NoFileLeavesEveryDefaultAndCreatesNothing) {
  FakeMenu menu(path_);
  settings::LoadSettings(path_, menu);
  for (std::size_t item : {SettingsItem::N15x1, SettingsItem::N4, SettingsItem::N8, SettingsItem::N11,
                           SettingsItem::N18, SettingsItem::N20}) {
    EXPECT_FALSE(menu.IsTicked(item));
  }
  EXPECT_FALSE(menu.IsOn(settings::kSymbols));
  EXPECT_EQ(menu.scaleCommands, 0);
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(SettingsFileTest, SomethingThatIsNoFileReadsAsDefaults) {
  fs::create_directory(path_);
  for (const std::string& place : {path_, std::string("/dev/zero")}) {
    FakeMenu menu(place);
    settings::LoadSettings(place, menu);
    EXPECT_FALSE(menu.IsTicked(SettingsItem::N4)) << place;
    EXPECT_EQ(menu.scaleCommands, 0) << place;
  }
  FakeMenu menu(path_);
  EXPECT_THROW(settings::SaveSettings("/dev/zero", menu), settings::SettingsWriteError);
}

TEST_F(SettingsFileTest, LoadingTicksTheOffItemsOfTrueValues) {
  struct Case {
    const char* file;
    bool music, sound, hint, steps;
  };
  const std::vector<Case> cases{
      {"[Main]\nMusic=1\n", true, false, false, false},
      {"[main]\nsound=1\nHINT=1\n", false, true, true, false},               // names match in any case
      {"[Main]\nSound=yes\nHint=5\nSteps=0x1\n", false, false, true, true},  // "yes" is no number
      {"[Main]\nMusic=0\nSound=0\nHint=0\nSteps=0\n", false, false, false, false},
      {"[Other]\nMusic=1\nSound=1\n", false, false, false, false},  // only "Main" counts
      {"[Main]\nMusic=\nSteps=-1\n", false, false, false, true},
      // Single quotes are stripped as double ones are; mixed or nested quotes leave text.
      {"[Main]\nMusic='1'\nSound=\"1\"\nHint='1\"\nSteps=\"'1'\"\n", true, true, false, false},
  };
  for (const Case& c : cases) {
    Write(c.file);
    FakeMenu menu(path_);
    settings::LoadSettings(path_, menu);
    EXPECT_EQ(menu.IsTicked(SettingsItem::N4), c.music) << c.file;
    EXPECT_EQ(menu.IsTicked(SettingsItem::N8), c.sound) << c.file;
    EXPECT_EQ(menu.IsTicked(SettingsItem::N11), c.hint) << c.file;
    EXPECT_EQ(menu.IsTicked(SettingsItem::N18), c.steps) << c.file;
    EXPECT_EQ(menu.scaleCommands, 0) << c.file;
    EXPECT_EQ(Read(), c.file) << "loading alone must not write";
  }
}

// The symbols' key: read as the other booleans are, but its 1 means "Включены", and a file without
// it (every file written before the symbols) reads as symbols off.
TEST_F(SettingsFileTest, SymbolsAreOnForATrueValueAndOffWithoutTheKey) {
  struct Case {
    const char* file;
    bool symbols;
  };
  const std::vector<Case> cases{
      {"[Main]\nRes=0\nMusic=0\nSound=0\nHint=0\nSteps=0\n", false},  // written before the symbols
      {"[Main]\nSymbols=0\n", false},
      {"[Main]\nSymbols=1\n", true},
      {"[main]\nSYMBOLS=1\n", true},
      {"[Main]\nSymbols=yes\n", false},  // no number: the default, off
      {"[Main]\nSymbols=\n", false},
      {"[Main]\nSymbols=5\n", true},
      {"[Main]\nSymbols=0x1\n", true},
      {"[Main]\nSymbols=\"1\"\n", true},
      {"[Other]\nSymbols=1\n", false},
      {"[Main]\nSymbols=0\nsymbols=1\n", false},  // the first of two counts
  };
  for (const Case& c : cases) {
    Write(c.file);
    FakeMenu menu(path_);
    settings::LoadSettings(path_, menu);
    EXPECT_EQ(menu.IsOn(settings::kSymbols), c.symbols) << c.file;
    for (std::size_t item : {SettingsItem::N4, SettingsItem::N8, SettingsItem::N11, SettingsItem::N18})
      EXPECT_FALSE(menu.IsTicked(item)) << c.file;
    EXPECT_EQ(Read(), c.file) << "loading alone must not write";
  }
}

// A player who never switches the symbols on keeps the six lines the game always wrote; once
// switched on the key is written after the others, and from then on it stays, wherever it stands
// and with every line written by hand around it.
TEST_F(SettingsFileTest, TheSymbolsKeyIsWrittenOnceOnAndThenKeptInPlace) {
  struct Case {
    const char* what;
    const char* file;  // empty: none
    bool symbols;
    std::string saved;
  };
  const std::vector<Case> cases{
      {"never switched on", "", false, "[Main]\nRes=0\nMusic=1\nSound=0\nHint=0\nSteps=0\n"},
      {"switched on", "", true, "[Main]\nRes=0\nMusic=1\nSound=0\nHint=0\nSteps=0\nSymbols=1\n"},
      {"switched off again", "[Main]\nRes=0\nMusic=0\nSound=0\nHint=0\nSteps=0\nSymbols=1\n", false,
       "[Main]\nRes=0\nMusic=1\nSound=0\nHint=0\nSteps=0\nSymbols=0\n"},
      {"an empty value counts as standing in the file", "[Main]\nSymbols=\n", false,
       "[Main]\nSymbols=0\nRes=0\nMusic=1\nSound=0\nHint=0\nSteps=0\n"},
      {"beside hand edits", "; mine\n[main]\nName=Vasya\nsymbols = '1'\nHint=1\n\n[Other]\nSymbols=7\n", true,
       "; mine\n[main]\nName=Vasya\nsymbols = 1\nHint=0\nRes=0\nMusic=1\nSound=0\nSteps=0\n\n[Other]\nSymbols=7\n"},
      {"a file the game wrote before the symbols, with a note",
       "[Main]\nRes=0\nMusic=0\nSound=0\nHint=0\nSteps=0\n; x\n", false,
       "[Main]\nRes=0\nMusic=1\nSound=0\nHint=0\nSteps=0\n; x\n"},
  };
  for (const Case& c : cases) {
    fs::remove(path_);
    if (*c.file != '\0') Write(c.file);
    FakeMenu menu(path_);
    menu.TickItem(SettingsItem::N4);
    menu.Tick(settings::kSymbols, c.symbols);
    settings::SaveSettings(path_, menu);
    EXPECT_EQ(Read(), c.saved) << c.what;
    FakeMenu reread(path_);
    settings::LoadSettings(path_, reread);
    EXPECT_EQ(reread.IsOn(settings::kSymbols), c.symbols) << c.what;
    EXPECT_TRUE(reread.IsTicked(SettingsItem::N4)) << c.what;
  }
}

TEST_F(SettingsFileTest, OnlyResOfExactlyOneRunsTheScaleCommand) {
  const std::vector<std::pair<const char*, int>> cases{
      {"1", 1}, {"0x1", 1}, {"2", 0}, {"-1", 0}, {"0", 0}, {"one", 0},
  };
  for (const auto& [value, commands] : cases) {
    Write(std::string("[Main]\nRes=") + value + "\n");
    FakeMenu menu(path_);
    settings::LoadSettings(path_, menu);
    EXPECT_EQ(menu.scaleCommands, commands) << value;
    EXPECT_EQ(menu.IsTicked(SettingsItem::N15x1), commands == 1) << value;
  }
}

TEST_F(SettingsFileTest, ResReadLastRewritesTheLoadedValuesAndAddsMissingKeys) {
  Write("[Main]\nRes=1\nSound=1\n");
  FakeMenu menu(path_);
  settings::LoadSettings(path_, menu);
  ASSERT_EQ(menu.scaleCommands, 1);
  EXPECT_EQ(Read(), "[Main]\nRes=1\nSound=1\nMusic=0\nHint=0\nSteps=0\n");
}

TEST_F(SettingsFileTest, FirstSaveWritesSixLinesInOrderWithoutSpaces) {
  FakeMenu menu(path_);
  menu.TickItem(SettingsItem::N8);
  settings::SaveSettings(path_, menu);
  EXPECT_EQ(Read(), "[Main]\nRes=0\nMusic=0\nSound=1\nHint=0\nSteps=0\n");

  menu.TickItem(SettingsItem::N15x1);
  menu.TickItem(SettingsItem::N4);
  menu.TickItem(SettingsItem::N11);
  menu.TickItem(SettingsItem::N18);
  settings::SaveSettings(path_, menu);
  EXPECT_EQ(Read(), "[Main]\nRes=1\nMusic=1\nSound=1\nHint=1\nSteps=1\n");
}

TEST_F(SettingsFileTest, SavingReplacesValuesInPlaceAndKeepsEverythingElse) {
  Write("; kept by hand\n[Other]\nx=7\n\n[main]\nsteps=1\nName=Vasya\nres=1\n");
  FakeMenu menu(path_);
  menu.TickItem(SettingsItem::N4);
  settings::SaveSettings(path_, menu);
  // Blank lines between sections are the writer's own; every line with content stays in order.
  const auto contentLines = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  };
  const std::string saved = Read();
  EXPECT_EQ(contentLines(saved), (std::vector<std::string>{"; kept by hand", "[Other]", "x=7", "[main]", "steps=0",
                                                           "Name=Vasya", "res=0", "Music=1", "Sound=0", "Hint=0"}));
  settings::SaveSettings(path_, menu);
  EXPECT_EQ(Read(), saved) << "saving again must not change the file";

  FakeMenu reread(path_);
  settings::LoadSettings(path_, reread);
  EXPECT_TRUE(reread.IsTicked(SettingsItem::N4));
  EXPECT_FALSE(reread.IsTicked(SettingsItem::N18));
}

TEST_F(SettingsFileTest, RefusedWriteReportsThePathAndKeepsTheFile) {
  // The file's place is taken by a folder, which refuses the write even for the superuser.
  fs::create_directory(path_);
  FakeMenu menu(path_);
  try {
    settings::SaveSettings(path_, menu);
    FAIL() << "a refused write must raise";
  } catch (const settings::SettingsWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + path_);
  }
  EXPECT_TRUE(fs::is_directory(path_));

  const std::string missingFolder = (dir_ / "gone" / "sharoryad.INI").string();
  FakeMenu elsewhere(missingFolder);
  EXPECT_THROW(settings::SaveSettings(missingFolder, elsewhere), settings::SettingsWriteError);
  EXPECT_FALSE(fs::exists(missingFolder));
}

TEST_F(SettingsFileTest, ReadOnlyFileRefusesTheSaveAndStaysAsItWas) {
  fs::permissions(dir_, fs::perms::all);
  test_support::OrdinaryUser user;
  ASSERT_TRUE(user.ok());
  const std::string readOnly = (dir_ / "readonly.INI").string();
  std::ofstream(readOnly) << "[Main]\nRes=1\nHint=1\n";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  // Loading sets the check marks, then the rewrite that "Res" causes is refused.
  FakeMenu menu(readOnly);
  try {
    settings::LoadSettings(readOnly, menu);
    FAIL() << "the rewrite of a read-only file must raise";
  } catch (const settings::SettingsWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + readOnly);
  }
  EXPECT_TRUE(menu.IsTicked(SettingsItem::N11));
  EXPECT_TRUE(menu.IsTicked(SettingsItem::N15x1));
  std::ifstream in(readOnly);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[Main]\nRes=1\nHint=1\n");
}

// A game folder the player may not write to can hold a settings file they may write: it is saved
// in place, through a link too, while a file they may not write, or none at all, is still refused.
TEST_F(SettingsFileTest, AWritableFileInAFolderThePlayerMayNotWriteIsSavedInPlace) {
  fs::permissions(dir_, fs::perms::all);
  const fs::path shared = dir_ / "shared game";
  fs::create_directory(shared);
  const auto fileIn = [&shared](const char* name, const std::string& text, fs::perms perms) {
    const std::string file = (shared / name).string();
    std::ofstream(file, std::ios::binary) << text;
    fs::permissions(file, perms);
    return file;
  };
  const fs::perms everyone = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const std::string growing = fileIn("growing.INI", "; shared\n[Main]\nSound=1\n", everyone);
  const std::string shrinking =
      fileIn("shrinking.INI", "[Main]\nRes = '1'\nMusic = \"1\"\nSound=0\nHint=0\nSteps=0\n;end\n", everyone);
  const std::string linked = fileIn("linked.INI", "[Main]\nHint=1\n", everyone);
  const std::string locked = fileIn("locked.INI", "[Main]\nHint=1\n", readOnly);
  const std::string link = (dir_ / "link.INI").string();
  fs::create_symlink(linked, link);
  // Made by another user: this player may write into the files but not into the folder.
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const std::set<std::string> names{"growing.INI", "shrinking.INI", "linked.INI", "locked.INI"};

  test_support::OrdinaryUser user;
  ASSERT_TRUE(user.ok());
  const auto readFile = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    std::string path;
    std::string saved;
  };
  const std::vector<Case> cases{
      {growing, "; shared\n[Main]\nSound=0\nRes=0\nMusic=1\nHint=0\nSteps=0\n"},
      {shrinking, "[Main]\nRes = 0\nMusic = 1\nSound=0\nHint=0\nSteps=0\n;end\n"},
      {link, "[Main]\nHint=0\nRes=0\nMusic=1\nSound=0\nSteps=0\n"},
  };
  for (const Case& c : cases) {
    FakeMenu menu(c.path);
    menu.TickItem(SettingsItem::N4);
    ASSERT_NO_THROW(settings::SaveSettings(c.path, menu)) << c.path;
    EXPECT_EQ(readFile(c.path), c.saved) << c.path;
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(growing).permissions(), everyone);

  for (const std::string& refused : {locked, (shared / "missing.INI").string()}) {
    FakeMenu menu(refused);
    try {
      settings::SaveSettings(refused, menu);
      ADD_FAILURE() << refused << ": the save must be refused";
    } catch (const settings::SettingsWriteError& error) {
      EXPECT_EQ(std::string(error.what()), "Unable to write to " + refused);
    }
  }
  EXPECT_EQ(readFile(locked), "[Main]\nHint=1\n");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(shared)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, names) << "nothing is made in the folder, and nothing is left there";
}

// A file the player edited by hand, loaded and saved again: the values read are the ones written
// back, in place, and every other line stays byte for byte.
TEST_F(SettingsFileTest, LoadingAndSavingAHandEditedFileKeepsEveryOtherLine) {
  struct Case {
    const char* what;
    std::string file;
    std::string saved;
  };
  const std::vector<Case> cases{
      {"lines without '=' and a comment after the last entry", "; kept\n[Main]\nMusic=1\nnot a key\n\n; last word\n",
       "; kept\n[Main]\nMusic=1\nRes=0\nSound=0\nHint=0\nSteps=0\nnot a key\n\n; last word\n"},
      {"the first of duplicate keys is read and written", "[Main]\nRes=0\nMusic=1\nSound=0\nHint=0\nSteps=0\nmusic=0\n",
       "[Main]\nRes=0\nMusic=1\nSound=0\nHint=0\nSteps=0\nmusic=0\n"},
      {"a quoted value is read without its quotes", "[Main]\nRes=0\nMusic=\"1\"\nSound=0\nHint=0\nSteps=0\n",
       "[Main]\nRes=0\nMusic=1\nSound=0\nHint=0\nSteps=0\n"},
      {"a value in single quotes is read without them", "[Main]\nRes='0'\nMusic='1'\nSound=' 1 '\nHint=0\nSteps='0'\n",
       "[Main]\nRes=0\nMusic=1\nSound=1\nHint=0\nSteps=0\n"},
      {"Windows line breaks and spacing", "[Main]\r\nRes = 0\r\nHint=\t1\r\n\r\n[Other]\r\n",
       "[Main]\r\nRes = 0\r\nHint=\t1\r\nMusic=0\r\nSound=0\r\nSteps=0\r\n\r\n[Other]\r\n"},
      {"no line break at the end", "[Other]\nx=1\n[Main]\nSteps=1",
       "[Other]\nx=1\n[Main]\nSteps=1\nRes=0\nMusic=0\nSound=0\nHint=0"},
      {"the section twice", "[Main]\nRes=0\n[Other]\ny=2\n[main]\nSound=1\n",
       "[Main]\nRes=0\nMusic=0\nHint=0\nSteps=0\n[Other]\ny=2\n[main]\nSound=1\n"},
      {"a byte order mark and no section yet", "\xEF\xBB\xBF; mine\n",
       "\xEF\xBB\xBF; mine\n[Main]\nRes=0\nMusic=0\nSound=0\nHint=0\nSteps=0\n"},
  };
  for (const Case& c : cases) {
    Write(c.file);
    FakeMenu menu(path_);
    settings::LoadSettings(path_, menu);
    settings::SaveSettings(path_, menu);
    EXPECT_EQ(Read(), c.saved) << c.what;
    FakeMenu reread(path_);
    settings::LoadSettings(path_, reread);
    for (std::size_t item : {SettingsItem::N4, SettingsItem::N8, SettingsItem::N11, SettingsItem::N18}) {
      EXPECT_EQ(reread.IsTicked(item), menu.IsTicked(item)) << c.what;
    }
  }
}

// A save replaces the file whole: a reader that opened it before still has the old file, the
// link the player made stays a link, the permission bits stay, and nothing is left beside it.
TEST_F(SettingsFileTest, ASaveReplacesTheFileWholeThroughItsLink) {
  const fs::path kept = dir_ / "kept folder" / "\xD0\xBD\xD0\xB0\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB9\xFF.INI";
  fs::create_directories(kept.parent_path());
  std::ofstream(kept, std::ios::binary) << "; mine\n[Main]\nSound=1\n" << std::string(4000, ';') << "\n";
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(kept, path_);
  std::ifstream early(kept, std::ios::binary);

  FakeMenu menu(path_);
  menu.TickItem(SettingsItem::N4);
  settings::SaveSettings(path_, menu);

  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(Read(), "; mine\n[Main]\nSound=0\nRes=0\nMusic=1\nHint=0\nSteps=0\n" + std::string(4000, ';') + "\n");
  EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string before(std::istreambuf_iterator<char>(early), {});
  EXPECT_EQ(before, "; mine\n[Main]\nSound=1\n" + std::string(4000, ';') + "\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kept.parent_path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{kept.filename().string()});
}

// Something far larger than a settings file in its place is neither read nor rewritten, and a
// save that would grow the file past the limit is refused too: the next start could not read it.
TEST_F(SettingsFileTest, AFileLargerThanTheLimitIsNeitherReadNorRewritten) {
  const std::string keys = "[Main]\nRes=1\nMusic=1\n";
  const auto padded = [&keys](std::size_t size) {
    std::string text = keys;
    while (text.size() < size) text += std::string(std::min<std::size_t>(99, size - text.size() - 1), ';') + "\n";
    return text;
  };
  struct Case {
    const char* what;
    std::string file;
    bool read;
    bool written;
  };
  const std::vector<Case> cases{
      {"one byte over the limit", padded(settings::kMaxSettingsFileBytes + 1), false, false},
      {"many times the limit", padded(3 * settings::kMaxSettingsFileBytes), false, false},
      {"at the limit, growing past it", padded(settings::kMaxSettingsFileBytes), true, false},
      {"at the limit, keeping its size", "[Main]\nRes=1\nMusic=1\nSound=0\nHint=0\nSteps=0\n", true, true},
  };
  for (Case c : cases) {
    if (c.written) c.file += padded(settings::kMaxSettingsFileBytes - c.file.size()).substr(keys.size());
    ASSERT_EQ(c.file.size() <= settings::kMaxSettingsFileBytes, c.read) << c.what;
    Write(c.file);
    FakeMenu menu(path_);
    if (c.written) {
      settings::LoadSettings(path_, menu);  // "Res" is 1: the scale command saves
      EXPECT_EQ(Read(), c.file) << c.what << ": the values read are the values written back";
    } else {
      try {
        settings::LoadSettings(path_, menu);
        EXPECT_FALSE(c.read) << c.what << ": the rewrite must be refused";
      } catch (const settings::SettingsWriteError& error) {
        EXPECT_TRUE(c.read) << c.what << ": a file not read is not rewritten at start-up";
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path_) << c.what;
      }
      EXPECT_THROW(settings::SaveSettings(path_, menu), settings::SettingsWriteError) << c.what;
      EXPECT_EQ(Read(), c.file) << c.what << ": the file stays untouched";
    }
    EXPECT_EQ(menu.IsTicked(SettingsItem::N4), c.read) << c.what;
    EXPECT_EQ(menu.scaleCommands, c.read ? 1 : 0) << c.what;
  }
}

TEST_F(SettingsFileTest, APipeInTheFilesPlaceIsNeitherWaitedOnNorReplaced) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0666), 0);
  FakeMenu menu(path_);
  settings::LoadSettings(path_, menu);
  EXPECT_FALSE(menu.IsTicked(SettingsItem::N4));
  EXPECT_THROW(settings::SaveSettings(path_, menu), settings::SettingsWriteError);
  EXPECT_EQ(fs::status(path_).type(), fs::file_type::fifo);
}

// Quotes as the profile functions strip them: a matched pair of either kind, once, from the value
// without its surrounding blanks.
TEST(SettingsText, MatchedSingleOrDoubleQuotesAreStrippedOnce) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"'1'", "1"},         {"\"1\"", "1"},   {"  '1'  ", "1"}, {"' 1 '", " 1 "}, {"''", ""},   {"\"'1'\"", "'1'"},
      {"'\"1\"'", "\"1\""}, {"'1\"", "'1\""}, {"'", "'"},       {"'1", "'1"},     {"1'", "1'"},
  };
  for (const auto& [value, read] : cases) {
    const std::string text = "[Main]\nMusic=" + value + "\nSound=" + value + "\n";
    EXPECT_EQ(settings::ReadProfileValue(text, "Main", "Music"), read) << value;
    // The writer's check sees the quotes as the reader does: changing one key keeps the other.
    const std::optional<std::string> written = settings::WithProfileValue(text, "Main", "Music", "0");
    ASSERT_TRUE(written.has_value()) << value;
    std::string music = value;  // the blanks around a value stay where they were
    const std::size_t begin = value.find_first_not_of(' ');
    music.replace(begin, value.find_last_not_of(' ') + 1 - begin, "0");
    EXPECT_EQ(*written, "[Main]\nMusic=" + music + "\nSound=" + value + "\n") << value;
    EXPECT_EQ(settings::ReadProfileValue(*written, "Main", "Sound"), read) << value;
  }
}

// A save writes the five keys in one pass; it must leave exactly the bytes that writing them one
// at a time, in their order, would leave, however odd the file.
TEST(SettingsText, OnePassLeavesTheBytesOfFiveSingleKeyEdits) {
  const std::vector<std::pair<const char*, std::string>> files{
      {"empty", ""},
      {"the file the game writes", "[Main]\nRes=0\nMusic=0\nSound=1\nHint=0\nSteps=0\n"},
      {"keys missing", "[Main]\nSound=1\n"},
      {"section missing", "; mine\n[Other]\nx=1\n"},
      {"section missing, no break at the end", "[Other]\nx=1"},
      {"a header alone without a break", "[Main]"},
      {"a header without entries before another section", "[Main]\n; note\n[Other]\nRes=1\n"},
      {"duplicates, first counts", "[Main]\nRes=1\nres=0\nHint=1\nHINT=0\n"},
      {"keys and section in other case", "[MAIN]\nres=1\nmUsIc=1\n"},
      {"comments and lines without '='", "; a\n[Main]\n# b\nMusic=1\nnot a key\n\n; last\n"},
      {"Windows line breaks", "[Main]\r\nRes = 1\r\nHint=\t1\r\n\r\n[Other]\r\n"},
      {"the section twice", "[Main]\nRes=0\n[Other]\ny=2\n[main]\nSound=1\nSteps=1"},
      {"quoted values", "[Main]\nMusic='1'\nSound=\"1\"\nHint=' 0 '\n"},
      {"a byte order mark", "\xEF\xBB\xBF[Main]\nSteps=1\n"},
      {"an unclosed section", "[Main]\nHint=1\n[Other\nRes=0\n"},
      {"a bracket named on the next line", "[\n\n Main]\nRes=0\n"},
      {"a bracket at the end", "x=1\n[\n"},
      {"a zero byte", std::string("[Other]\n\0[Main]\nRes=0\n", 22)},
      {"a lone carriage return", "[Main]\rRes=0\rHint=1"},
  };
  const std::vector<std::vector<const char*>> valueSets{{"1", "0", "1", "0", "1"}, {"0", "1", "0", "1", "0"}};
  constexpr const char* kKeys[] = {"Res", "Music", "Sound", "Hint", "Steps"};
  for (const auto& [what, text] : files) {
    for (const auto& values : valueSets) {
      std::optional<std::string> oneByOne = text;
      std::vector<settings::ProfileEntry> entries;
      for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(oneByOne.has_value()) << what << ": key " << kKeys[i];
        oneByOne = settings::WithProfileValue(*oneByOne, "Main", kKeys[i], values[i]);
        entries.push_back({kKeys[i], values[i]});
      }
      ASSERT_TRUE(oneByOne.has_value()) << what;
      EXPECT_EQ(settings::WithProfileValues(text, "Main", entries), oneByOne) << what;
    }
  }
}

// Odd files where the line writer must see the sections as the reader does, or the value it
// writes would land where the reader never looks.
TEST(SettingsText, OddLinesAreSeenAsTheReaderSeesThem) {
  struct Case {
    const char* what;
    std::string text;
    std::string written;  // after writing Res=1
  };
  const std::vector<Case> cases{
      {"of a key given twice only the first changes", "[Main]\nRes=0\nres=0\n", "[Main]\nRes=1\nres=0\n"},
      {"an unclosed section hides the entries after it", "[Main]\nHint=1\n[Other\nRes=0\n",
       "[Main]\nHint=1\nRes=1\n[Other\nRes=0\n"},
      {"a bare bracket names its section on the next line", "[\nMain]\nRes=0\n", "[\nMain]\nRes=1\n"},
      {"a bare bracket at the end would take a section added after it", "x=1\n[\n", "x=1\n[Main]\nRes=1\n[\n"},
      {"nothing after a zero byte is read", std::string("[Other]\n\0[Main]\nRes=0\n", 22),
       std::string("[Other]\n[Main]\nRes=1\n\0[Main]\nRes=0\n", 35)},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> written = settings::WithProfileValue(c.text, "Main", "Res", "1");
    ASSERT_TRUE(written.has_value()) << c.what;
    EXPECT_EQ(*written, c.written) << c.what;
    EXPECT_EQ(settings::ReadProfileValue(*written, "Main", "Res"), std::optional<std::string>("1")) << c.what;
  }
}

}  // namespace
