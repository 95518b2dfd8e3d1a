// Replacing a file whole: through links, with its permission bits, past anything planted under a
// temporary name, with stale leftovers cleared, under any file name, and refusing what it must.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/replace_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"

namespace files {
namespace {

using test_support::Names;
using test_support::ReadText;
using test_support::ScratchFolder;
using test_support::WriteText;
namespace fs = std::filesystem;

// Checks that ReplaceFileContents puts a complete new file in place of the old one and disturbs
// nothing around it. Most tests prepare a scratch folder, save once or more, and then compare
// contents, file kinds and the names left in the folder; IsTemporaryNameOf picks out temporaries a
// save should have removed. ModeOf and ErrorOfReplace turn permission bits and failures into plain
// numbers that can be compared. The last two tests look at a save from outside, through a reader
// that was already open and through a child process killed midway.
mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return 0;
  // Drops the file type and keeps the permission bits with setuid, setgid and sticky: a regular
  // file's 0100640 becomes 0640.
  return status.st_mode & 07777;
}

// Gives 0 for a completed save and the FileError's code for a refused one; any other exception
// goes on to the test and fails it.
int ErrorOfReplace(const fs::path& path, const std::string& bytes) {
  try {
    ReplaceFileContents(path, bytes);
  } catch (const FileError& error) {
    return error.Error();
  }
  return 0;
}

TEST(ReplaceFile, WritesThroughLinksAndKeepsThem) {
  struct Case {
    const char* what;
    std::function<void(const ScratchFolder&)> prepare;  // makes "game/score.dat"
    const char* target;                                 // the file that must get the bytes
  };
  const Case cases[] = {
      {"relative link into another folder",
       [](const ScratchFolder& f) {
         WriteText(f / "keep" / "scores", "old");
         // A relative link is resolved from the folder it stands in, so this leads from game to
         // keep/scores whatever the working folder is.
         fs::create_symlink("../keep/scores", f / "game" / "score.dat");
       },
       "keep/scores"},
      {"absolute link",
       [](const ScratchFolder& f) {
         WriteText(f / "keep" / "scores", "old");
         fs::create_symlink(f / "keep" / "scores", f / "game" / "score.dat");
       },
       "keep/scores"},
      {"a link to a link",
       [](const ScratchFolder& f) {
         WriteText(f / "keep" / "scores", "old");
         fs::create_symlink("scores", f / "keep" / "middle");
         // Two steps: game/score.dat leads to keep/middle, which leads to scores beside it. Both
         // links have to be followed before the real file is known.
         fs::create_symlink("../keep/middle", f / "game" / "score.dat");
       },
       "keep/scores"},
      {"a link to a file not made yet",
       [](const ScratchFolder& f) { fs::create_symlink("../keep/scores", f / "game" / "score.dat"); }, "keep/scores"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    fs::create_directory(folder / "game");
    fs::create_directory(folder / "keep");
    c.prepare(folder);
    ReplaceFileContents(folder / "game" / "score.dat", "new bytes");
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // the target with its old bytes.
    EXPECT_TRUE(fs::is_symlink(folder / "game" / "score.dat")) << c.what;
    EXPECT_EQ(ReadText(folder / c.target), "new bytes") << c.what;
    EXPECT_EQ(ReadText(folder / "game" / "score.dat"), "new bytes") << c.what;
    EXPECT_EQ(Names(folder / "game"), std::set<std::string>{"score.dat"}) << c.what;
    // keep may rightly hold "middle" besides the target, so the names are tested one by one and
    // not compared with a fixed set.
    for (const std::string& name : Names(folder / "keep")) {
      EXPECT_FALSE(IsTemporaryNameOf(name, "scores")) << c.what << ": left " << name;
    }
  }
}

TEST(ReplaceFile, AnExistingFileKeepsItsPermissionBitsAndANewOneGetsTheUsualOnes) {
  ScratchFolder folder;
  // Modes such as 0664 show that the bits are copied and not just left to file creation: under a
  // mask of 022, creating with 0664 would give 0644.
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0664}, mode_t{0755}}) {
    WriteText(folder / "kept", "old");
    ::chmod((folder / "kept").c_str(), mode);
    ReplaceFileContents(folder / "kept", "new");
    EXPECT_EQ(ModeOf(folder / "kept"), mode) << std::oct << mode;
    EXPECT_EQ(ReadText(folder / "kept"), "new");
  }
  // The mask belongs to the whole process, so the old one is put back afterwards. With 022, the
  // usual 0666 for a new file becomes 0644.
  const mode_t mask = ::umask(022);
  ReplaceFileContents(folder / "fresh", "new");
  EXPECT_EQ(ModeOf(folder / "fresh"), mode_t{0644});
  ::umask(mask);
}

