// "score.dat" on disk: byte layout, short and long files, and saves that never lose the old file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/records_file.h"
#include "records/records_table.h"
#include "temp_folder.h"

namespace records {
namespace {

using records_test::ReadBytes;
using records_test::TempFolder;
using records_test::WriteBytes;

// Every byte differs from its neighbours, the name fields carry bytes after their zero byte and
// one field has none at all: what a file written elsewhere may hold.
std::vector<unsigned char> ForeignFileBytes() {
  std::vector<unsigned char> bytes(kRecordsFileSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(0x20 + (i * 7) % 200);
  for (std::size_t r = 0; r < kRecordCount; ++r) {
    if (r != 3) bytes[r * kRecordSize + 5 + r] = 0;  // record 3's name has no zero byte
  }
  return bytes;
}

TEST(RecordsFile, AFileFromElsewhereReadsAndWritesBackByteForByte) {
  TempFolder folder;
  const auto original = ForeignFileBytes();
  WriteBytes(folder / "in.dat", original);

  TRecordsTable table{};
  ASSERT_TRUE(LoadRecords(table, folder / "in.dat"));
  EXPECT_EQ(NameBytes(table[3]).size(), 100u);
  SaveRecords(table, folder / "out.dat");
  EXPECT_EQ(ReadBytes(folder / "out.dat"), original);
}

TEST(RecordsFile, ScoresAreLittleEndianSigned32Bit) {
  struct Case {
    std::vector<unsigned char> bytes;
    int score;
  };
  const Case cases[] = {
      {{0x64, 0x00, 0x00, 0x00}, 100},
      {{0x39, 0x30, 0x00, 0x00}, 12345},
      {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {{0x9C, 0xFF, 0xFF, 0xFF}, -100},
      {{0x00, 0x00, 0x00, 0x80}, INT32_MIN},
      {{0xFF, 0xFF, 0xFF, 0x7F}, INT32_MAX},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    std::vector<unsigned char> file(kRecordsFileSize, 0);
    std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + 2 * kRecordSize + 100);
    WriteBytes(folder / "score.dat", file);
    TRecordsTable table{};
    ASSERT_TRUE(LoadRecords(table, folder / "score.dat"));
    EXPECT_EQ(table[2].score, c.score);
    SaveRecords(table, folder / "score.dat");
    EXPECT_EQ(ReadBytes(folder / "score.dat"), file) << "score " << c.score;
  }
}

TEST(RecordsFile, AShortFileChangesOnlyTheBytesItHolds) {
  TempFolder folder;
  TRecordsTable before{};
  MakeDefaultRecords(before);
  const RecordsFileBytes defaults = ToFileBytes(before);

  const auto foreign = ForeignFileBytes();
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{102}, std::size_t{150},
                                   std::size_t{1039}}) {
    WriteBytes(folder / "score.dat", std::vector<unsigned char>(foreign.begin(), foreign.begin() + length));
    TRecordsTable table = before;
    ASSERT_TRUE(LoadRecords(table, folder / "score.dat")) << length;
    const RecordsFileBytes after = ToFileBytes(table);
    for (std::size_t i = 0; i < after.size(); ++i) {
      ASSERT_EQ(after[i], i < length ? foreign[i] : defaults[i]) << "length " << length << " byte " << i;
    }
  }
}

TEST(RecordsFile, ALongFileGivesOnlyItsFirst1040Bytes) {
  TempFolder folder;
  auto bytes = ForeignFileBytes();
  const auto first = bytes;
  bytes.resize(3000, 0xEE);
  WriteBytes(folder / "score.dat", bytes);
  TRecordsTable table{};
  ASSERT_TRUE(LoadRecords(table, folder / "score.dat"));
  const RecordsFileBytes read = ToFileBytes(table);
  EXPECT_EQ(std::vector<unsigned char>(read.begin(), read.end()), first);
}

TEST(RecordsFile, WhatCannotBeReadLeavesTheTableUntouched) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "folder.dat");
  TRecordsTable table{};
  MakeDefaultRecords(table);
  table[4].score = 4444;
  const TRecordsTable before = table;
  EXPECT_FALSE(LoadRecords(table, folder / "missing.dat"));
  EXPECT_FALSE(LoadRecords(table, folder / "folder.dat"));
  EXPECT_EQ(table, before);
}

TEST(RecordsFile, ASaveWritesExactly1040BytesAndLeavesNoTemporaryFile) {
  TempFolder folder;
  TRecordsTable table{};
  MakeDefaultRecords(table);
  WriteBytes(folder / "score.dat", std::vector<unsigned char>(5000, 0x55));  // an older, longer file
  SaveRecords(table, folder / "score.dat");
  const RecordsFileBytes expected = ToFileBytes(table);
  EXPECT_EQ(ReadBytes(folder / "score.dat"), std::vector<unsigned char>(expected.begin(), expected.end()));
  EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(folder / "score.dat")));
}

// Tests run as root, where a read-only folder does not stop a write; these failures are real for
// everyone: the temporary file's name taken by a folder, a folder that does not exist, and a
// target that is a folder so that the final rename fails.
TEST(RecordsFile, AFailedSaveKeepsTheOldFileWholeAndNamesFileAndReason) {
  struct Case {
    const char* what;
    std::function<std::filesystem::path(const TempFolder&)> prepare;  // returns the file to save
    int reason;
  };
  const Case cases[] = {
      {"temporary name taken by a folder",
       [](const TempFolder& f) {
         std::filesystem::create_directories(f / "score.dat.tmp" / "inside");
         return f / "score.dat";
       },
       EISDIR},
      {"folder missing", [](const TempFolder& f) { return f / "nowhere" / "score.dat"; }, ENOENT},
      {"target is a folder with files",
       [](const TempFolder& f) {
         std::filesystem::create_directories(f / "taken" / "score.dat" / "inside");
         return f / "taken" / "score.dat";
       },
       EISDIR},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::vector<unsigned char> old = ForeignFileBytes();
    WriteBytes(folder / "score.dat", old);
    const std::filesystem::path target = c.prepare(folder);

    TRecordsTable table{};
    MakeDefaultRecords(table);
    try {
      SaveRecords(table, target);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::runtime_error& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find(target.string()), std::string::npos) << c.what << ": " << text;
      EXPECT_NE(text.find(std::strerror(c.reason)), std::string::npos) << c.what << ": " << text;
    }
    EXPECT_EQ(ReadBytes(folder / "score.dat"), old) << c.what;
    EXPECT_TRUE(std::filesystem::exists(folder / "score.dat.tmp" / "inside") ||
                !std::filesystem::exists(folder / "score.dat.tmp"))
        << c.what << ": a folder in the way was removed";
    if (std::filesystem::is_directory(target)) {
      EXPECT_TRUE(std::filesystem::exists(target / "inside")) << c.what;
      EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(target))) << c.what << ": temporary left";
    }
  }
}

}  // namespace
}  // namespace records
