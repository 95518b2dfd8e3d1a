// The records around a game: the king's score and name read at a new game, the rival bars measured
// against record 0, and the entry of a new record at a full board, with the failures on the way.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "records/records_file.h"
#include "records/records_table.h"
#include "tests/session/game_driver.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/session_doubles.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 7;
// "Иван" and "Пётр" as the records file stores names, in code page 1251.
const std::string kIvan = "\xC8\xE2\xE0\xED";
const std::string kPyotr = "\xCF\xB8\xF2\xF0";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordsTest : public ::testing::Test {
 protected:
  RecordsTest() : previous_(fs::current_path()) {
    fs::current_path(folder_.Path());
    std::ofstream(folder_.Path() / "sharoryad.INI") << "[Main]\nMusic=1\n";
  }
  ~RecordsTest() override { fs::current_path(previous_); }

  // A session started, with the intro clicked away: the first game is on the board.
  void Play() {
    session::StartOptions options;
    options.settingsPath = (folder_.Path() / "sharoryad.INI").string();
    options.seed = kSeed;
    rig_.emplace(options);
    rig_->session.Start();
    driver_.emplace(*rig_, kSeed);
    driver_->EndIntro();
  }

  // Ivan is king with `ivanScore` points; everyone below him has none.
  void SaveTableWithIvan(int ivanScore) {
    records::TRecordsTable table{};
    records::MakeDefaultRecords(table);
    for (records::TScoreRecord& record : table) record.score = 0;
    records::InsertRecord(table, 0, kIvan, ivanScore);
    records::SaveRecords(table, ScoreFile());
  }

  fs::path ScoreFile() const { return folder_.Path() / "score.dat"; }

  // Everyone may enter and read the folder, only its owner (root) may write in it.
  void MakeReadOnlyForPlayers() const {
    fs::permissions(folder_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
  }

  test_support::ScratchFolder folder_;
  fs::path previous_;
  std::optional<SessionRig> rig_;
  std::optional<GameDriver> driver_;
};

TEST_F(RecordsTest, AFullBoardWithAPlaceAsksTheNameSavesAndShowsTheTable) {
  for (const bool saveFails : {false, true}) {
    SCOPED_TRACE(saveFails ? "save refused" : "saved");
    SaveTableWithIvan(5);
    const std::string oldFile = ReadAll(ScoreFile());
    ASSERT_EQ(oldFile.size(), 1040u);
    Play();
    rig_->frontEnd.name = kPyotr;
    std::optional<test_support::OrdinaryUser> player;
    if (saveFails) {
      MakeReadOnlyForPlayers();
      player.emplace();
      ASSERT_TRUE(player->ok());
    }
    rig_->journal.Clear();
    ASSERT_TRUE(driver_->PlayToFullBoard(6));
    player.reset();
    fs::permissions(folder_.Path(), fs::perms::all);
    const int score = driver_->State().Score;

    EXPECT_EQ(driver_->Balls(), 81);
    EXPECT_EQ(rig_->journal.Count("ask name"), 1);
    records::TRecordsTable onDisk{};
    ASSERT_TRUE(records::LoadRecords(onDisk, ScoreFile()));
    if (saveFails) {
      // One box naming the file and the system's reason; the old file is whole; no table shown.
      ASSERT_EQ(rig_->frontEnd.errors.size(), 1u);
      EXPECT_NE(rig_->frontEnd.errors[0].find("score.dat"), std::string::npos) << rig_->frontEnd.errors[0];
      EXPECT_NE(rig_->frontEnd.errors[0].find(std::strerror(EACCES)), std::string::npos) << rig_->frontEnd.errors[0];
      EXPECT_EQ(ReadAll(ScoreFile()), oldFile);
      EXPECT_FALSE(rig_->journal.Has("show records"));
    } else {
      EXPECT_TRUE(rig_->frontEnd.errors.empty());
      EXPECT_GT(rig_->journal.IndexOf("show records"), rig_->journal.IndexOf("ask name"));
      EXPECT_EQ(rig_->frontEnd.recordsRow, 0) << "the view opens on the new record";
      EXPECT_EQ(records::NameBytes(onDisk[0]), kPyotr);
      EXPECT_EQ(onDisk[0].score, score);
      EXPECT_EQ(records::NameBytes(onDisk[1]), kIvan);
      EXPECT_EQ(onDisk[1].score, 5);
      EXPECT_EQ(onDisk[2].score, 0);
    }

    // The turn completed: the board takes clicks again.
    EXPECT_TRUE(rig_->frontEnd.boardInput);
    driver_->Click(6, 2);
    EXPECT_EQ(driver_->State().SelX, 6);
    EXPECT_EQ(driver_->State().SelY, 2);
    EXPECT_TRUE(rig_->frontEnd.TimerOn(session::Timer::Timer1));
    EXPECT_EQ(rig_->frontEnd.errors.size(), saveFails ? 1u : 0u);
  }
}

// Building the name dialog can fail like any other step of the entry: one box, the file as it
// was, and the turn still completes.
TEST_F(RecordsTest, ANameDialogThatCannotBeBuiltLeavesTheBoardPlayable) {
  SaveTableWithIvan(5);
  const std::string oldFile = ReadAll(ScoreFile());
  Play();
  rig_->frontEnd.nameDialogFails = "no name dialog";
  ASSERT_TRUE(driver_->PlayToFullBoard(6));
  EXPECT_EQ(driver_->Balls(), 81);
  EXPECT_EQ(rig_->frontEnd.errors, std::vector<std::string>{"no name dialog"});
  EXPECT_FALSE(rig_->journal.Has("show records"));
  EXPECT_EQ(ReadAll(ScoreFile()), oldFile);
  EXPECT_TRUE(rig_->frontEnd.boardInput);
  driver_->Click(6, 2);
  EXPECT_EQ(driver_->State().SelX, 6);
}

// The turn that fills the board and the end of the game are told once, before the name dialog opens
// when the score has a place, and as the turn ends when it has none.
TEST_F(RecordsTest, TheEndOfTheGameIsToldBeforeTheNameDialog) {
  for (const bool record : {true, false}) {
    SCOPED_TRACE(record ? "a record" : "no record");
    SaveTableWithIvan(5);
    if (!record) {
      // Ten scores no game reaches.
      records::TRecordsTable table{};
      records::MakeDefaultRecords(table);
      for (records::TScoreRecord& entry : table) entry.score = 100000;
      records::SaveRecords(table, ScoreFile());
    }
    Play();
    std::vector<std::string> toldWhenAsked;
    rig_->frontEnd.whileAskingName = [&] { toldWhenAsked = rig_->frontEnd.told; };
    ASSERT_TRUE(driver_->PlayToFullBoard(6));
    const std::string ending = "Игра окончена. Счёт: " + std::to_string(driver_->State().Score) +
                               (record ? ". Новый рекорд." : ". Рекорда нет.");
    const std::vector<std::string>& told = record ? toldWhenAsked : rig_->frontEnd.told;
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().rfind("Новые шары: ", 0), 0u) << told.back();
    ASSERT_GE(told.back().size(), ending.size());
    EXPECT_EQ(told.back().substr(told.back().size() - ending.size()), ending);
    EXPECT_EQ(rig_->frontEnd.told.back(), told.back()) << "told once";
  }
}