// What anyone who may write to the folder could plant where a temporary file was once expected.
TEST(ReplaceFile, NothingPlantedUnderATemporaryNameIsFollowedOrTouched) {
  struct Case {
    const char* what;
    std::function<void(const ScratchFolder&)> plant;
  };
  const Case cases[] = {
      {"a link to another file", [](const ScratchFolder& f) { fs::create_symlink(f / "victim", f / "score.dat.tmp"); }},
      {"a link to nothing", [](const ScratchFolder& f) { fs::create_symlink(f / "made", f / "score.dat.tmp"); }},
      {"a folder", [](const ScratchFolder& f) { fs::create_directories(f / "score.dat.tmp" / "inside"); }},
      {"a fresh file", [](const ScratchFolder& f) { WriteText(f / "score.dat.tmp", "someone's"); }},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    WriteText(folder / "victim", "precious");
    c.plant(folder);
    // Taken after planting, so the planted entry is part of what must still be there after the
    // save.
    const std::set<std::string> before = Names(folder.Path());
    ReplaceFileContents(folder / "score.dat", "table");
    EXPECT_EQ(ReadText(folder / "score.dat"), "table") << c.what;
    // Had the planted link been used as the temporary and renamed, score.dat would now be a link
    // itself.
    EXPECT_FALSE(fs::is_symlink(folder / "score.dat")) << c.what;
    EXPECT_EQ(ReadText(folder / "victim"), "precious") << c.what;
    EXPECT_FALSE(fs::exists(folder / "made")) << c.what;
    std::set<std::string> after = Names(folder.Path());
    // score.dat is the one name the save may add. With it taken out, the sets match only if the
    // plant is still there and no temporary was left.
    after.erase("score.dat");
    EXPECT_EQ(after, before) << c.what;
  }
}

TEST(ReplaceFile, OnlyOldLeftoversOfOurOwnAreCleared) {
  ScratchFolder folder;
  // One minute past the stale age, so an entry left alone was spared for its name or kind and not
  // for being too young.
  const auto old = fs::file_time_type::clock::now() - kStaleTemporaryAge - std::chrono::minutes(1);
  struct Entry {
    const char* name;
    bool aged;
    bool link;
    bool cleared;
  };
  // The names that count as ours end in six characters after "sharoryad-tmp-", as in Ab3xZ9;
  // "toolong" has seven.
  const Entry entries[] = {
      {"score.dat.sharoryad-tmp-Ab3xZ9", true, false, true},    // a killed save's temporary
      {"score.dat.sharoryad-tmp-Qq1Qq1", false, false, false},  // may be another game's save right now
      {"score.dat.sharoryad-tmp-Lnk000", true, true, false},    // a link: not ours to judge
      {"score.dat.sharoryad-tmp-toolong", true, false, false},  // not one of our names
      {"other.dat.sharoryad-tmp-Ab3xZ9", true, false, false},   // another file's
      {"score.dat.tmp", true, false, false},                    // anybody's: an editor's, a script's
      {"score.dat.tmp-Ab3xZ9", true, false, false},
      {"score.dat.bak", true, false, false},
  };
  WriteText(folder / "victim", "precious");
  for (const Entry& e : entries) {
    if (e.link) {
      fs::create_symlink(folder / "victim", folder / e.name);
    } else {
      WriteText(folder / e.name, "left");
      // Entries that are not aged keep the time of the write just above, well under the stale age.
      if (e.aged) fs::last_write_time(folder / e.name, old);
    }
  }
  ReplaceFileContents(folder / "score.dat", "table");
  for (const Entry& e : entries) {
    // symlink_status looks at the entry itself, so a link is judged by its own presence and not by
    // that of victim.
    EXPECT_EQ(fs::exists(fs::symlink_status(folder / e.name)), !e.cleared) << e.name;
  }
  EXPECT_EQ(ReadText(folder / "victim"), "precious");
}

