// The table's rules: default table, place of a new result, insertion, names in their field.
#include "records/records_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/records_file.h"

namespace records {
namespace {

const std::string kKing = "\xCA\xEE\xF0\xEE\xEB\xFC";  // "Король" in code page 1251

// A record as plain text and number, so expected tables can be written as lists.
struct Row {
  std::string name;
  int score;
};

// Takes at most ten rows, since each one is written to the table by index. With fewer, the
// remaining records stay zeroed: an empty name and score 0.
TRecordsTable MakeTable(const std::vector<Row>& rows) {
  TRecordsTable table{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SetName(table[i], rows[i].name);
    table[i].score = rows[i].score;
  }
  return table;
}

// Gives a row for every record, unused ones included. Names are copied into strings of their own
// and end at their zero byte, so leftover bytes behind it play no part in comparisons.
std::vector<Row> Rows(const TRecordsTable& table) {
  std::vector<Row> rows;
  for (const TScoreRecord& record : table) rows.push_back({std::string(NameBytes(record)), record.score});
  return rows;
}

// Compares field by field, as Row defines no equality, and reports the first row that differs.
MATCHER_P(SameRows, expected, "") {
  if (arg.size() != expected.size()) return false;
  for (std::size_t i = 0; i < arg.size(); ++i) {
    if (arg[i].name != expected[i].name || arg[i].score != expected[i].score) {
      *result_listener << "row " << i << " is \"" << arg[i].name << "\" " << arg[i].score;
      return false;
    }
  }
  return true;
}

// A table whose every name and score differs, so a misplaced or lost row shows.
const std::vector<Row> kLadder = {{"Ann", 90}, {"Bob", 80}, {"Cid", 70}, {"Dan", 60}, {"Eve", 50},
                                  {"Fay", 40}, {"Gus", 30}, {"Hal", 20}, {"Ivy", 10}, {"Jon", 5}};

// The sizes and offsets are written as plain numbers instead of the header's constants, so a
// change to those constants cannot quietly move the file layout.
TEST(DefaultRecords, FileBytesAreTheKingWith100AndNineDashesWith0) {
  TRecordsTable table{};
  MakeDefaultRecords(table);
  const RecordsFileBytes bytes = ToFileBytes(table);
  ASSERT_EQ(bytes.size(), 1040u);

  const std::vector<unsigned char> king = {0xCA, 0xEE, 0xF0, 0xEE, 0xEB, 0xFC, 0x00};
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 7), king);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 100, bytes.begin() + 104),
            (std::vector<unsigned char>{0x64, 0x00, 0x00, 0x00}));
  for (std::size_t r = 1; r < 10; ++r) {
    // Record 1 starts at byte 104 and record 9 at 936, whose score fills the file's last four
    // bytes, 1036 to 1039.
    const std::size_t at = r * 104;
    EXPECT_EQ(bytes[at], '-') << "record " << r;
    EXPECT_EQ(bytes[at + 1], 0) << "record " << r;
    for (std::size_t i = 100; i < 104; ++i) EXPECT_EQ(bytes[at + i], 0) << "record " << r;
  }
}

TEST(FindRecordPlace, LowestIndexWithAStrictlyLowerScore) {
  TRecordsTable defaults{};
  MakeDefaultRecords(defaults);
  const TRecordsTable ladder = MakeTable(kLadder);
  TRecordsTable negatives = MakeTable(kLadder);
  // Scores run from -10 in row 0 down to -100 in row 9, so -15 belongs at index 1, above -20.
  for (std::size_t i = 0; i < negatives.size(); ++i) negatives[i].score = -10 * static_cast<int>(i) - 10;

  struct Case {
    const char* what;
    // A reference, so the three tables above must outlive the cases.
    const TRecordsTable& table;
    int score;
    std::optional<int> place;
  };
  const Case cases[] = {
      {"0 is not above the dashes' 0", defaults, 0, std::nullopt},
      {"10 goes under the king", defaults, 10, 1},
      {"equal to the king goes after him", defaults, 100, 1},
      {"above the king takes his place", defaults, 101, 0},
      {"equal to record 4 goes after it", ladder, 50, 5},
      {"just above record 9", ladder, 6, 9},
      {"equal to record 9 does not enter", ladder, 5, std::nullopt},
      {"below record 9 does not enter", ladder, -1, std::nullopt},
      {"negative scores compare as numbers", negatives, -15, 1},
      {"below the lowest negative", negatives, -100, std::nullopt},
  };
  // Ties go below the older result: 50 equals row 4 of the ladder, and the first strictly lower
  // score is 40 in row 5. An empty optional means the score does not enter.
  for (const Case& c : cases) {
    EXPECT_EQ(FindRecordPlace(c.table, c.score), c.place) << c.what;
  }
}

