// The records step of a new game and the entry of a record at the end of a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/record_entry.h"
#include "temp_folder.h"

namespace records {
namespace {

using records_test::ReadBytes;
using records_test::TempFolder;

// Stands in for the two dialogs: answers with a scripted name and logs what was shown; the view
// reads the file as the real one does, so the log shows what it would have shown.
class ScriptedUi : public RecordUi {
 public:
  ScriptedUi(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

  std::string AskName() override {
    log.push_back("name");
    return name_;
  }
  void ShowRecordsView() override {
    log.push_back("view");
    seen = TRecordsTable{};
    LoadRecords(seen, file_);
  }

  std::vector<std::string> log;
  TRecordsTable seen{};

 private:
  std::string name_;
  std::filesystem::path file_;
};

TRecordsTable Defaults() {
  TRecordsTable table{};
  MakeDefaultRecords(table);
  return table;
}

TRecordsTable Ladder() {
  TRecordsTable table{};
  const char* names[] = {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jon"};
  const int scores[] = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
  for (std::size_t i = 0; i < table.size(); ++i) {
    SetName(table[i], names[i]);
    table[i].score = scores[i];
  }
  return table;
}

std::vector<std::string> Names(const TRecordsTable& table) {
  std::vector<std::string> names;
  for (const TScoreRecord& record : table) names.emplace_back(NameBytes(record));
  return names;
}

// Names and scores as a reader sees them; the bytes after a name's zero byte mean nothing.
std::vector<std::pair<std::string, int>> Visible(const TRecordsTable& table) {
  std::vector<std::pair<std::string, int>> rows;
  for (const TScoreRecord& record : table) rows.emplace_back(NameBytes(record), record.score);
  return rows;
}

TEST(PrepareRecords, AFirstRunWritesTheDefaultFileAndALaterOneReadsIt) {
  TempFolder folder;
  const auto file = folder / "score.dat";
  TRecordsTable table{};
  EXPECT_FALSE(PrepareRecords(table, file));
  EXPECT_EQ(table, Defaults());
  const RecordsFileBytes expected = ToFileBytes(Defaults());
  EXPECT_EQ(ReadBytes(file), std::vector<unsigned char>(expected.begin(), expected.end()));

  SaveRecords(Ladder(), file);
  EXPECT_TRUE(PrepareRecords(table, file));
  EXPECT_EQ(table, Ladder());
}

TEST(PrepareRecords, AnExistingFileThatCannotBeReadIsLeftAloneAndTheDefaultsAreUsed) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "score.dat" / "inside");
  TRecordsTable table = Ladder();
  EXPECT_FALSE(PrepareRecords(table, folder / "score.dat"));
  EXPECT_EQ(Visible(table), Visible(Defaults()));
  EXPECT_TRUE(std::filesystem::exists(folder / "score.dat" / "inside"));
}

TEST(EnterRecord, PlacesTheScoreAsksTheNameSavesThenShowsTheView) {
  struct Case {
    const char* what;
    TRecordsTable file;
    int score;
    std::vector<std::string> log;
    std::vector<std::string> names;  // of the file afterwards
    std::vector<int> scores;
  };
  const Case cases[] = {
      {"10 against the defaults goes to place 1", Defaults(), 10, {"name", "view"},
       {"\xCA\xEE\xF0\xEE\xEB\xFC", "Zed", "-", "-", "-", "-", "-", "-", "-", "-"},
       {100, 10, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"above the king takes place 0 and the old record 9 drops", Ladder(), 901, {"name", "view"},
       {"Zed", "Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy"},
       {901, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
      {"equal to record 4 goes after it", Ladder(), 500, {"name", "view"},
       {"Ann", "Bob", "Cid", "Dan", "Eve", "Zed", "Fay", "Gus", "Hal", "Ivy"},
       {900, 800, 700, 600, 500, 500, 400, 300, 200, 100}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const auto file = folder / "score.dat";
    SaveRecords(c.file, file);
    ScriptedUi ui("Zed", file);
    TRecordsTable game = Ladder();  // whatever the game held is replaced by the file
    EnterRecord(game, c.score, ui, file);

    EXPECT_EQ(ui.log, c.log) << c.what;
    TRecordsTable written{};
    ASSERT_TRUE(LoadRecords(written, file));
    EXPECT_EQ(Names(written), c.names) << c.what;
    std::vector<int> scores;
    for (const TScoreRecord& record : written) scores.push_back(record.score);
    EXPECT_EQ(scores, c.scores) << c.what;
    EXPECT_EQ(game, written) << c.what << ": the game's table is the one written";
    EXPECT_EQ(ui.seen, written) << c.what << ": the view read the file just written";
  }
}

TEST(EnterRecord, AScoreWithoutAPlaceShowsNothingAndLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    TRecordsTable file;
    int score;
  };
  const Case cases[] = {
      {"0 against the defaults", Defaults(), 0},
      {"equal to record 9", Ladder(), 50},
      {"below record 9", Ladder(), 49},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const auto file = folder / "score.dat";
    SaveRecords(c.file, file);
    const auto before = ReadBytes(file);
    const auto stamp = std::filesystem::last_write_time(file);
    ScriptedUi ui("Zed", file);
    TRecordsTable game{};
    EnterRecord(game, c.score, ui, file);
    EXPECT_TRUE(ui.log.empty()) << c.what;
    EXPECT_EQ(ReadBytes(file), before) << c.what;
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp) << c.what;
  }
}

TEST(EnterRecord, AMissingFileReadsAsTheDefaultTable) {
  TempFolder folder;
  const auto file = folder / "score.dat";
  ScriptedUi ui("", file);  // the dialog closed by its close box before any name was confirmed
  TRecordsTable game = Ladder();
  EnterRecord(game, 20, ui, file);
  TRecordsTable written{};
  ASSERT_TRUE(LoadRecords(written, file));
  EXPECT_EQ(Names(written),
            (std::vector<std::string>{"\xCA\xEE\xF0\xEE\xEB\xFC", "", "-", "-", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(written[1].score, 20);
}

TEST(EnterRecord, AFailedSaveThrowsBeforeTheViewAndKeepsTheOldFile) {
  TempFolder folder;
  const auto file = folder / "score.dat";
  SaveRecords(Ladder(), file);
  const auto before = ReadBytes(file);
  std::filesystem::create_directories(folder / "score.dat.tmp" / "inside");

  ScriptedUi ui("Zed", file);
  TRecordsTable game{};
  EXPECT_THROW(EnterRecord(game, 1000, ui, file), std::runtime_error);
  EXPECT_EQ(ui.log, std::vector<std::string>{"name"});
  EXPECT_EQ(ReadBytes(file), before);
}

}  // namespace
}  // namespace records