// The records and the settings may be links into a folder of the player's, where other programs
// keep temporaries of the same files; those are the player's, however old, and so are look-alikes
// in the game's own folder.
TEST(ReplaceFile, ThePlayersOwnTemporariesSurviveASave) {
  struct Case {
    const char* what;
    bool links;  // "score.dat" and "sharoryad.INI" link to "keep/notes.dat" and "keep/my.ini"
  };
  // Old enough to be cleared by age alone, so it must be the names that save these files.
  const auto old = fs::file_time_type::clock::now() - kStaleTemporaryAge - std::chrono::hours(1);
  const std::vector<std::string> players{
      "keep/notes.dat.tmp", "keep/notes.dat.tmp-ABC123", "keep/my.ini.tmp",        "keep/my.ini.tmp-ABC123",
      "game/score.dat.tmp", "game/score.dat.tmp-ABC123", "game/sharoryad.INI.tmp", "game/sharoryad.INI.tmp-ABC123",
  };
  for (const Case& c : {Case{"links into the player's folder", true}, Case{"files in the game folder", false}}) {
    ScratchFolder folder;
    fs::create_directory(folder / "game");
    fs::create_directory(folder / "keep");
    // The same eight files are laid out in both cases, so the folder where the save does its work
    // holds look-alikes either way: keep with links, game without.
    for (const std::string& name : players) {
      WriteText(folder / name, "the player's");
      fs::last_write_time(folder / name, old);
    }
    if (c.links) {
      fs::create_symlink("../keep/notes.dat", folder / "game" / "score.dat");
      fs::create_symlink("../keep/my.ini", folder / "game" / "sharoryad.INI");
    }
    ReplaceFileContents(folder / "game" / "score.dat", "table");
    ReplaceFileContents(folder / "game" / "sharoryad.INI", "[Main]\n");
    for (const std::string& name : players) {
      EXPECT_EQ(ReadText(folder / name), "the player's") << c.what << ": " << name;
    }
    // With links the bytes must arrive in the player's files in keep; without them, in the game
    // folder itself.
    EXPECT_EQ(ReadText(folder / (c.links ? "keep/notes.dat" : "game/score.dat")), "table") << c.what;
    EXPECT_EQ(ReadText(folder / (c.links ? "keep/my.ini" : "game/sharoryad.INI")), "[Main]\n") << c.what;
  }
}

TEST(ReplaceFile, AnyFileNameWorks) {
  // The last name has 250 bytes. Adding ".sharoryad-tmp-" and six characters, 21 in all, would
  // make 271, over the 255 that common Linux file systems allow, so the temporary cannot simply
  // extend the file's name.
  const std::vector<std::string> names{
      "with spaces/score file.dat",
      "\xD0\xBF\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0/\xD1\x80\xD0\xB5\xD0\xBA\xD0\xBE\xD1\x80\xD0\xB4\xD1\x8B.dat",  // Cyrillic
      "not\xFF\xFEutf8/\xC0\xC1 bytes.dat",
      "long/" + std::string(250, 'n'),  // no room left in the name for a temporary's ending
  };
  for (const std::string& name : names) {
    ScratchFolder folder;
    const fs::path path = folder.Path() / name;
    fs::create_directories(path.parent_path());
    // The first save makes the file and the second replaces it, so both ways are tried with each
    // name.
    ReplaceFileContents(path, "first");
    ReplaceFileContents(path, "second");
    EXPECT_EQ(ReadText(path), "second") << name;
    // An exact match: a temporary of any name left beside the file would fail here.
    EXPECT_EQ(Names(path.parent_path()), std::set<std::string>{path.filename().string()}) << name;
  }
}