// The place is taken as given and the scores are not consulted: 99 put at place 9 stays below 10.
// A place outside 0 to 9 leaves the table as it was.
TEST(InsertRecord, ShiftsTheRowsBelowAndDropsTheLast) {
  struct Case {
    int place;
    std::vector<Row> expected;
  };
  const Case cases[] = {
      {0,
       {{"New", 99},
        {"Ann", 90},
        {"Bob", 80},
        {"Cid", 70},
        {"Dan", 60},
        {"Eve", 50},
        {"Fay", 40},
        {"Gus", 30},
        {"Hal", 20},
        {"Ivy", 10}}},
      {5,
       {{"Ann", 90},
        {"Bob", 80},
        {"Cid", 70},
        {"Dan", 60},
        {"Eve", 50},
        {"New", 99},
        {"Fay", 40},
        {"Gus", 30},
        {"Hal", 20},
        {"Ivy", 10}}},
      {9,
       {{"Ann", 90},
        {"Bob", 80},
        {"Cid", 70},
        {"Dan", 60},
        {"Eve", 50},
        {"Fay", 40},
        {"Gus", 30},
        {"Hal", 20},
        {"Ivy", 10},
        {"New", 99}}},
      {-1, kLadder},
      {10, kLadder},
  };
  for (const Case& c : cases) {
    TRecordsTable table = MakeTable(kLadder);
    InsertRecord(table, c.place, "New", 99);
    EXPECT_THAT(Rows(table), SameRows(c.expected)) << "place " << c.place;
  }
}

TEST(InsertRecord, ALongerNameShiftedOntoAShorterOneKeepsItsWholeText) {
  TRecordsTable table = MakeTable({{"Long name here", 50}, {"X", 40}});
  // Row 1 has to move to row 2 before row 0 is copied onto it; shifting from the top down would
  // overwrite "X" first. The empty name is a valid entry and still takes a row.
  InsertRecord(table, 0, "", 60);
  EXPECT_EQ(NameBytes(table[0]), "");
  EXPECT_EQ(NameBytes(table[1]), "Long name here");
  EXPECT_EQ(NameBytes(table[2]), "X");
  EXPECT_EQ(table[2].score, 40);
}

TEST(RecordName, IsCutTo99BytesAndAlwaysEndsInsideItsField) {
  struct Case {
    const char* what;
    std::string name;
    std::string stored;
  };
  const Case cases[] = {
      {"99 characters stay whole", std::string(99, 'a'), std::string(99, 'a')},
      {"100 characters lose the last", std::string(100, 'b'), std::string(99, 'b')},
      {"a long name is cut", std::string(300, 'c'), std::string(99, 'c')},
      {"a zero byte ends the name", std::string("ab\0cd", 5), "ab"},
      {"an empty name", "", ""},
  };
  for (const Case& c : cases) {
    TScoreRecord record{};
    // In a field of zeros a forgotten end byte would go unnoticed; among '#' characters it shows.
    record.name.fill('#');
    SetName(record, c.name);
    EXPECT_EQ(NameBytes(record), c.stored) << c.what;
    // The stored text has at most 99 bytes, so this index stays within the 100-byte field; for a
    // 99-character name it is the last byte.
    EXPECT_EQ(record.name[c.stored.size()], '\0') << c.what;
  }
}

TEST(RecordName, AFieldWithoutAZeroByteReadsAsItsHundredBytes) {
  TScoreRecord record{};
  // Filled directly, because SetName ends each name with a zero byte and could not produce such a
  // field.
  record.name.fill('z');
  EXPECT_EQ(NameBytes(record), std::string(100, 'z'));

  // Shifted down, such a name stays whole and does not spill into the score.
  TRecordsTable table{};
  table[0] = record;
  table[0].score = 7;
  // Moves the full field from row 0 to row 1. A copy that looked for a zero byte would run past
  // the 100 name bytes into the score, which must still read 7.
  InsertRecord(table, 0, "New", 8);
  EXPECT_EQ(NameBytes(table[1]), std::string(100, 'z'));
  EXPECT_EQ(table[1].score, 7);
}

}  // namespace
}  // namespace records