// The top-left box and the king's name come from record 0 of the file, as stored, not from the
// default king.
TEST_F(RecordsTest, TheRecordHolderIsRecordZeroOfTheFile) {
  SaveTableWithIvan(500);
  Play();
  ASSERT_TRUE(rig_->frontEnd.recordHolder.has_value());
  EXPECT_EQ(*rig_->frontEnd.recordHolder, std::make_pair(500, kIvan));
  EXPECT_TRUE(rig_->journal.Has("bars 500 0"));
}

TEST_F(RecordsTest, RivalBarsMeasureAgainstRecordZeroOfTheTableNow) {
  SaveTableWithIvan(500);
  Play();
  // Without a records file the new game plays on the default table and leaves the top-left box.
  ASSERT_TRUE(fs::remove(ScoreFile()));
  rig_->journal.Clear();
  driver_->NewGame();
  EXPECT_TRUE(rig_->journal.StartingWith("record holder").empty());
  EXPECT_EQ(*rig_->frontEnd.recordHolder, std::make_pair(500, kIvan));
  EXPECT_EQ(rig_->journal.StartingWith("bars"), std::vector<std::string>{"bars 100 0"});

  // A line: measured against the default king's 100, not Ivan's 500.
  rig_->journal.Clear();
  ASSERT_TRUE(driver_->PlayUntilScore(1));
  const std::string bars = "bars 100 " + std::to_string(driver_->State().Score);
  EXPECT_TRUE(rig_->journal.Has(bars)) << bars;
  EXPECT_TRUE(rig_->journal.StartingWith("bars 500").empty());
}

// With no "score.dat" and a folder the player cannot write, a new game shows one error box and
// still finishes: the bars are drawn again, now from the default table the game plays on.
TEST_F(RecordsTest, ANewGameFinishesWhenTheRecordsFileCannotBeWritten) {
  SaveTableWithIvan(500);
  Play();
  ASSERT_TRUE(driver_->PlayUntilScore(1));
  ASSERT_TRUE(fs::remove(ScoreFile()));
  fs::remove(folder_.Path() / "score.dat.sharoryad-lock");
  MakeReadOnlyForPlayers();
  rig_->journal.Clear();
  {
    test_support::OrdinaryUser player;
    ASSERT_TRUE(player.ok());
    driver_->NewGame();
  }
  fs::permissions(folder_.Path(), fs::perms::all);
  ASSERT_EQ(rig_->frontEnd.errors.size(), 1u);
  EXPECT_NE(rig_->frontEnd.errors[0].find("score.dat"), std::string::npos) << rig_->frontEnd.errors[0];
  EXPECT_FALSE(fs::exists(ScoreFile()));
  EXPECT_EQ(rig_->frontEnd.score, 0);
  const int error = rig_->journal.IndexOf("error " + rig_->frontEnd.errors[0]);
  EXPECT_GT(rig_->journal.IndexOf("bars 100 0"), error);
  EXPECT_TRUE(rig_->frontEnd.boardInput);
}

}  // namespace
}  // namespace test_support