TEST(ReplaceFile, RefusesWhatItMustAndLeavesItAsItWas) {
  struct Case {
    const char* what;
    std::function<fs::path(const ScratchFolder&)> prepare;  // returns the path to replace
    // Set where permission bits are what must stop the save, since root is not held back by them.
    bool asPlayer;
    int error;
  };
  const Case cases[] = {
      {"a folder",
       [](const ScratchFolder& f) {
         fs::create_directories(f / "t" / "inside");
         return f / "t";
       },
       false, EISDIR},
      {"a pipe",
       [](const ScratchFolder& f) {
         test_support::MakeFifo(f / "t");
         return f / "t";
       },
       false, kNotRegularFile},
      {"a link to a device",
       [](const ScratchFolder& f) {
         fs::create_symlink("/dev/null", f / "t");
         return f / "t";
       },
       false, kNotRegularFile},
      {"a missing folder", [](const ScratchFolder& f) { return f / "gone" / "t"; }, false, ENOENT},
      {"a read-only file",
       [](const ScratchFolder& f) {
         WriteText(f / "t", "old");
         // A rename asks for write permission on the folder and not on the file it replaces, so a
         // read-only file is protected only if its own bits are looked at.
         fs::permissions(f / "t", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return f / "t";
       },
       true, EACCES},
      {"a folder the player may not write",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "ro");
         WriteText(f / "ro" / "t", "old");
         // The file is open to everyone, so the refusal can come only from its folder, which is
         // 0755 and not the player's.
         fs::permissions(f / "ro" / "t", fs::perms::all);
         fs::permissions(f / "ro", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
         return f / "ro" / "t";
       },
       true, EACCES},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const fs::path path = c.prepare(folder);
    // Looks at the entry without following it, so a link that was swapped for a plain file would
    // show up as a change of kind.
    const auto kindBefore = fs::symlink_status(path).type();
    // Only regular files are read: reading a pipe could block. For the other kinds the text stays
    // empty and is not compared later.
    const std::string before = fs::is_regular_file(path) ? ReadText(path) : "";
    const auto started = std::chrono::steady_clock::now();
    int error = 0;
    {
      // Lives only in this block, so the checks below run after the ordinary user's part has
      // ended.
      std::optional<test_support::OrdinaryUser> player;
      if (c.asPlayer) {
        player.emplace();
        ASSERT_TRUE(player->ok());
      }
      error = ErrorOfReplace(path, "new");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.what;
    EXPECT_EQ(error, c.error) << c.what << ": " << ReasonText(error);
    EXPECT_EQ(fs::symlink_status(path).type(), kindBefore) << c.what;
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(ReadText(path), before) << c.what;
    }
    // In the "missing folder" case there is no folder to list.
    if (fs::exists(path.parent_path())) {
      for (const std::string& name : Names(path.parent_path())) {
        EXPECT_FALSE(IsTemporaryNameOf(name, path.filename().string())) << c.what << ": left " << name;
      }
    }
  }
  // A process with enough rights could rename a regular file over the device, so it is checked
  // that /dev/null is still a device.
  EXPECT_TRUE(fs::exists("/dev/null") && !fs::is_regular_file("/dev/null"));
}

// A reader that opened the file before a save keeps the whole old file, and one that opens it
// afterwards the whole new one: nothing is ever truncated and rewritten in place.
TEST(ReplaceFile, AReaderSeesTheOldFileOrTheNewOneNeverAPart) {
  ScratchFolder folder;
  WriteText(folder / "f", std::string(5000, 'o'));
  // Opened before the save and read after it. The open stream stays with the old file even when
  // the name has moved on to a new one, so all 5000 'o' must still come; a rewrite in place would
  // show 'n' or a short file.
  std::ifstream early(folder / "f", std::ios::binary);
  ReplaceFileContents(folder / "f", std::string(3000, 'n'));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(early), {}), std::string(5000, 'o'));
  EXPECT_EQ(ReadText(folder / "f"), std::string(3000, 'n'));
}

// Killed at any moment while saving, the game leaves one whole file or the other.
TEST(ReplaceFile, AKilledSaveLeavesAWholeFile) {
  ScratchFolder folder;
  // The two texts differ in both letter and length, so a mixed or cut file can equal neither.
  const std::string first(4096, 'a');
  const std::string second(8192, 'b');
  WriteText(folder / "f", first);
  // The kill comes after 2 ms in the first round and 1.5 ms later in each following one, up to
  // 30.5 ms, to strike at different points of a save.
  for (int round = 0; round < 20; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves without end, so the kill falls somewhere in this loop and the child never returns
      // into the test code.
      for (;;) {
        ReplaceFileContents(folder / "f", second);
        ReplaceFileContents(folder / "f", first);
      }
    }
    ::usleep(static_cast<useconds_t>(2000 + 1500 * round));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Either text is right, as the kill may land before or after any rename. The child has been
    // waited for, so nothing writes to the file any more.
    const std::string now = ReadText(folder / "f");
    EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
  }
}

}  // namespace
}  // namespace files
