// Reading a file only when it is a regular file: what counts as missing, unreadable or read.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>

#include "files/file_error.h"
#include "files/regular_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"

namespace files {
namespace {

using test_support::ScratchFolder;
namespace fs = std::filesystem;

// Runs ReadRegularFile on files, links, folders, pipes and devices and compares the status, error
// code and bytes it returns. Each table row builds its own entry in a new folder and hands back
// the path to read; one loop then does the reading and times it, since a wrong open could wait
// forever on a pipe. The later tests cover the size limit and a file whose permission bits forbid
// reading.
TEST(ReadRegularFile, ReadsRegularFilesAndNeverWaitsOnAnythingElse) {
  struct Case {
    const char* what;
    std::function<fs::path(const ScratchFolder&)> prepare;  // returns the path to read
    ReadStatus status;
    int error;
    std::string bytes;
  };
  const Case cases[] = {
      {"a file",
       [](const ScratchFolder& f) {
         test_support::WriteText(f / "a", "abc");
         return f / "a";
       },
       ReadStatus::kRead, 0, "abc"},
      {"an empty file",
       [](const ScratchFolder& f) {
         test_support::WriteText(f / "a", "");
         return f / "a";
       },
       ReadStatus::kRead, 0, ""},
      {"a link to a file",
       [](const ScratchFolder& f) {
         test_support::WriteText(f / "a", "xyz");
         fs::create_symlink("a", f / "link");
         return f / "link";
       },
       ReadStatus::kRead, 0, "xyz"},
      {"nothing", [](const ScratchFolder& f) { return f / "none"; }, ReadStatus::kMissing, 0, ""},
      {"a link to nothing",
       [](const ScratchFolder& f) {
         // A link whose target is absent counts as missing with error 0, the same as no entry at
         // all; a loop of links is unreadable instead.
         fs::create_symlink("none", f / "link");
         return f / "link";
       },
       ReadStatus::kMissing, 0, ""},
      {"a folder",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "d");
         return f / "d";
       },
       ReadStatus::kUnreadable, EISDIR, ""},
      {"a pipe",
       [](const ScratchFolder& f) {
         test_support::MakeFifo(f / "p");
         return f / "p";
       },
       ReadStatus::kUnreadable, kNotRegularFile, ""},
      {"a link to a pipe",
       [](const ScratchFolder& f) {
         test_support::MakeFifo(f / "p");
         fs::create_symlink(f / "p", f / "link");
         return f / "link";
       },
       ReadStatus::kUnreadable, kNotRegularFile, ""},
      {"a link to an endless device",
       [](const ScratchFolder& f) {
         // A read of /dev/zero never reaches an end, so the device has to be refused by its kind
         // before any reading to the end.
         fs::create_symlink("/dev/zero", f / "link");
         return f / "link";
       },
       ReadStatus::kUnreadable, kNotRegularFile, ""},
      {"a loop of links",
       [](const ScratchFolder& f) {
         fs::create_symlink("b", f / "a");
         fs::create_symlink("a", f / "b");
         return f / "a";
       },
       ReadStatus::kUnreadable, ELOOP, ""},
  };
  for (const Case& c : cases) {
    // The rows reuse names such as "a", "p" and "link", so they cannot share a folder.
    ScratchFolder folder;
    const fs::path path = c.prepare(folder);
    const auto started = std::chrono::steady_clock::now();
    const ReadResult result = ReadRegularFile(path);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.what;
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(result.error, c.error) << c.what << ": " << ReasonText(result.error);
    EXPECT_EQ(result.bytes, c.bytes) << c.what;
  }
}

TEST(ReadRegularFile, StopsAtTheLimit) {
  ScratchFolder folder;
  test_support::WriteText(folder / "long", std::string(100000, 'x') + "tail");
  // A file over the limit is cut and not refused: of 100004 bytes the first 1040 come back, all
  // 'x'. Without a limit the whole file is read, "tail" included.
  EXPECT_EQ(ReadRegularFile(folder / "long", 1040).bytes, std::string(1040, 'x'));
  EXPECT_EQ(ReadRegularFile(folder / "long").bytes.size(), 100004u);
}

TEST(ReadRegularFile, AFileThePlayerMayNotReadIsUnreadable) {
  ScratchFolder folder;
  test_support::WriteText(folder / "secret", "abc");
  fs::permissions(folder / "secret", fs::perms::none);
  // Root may read a file whatever its permission bits say, so the read is done as an ordinary
  // user. The file and its bits are prepared before the switch.
  test_support::OrdinaryUser player;
  ASSERT_TRUE(player.ok());
  const ReadResult result = ReadRegularFile(folder / "secret");
  EXPECT_EQ(result.status, ReadStatus::kUnreadable);
  EXPECT_EQ(result.error, EACCES);
}

}  // namespace
}  // namespace files
