// "score.dat" on disk: byte layout, short and long files, and saves that never lose the old file.
#include "records/records_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/replace_file.h"
#include "records/records_table.h"
#include "tests/support/file_contents.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"

namespace records {
namespace {

using test_support::ReadBytes;
using test_support::ScratchFolder;
using test_support::WriteBytes;

// Every byte differs from its neighbours, the name fields carry bytes after their zero byte and
// one field has none at all: what a file written elsewhere may hold.
std::vector<unsigned char> ForeignFileBytes() {
  // The pattern runs from 0x20 to 0xE7, so it holds no zero byte of its own; the zeros come only
  // from the loop below. Neighbours differ by 7, or by 193 where the remainder wraps, so data
  // shifted by one byte shows up in a comparison.
  std::vector<unsigned char> bytes(kRecordsFileSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(0x20 + (i * 7) % 200);
  for (std::size_t r = 0; r < kRecordCount; ++r) {
    // The zero sits one byte later in each record: after 5 name bytes in record 0, after 14 in
    // record 9.
    if (r != 3) bytes[r * kRecordSize + 5 + r] = 0;  // record 3's name has no zero byte
  }
  return bytes;
}

// The whole file is compared, bytes behind each name's zero included, so a load or save that
// copied names as text and cleared the rest of the field would fail here.
TEST(RecordsFile, AFileFromElsewhereReadsAndWritesBackByteForByte) {
  ScratchFolder folder;
  const auto original = ForeignFileBytes();
  WriteBytes(folder / "in.dat", original);

  TRecordsTable table{};
  ASSERT_TRUE(LoadRecords(table, folder / "in.dat"));
  // With no zero byte to stop at, the name must end at the field's edge and not run on into the
  // score behind it.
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
      {{0x64, 0x00, 0x00, 0x00}, 100},  {{0x39, 0x30, 0x00, 0x00}, 12345},     {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {{0x9C, 0xFF, 0xFF, 0xFF}, -100}, {{0x00, 0x00, 0x00, 0x80}, INT32_MIN}, {{0xFF, 0xFF, 0xFF, 0x7F}, INT32_MAX},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    std::vector<unsigned char> file(kRecordsFileSize, 0);
    // A score follows the 100 name bytes of its record, so for record 2 it starts at 2 * 104 + 100
    // = 308. There 39 30 00 00 reads as 0x3039 = 12345, and 9C FF FF FF as 0xFFFFFF9C = -100.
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
  ScratchFolder folder;
  TRecordsTable before{};
  MakeDefaultRecords(before);
  const RecordsFileBytes defaults = ToFileBytes(before);

  const auto foreign = ForeignFileBytes();
  // The lengths cut at different places: an empty file, one byte of a name, the middle of record
  // 0's score, the middle of record 1's name, and one byte short of full. At 102 only the two low
  // score bytes are replaced, so the default 100 (64 00 00 00) becomes 84 8B 00 00 = 35716. Even
  // the empty file counts as loaded.
  for (const std::size_t length :
       {std::size_t{0}, std::size_t{1}, std::size_t{102}, std::size_t{150}, std::size_t{1039}}) {
    WriteBytes(folder / "score.dat", std::vector<unsigned char>(foreign.begin(), foreign.begin() + length));
    // Each length starts from fresh defaults; otherwise bytes loaded in an earlier round would
    // pass for untouched ones.
    TRecordsTable table = before;
    ASSERT_TRUE(LoadRecords(table, folder / "score.dat")) << length;
    const RecordsFileBytes after = ToFileBytes(table);
    for (std::size_t i = 0; i < after.size(); ++i) {
      ASSERT_EQ(after[i], i < length ? foreign[i] : defaults[i]) << "length " << length << " byte " << i;
    }
  }
}

TEST(RecordsFile, ALongFileGivesOnlyItsFirst1040Bytes) {
  ScratchFolder folder;
  auto bytes = ForeignFileBytes();
  // Copied before the resize, so it holds just the 1040 bytes expected back. The filler 0xEE lies
  // above the pattern's highest byte, 0xE7, and cannot be mistaken for it.
  const auto first = bytes;
  bytes.resize(3000, 0xEE);
  WriteBytes(folder / "score.dat", bytes);
  TRecordsTable table{};
  ASSERT_TRUE(LoadRecords(table, folder / "score.dat"));
  const RecordsFileBytes read = ToFileBytes(table);
  EXPECT_EQ(std::vector<unsigned char>(read.begin(), read.end()), first);
}

TEST(RecordsFile, WhatCannotBeReadLeavesTheTableUntouched) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "folder.dat");
  TRecordsTable table{};
  MakeDefaultRecords(table);
  // Makes the table differ from both an empty one and the defaults, so a failed load that reset it
  // to either would be noticed.
  table[4].score = 4444;
  const TRecordsTable before = table;
  EXPECT_FALSE(LoadRecords(table, folder / "missing.dat"));
  EXPECT_FALSE(LoadRecords(table, folder / "folder.dat"));
  EXPECT_EQ(table, before);
}

TEST(RecordsFile, ASaveWritesExactly1040BytesAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  TRecordsTable table{};
  MakeDefaultRecords(table);
  // If the save wrote over this file without shortening it, bytes 1040 to 4999 would remain and
  // the comparison below would fail on size.
  WriteBytes(folder / "score.dat", std::vector<unsigned char>(5000, 0x55));  // an older, longer file
  SaveRecords(table, folder / "score.dat");
  const RecordsFileBytes expected = ToFileBytes(table);
  EXPECT_EQ(ReadBytes(folder / "score.dat"), std::vector<unsigned char>(expected.begin(), expected.end()));
  EXPECT_EQ(test_support::Names(folder.Path()), std::set<std::string>{"score.dat"});
}

// Tests run as root, where a read-only folder does not stop a write; these failures are real for
// everyone: a folder that does not exist, a target that is a folder so that the final rename
// fails, and a folder that refuses new files to the player we turn into.
TEST(RecordsFile, AFailedSaveKeepsTheOldFileWholeAndNamesFileAndReason) {
  struct Case {
    const char* what;
    std::function<std::filesystem::path(const ScratchFolder&)> prepare;  // returns the file to save
    bool asPlayer;
    int reason;
  };
  const Case cases[] = {
      {"folder missing", [](const ScratchFolder& f) { return f / "nowhere" / "score.dat"; }, false, ENOENT},
      {"target is a folder with files",
       [](const ScratchFolder& f) {
         // Renaming a file onto a folder fails with EISDIR. The inner folder serves as a marker:
         // if it is still there afterwards, the target was not cleared away to make room.
         std::filesystem::create_directories(f / "taken" / "score.dat" / "inside");
         return f / "taken" / "score.dat";
       },
       false, EISDIR},
      {"folder read-only for the player",
       [](const ScratchFolder& f) {
         namespace fs = std::filesystem;
         // Mode 0755: others may enter and list the folder, but only its owner may create files in
         // it.
         fs::permissions(f.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
         // The file itself is writable by everyone, so just the creation of a new file beside it
         // is refused. A save that fell back to writing in place would succeed here and be caught.
         fs::permissions(f / "score.dat", fs::perms::all);
         return f / "score.dat";
       },
       true, EACCES},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const std::vector<unsigned char> old = ForeignFileBytes();
    WriteBytes(folder / "score.dat", old);
    // Runs before the switch to the player, because changing the permissions takes the owner's
    // rights.
    const std::filesystem::path target = c.prepare(folder);

    TRecordsTable table{};
    MakeDefaultRecords(table);
    {
      // The optional lets one code path serve both kinds of case, and its block ends before the
      // checks, so the player object is gone when the files are read back.
      std::optional<test_support::OrdinaryUser> player;
      if (c.asPlayer) {
        player.emplace();
        ASSERT_TRUE(player->ok());
      }
      try {
        SaveRecords(table, target);
        // Records the failure without leaving the test, so the checks on the old file still run.
        ADD_FAILURE() << c.what << ": no error";
      } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(target.string()), std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find(std::strerror(c.reason)), std::string::npos) << c.what << ": " << text;
      }
    }
    // In the first two cases this file is only a bystander in the scratch folder; in the third it
    // is the save's target.
    EXPECT_EQ(ReadBytes(folder / "score.dat"), old) << c.what;
    if (std::filesystem::is_directory(target)) {
      EXPECT_TRUE(std::filesystem::exists(target / "inside")) << c.what;
    }
    // In the missing-folder case there is no parent folder to list.
    if (std::filesystem::exists(target.parent_path())) {
      for (const std::string& name : test_support::Names(target.parent_path())) {
        EXPECT_FALSE(files::IsTemporaryNameOf(name, target.filename().string()))
            << c.what << ": temporary left: " << name;
      }
    }
  }
}

// Saving through a link the player made keeps the link and the file's permission bits.
TEST(RecordsFile, ASaveWritesThroughALinkAndKeepsThePermissionBits) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "kept");
  WriteBytes(folder / "kept" / "scores", ForeignFileBytes());
  ::chmod((folder / "kept" / "scores").c_str(), 0640);
  // A relative link is resolved from the folder that holds it, not from the working directory.
  // Renaming a new file onto the link's own path would replace the link and leave kept/scores with
  // its old bytes.
  std::filesystem::create_symlink("kept/scores", folder / "score.dat");
  TRecordsTable table{};
  MakeDefaultRecords(table);
  SaveRecords(table, folder / "score.dat");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "score.dat"));
  const RecordsFileBytes expected = ToFileBytes(table);
  EXPECT_EQ(ReadBytes(folder / "kept" / "scores"), std::vector<unsigned char>(expected.begin(), expected.end()));
  struct stat status {};
  ASSERT_EQ(::stat((folder / "kept" / "scores").c_str(), &status), 0);
  // The mask drops the file type bits: 0100640 becomes 0640. A file newly created with the common
  // umask 022 would have 0644 instead.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A pipe or a device never holds the game up: it reads as unreadable at once.
TEST(RecordsFile, OnlyARegularFileIsRead) {
  ScratchFolder folder;
  // A plain open of a pipe for reading waits until someone opens it for writing, which nobody does
  // here, so a reader that did not check the file type would hang the test.
  ASSERT_EQ(::mkfifo((folder / "pipe.dat").c_str(), 0666), 0);
  // Reached through a link, so the type that counts is that of the link's target. The device never
  // reports an end of file.
  std::filesystem::create_symlink("/dev/zero", folder / "zero.dat");
  for (const char* name : {"pipe.dat", "zero.dat"}) {
    TRecordsTable table{};
    const RecordsReading reading = ReadRecords(table, folder / name);
    EXPECT_EQ(reading.state, RecordsFileState::kUnreadable) << name;
    EXPECT_EQ(table, TRecordsTable{}) << name;
  }
}

}  // namespace
}  // namespace records
