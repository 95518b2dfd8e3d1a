// Writing a file in place: the same file takes the new bytes, longer or shorter, through a link;
// nothing is made, and a folder, pipe or device is refused without a wait.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/file_error.h"
#include "files/overwrite_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_folder.h"

namespace files {
namespace {

namespace fs = std::filesystem;
using namespace test_support;

// The same inode means the same file, written in place rather than replaced.
ino_t InodeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

int ErrorOfOverwrite(const fs::path& path, const std::string& bytes) {
  try {
    OverwriteFileContents(path, bytes);
  } catch (const FileError& error) {
    return error.Error();
  }
  return 0;
}

TEST(OverwriteFile, TheSameFileTakesExactlyTheNewBytesThroughItsLink) {
  const ScratchFolder folder;
  const std::vector<std::pair<std::string, std::string>> cases{
      {"[Main]\nRes = \"1\"\nMusic=1\n", "[Main]\nRes = 0\nMusic=1\n"},    // shorter: the tail is cut
      {"[Main]\n", "[Main]\nRes=0\nMusic=0\n" + std::string(70000, ';')},  // longer
      {"old", ""},
      {"", "new"},
  };
  const fs::path file = folder / "kept.INI";
  const fs::path link = folder / "link.INI";
  fs::create_symlink("kept.INI", link);
  for (const auto& [before, after] : cases) {
    WriteText(file, before);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const ino_t inode = InodeOf(file);
    OverwriteFileContents(link, after);
    EXPECT_EQ(ReadText(file), after) << before;
    EXPECT_EQ(InodeOf(file), inode) << "written in place: " << before;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"kept.INI", "link.INI"}));
}

TEST(OverwriteFile, RefusesWhatIsNoFileAndMakesNothing) {
  const ScratchFolder folder;
  fs::create_directory(folder / "folder.INI");
  MakeFifo(folder / "pipe.INI");  // no reader: an open for writing would wait or fail
  struct Case {
    fs::path path;
    int error;
  };
  const std::vector<Case> cases{
      {folder / "folder.INI", EISDIR},
      {folder / "pipe.INI", kNotRegularFile},
      {"/dev/null", kNotRegularFile},
      {folder / "missing.INI", ENOENT},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOfOverwrite(c.path, "[Main]\n"), c.error) << c.path;
  EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"folder.INI", "pipe.INI"}));
  EXPECT_EQ(fs::status(folder / "pipe.INI").type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace files
