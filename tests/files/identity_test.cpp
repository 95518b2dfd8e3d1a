// Telling versions of a file apart: only regular files have an identity, and any change shows.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "files/file_identity.h"
#include "files/regular_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_folder.h"

namespace files {
namespace {

using test_support::ScratchFolder;
namespace fs = std::filesystem;

// Each row builds one kind of path and states whether it has an identity. Links are followed, so a
// link counts as whatever it leads to.
TEST(RegularFileIdentity, OnlyRegularFilesHaveOne) {
  struct Case {
    const char* what;
    std::function<fs::path(const ScratchFolder&)> prepare;  // returns the path to look at
    bool hasIdentity;
  };
  const Case cases[] = {
      {"a file",
       [](const ScratchFolder& f) {
         test_support::WriteText(f / "a", "abc");
         return f / "a";
       },
       true},
      {"an empty file",
       [](const ScratchFolder& f) {
         test_support::WriteText(f / "a", "");
         return f / "a";
       },
       true},
      {"a link to a file",
       [](const ScratchFolder& f) {
         test_support::WriteText(f / "a", "abc");
         // The target is relative to the link's own folder, so it finds "a" wherever the scratch
         // folder lies.
         fs::create_symlink("a", f / "link");
         return f / "link";
       },
       true},
      {"nothing", [](const ScratchFolder& f) { return f / "none"; }, false},
      {"an empty name", [](const ScratchFolder&) { return fs::path(); }, false},
      {"a link to nothing",
       [](const ScratchFolder& f) {
         fs::create_symlink("none", f / "link");
         return f / "link";
       },
       false},
      {"a folder",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "d");
         return f / "d";
       },
       false},
      {"a pipe",
       [](const ScratchFolder& f) {
         // Opening a pipe for reading normally waits for a writer, and there is none here, so a
         // lookup that did so would hang the test.
         test_support::MakeFifo(f / "p");
         return f / "p";
       },
       false},
      {"a link to an endless device",
       [](const ScratchFolder& f) {
         fs::create_symlink("/dev/zero", f / "link");
         return f / "link";
       },
       false},
  };
  for (const Case& c : cases) {
    // A new folder for each case, because the cases reuse names: a second "link" in the same
    // folder would make create_symlink throw.
    ScratchFolder folder;
    const fs::path path = c.prepare(folder);
    const std::optional<FileIdentity> identity = RegularFileIdentity(path);
    EXPECT_EQ(identity.has_value(), c.hasIdentity) << c.what;
    // What a reader really opened is the same version as what was looked at.
    if (identity) {
      // Reached only for paths with an identity, so the pipe and the device are never opened here.
      EXPECT_EQ(IdentityOf(OpenRegularFile(path).info), *identity) << c.what;
    }
  }
}

TEST(RegularFileIdentity, AnyChangeMakesAnotherVersion) {
  struct Case {
    const char* what;
    std::function<void(const ScratchFolder&)> change;  // applied to folder / "a", which holds "abc"
    bool same;
  };
  const Case cases[] = {
      {"left alone", [](const ScratchFolder&) {}, true},
      {"read", [](const ScratchFolder& f) { test_support::ReadText(f / "a"); }, true},
      {"rewritten longer", [](const ScratchFolder& f) { test_support::WriteText(f / "a", "abcd"); }, false},
      {"touched",
       [](const ScratchFolder& f) {
         // Contents and size stay as they were; a whole second is a step that even coarse file
         // times can hold.
         fs::last_write_time(f / "a", fs::last_write_time(f / "a") + std::chrono::seconds(1));
       },
       false},
      {"replaced by a copy of the same size and time",
       [](const ScratchFolder& f) {
         test_support::WriteText(f / "b", "xyz");
         // Copied before the rename, while the old "a" is still there to read the time from. Both
         // files are then 3 bytes long with equal times, so size and modification time alone could
         // not tell them apart.
         fs::last_write_time(f / "b", fs::last_write_time(f / "a"));
         fs::rename(f / "b", f / "a");
       },
       false},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    test_support::WriteText(folder / "a", "abc");
    const std::optional<FileIdentity> before = RegularFileIdentity(folder / "a");
    // An assertion, since the value is dereferenced below; a failure ends the whole test, not just
    // this case.
    ASSERT_TRUE(before.has_value()) << c.what;
    c.change(folder);
    const std::optional<FileIdentity> after = RegularFileIdentity(folder / "a");
    ASSERT_TRUE(after.has_value()) << c.what;
    EXPECT_EQ(*after == *before, c.same) << c.what;
  }
}

}  // namespace
}  // namespace files
