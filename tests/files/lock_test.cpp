// The lock that two games take around a read-change-write of a shared file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "files/file_error.h"
#include "files/file_lock.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_folder.h"

namespace files {
namespace {

using test_support::Names;
using test_support::ReadText;
using test_support::ScratchFolder;
using test_support::WriteText;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Pits FileLock against a lock held by another thread, a child process or a bare flock, and checks
// who gets it, how long the loser waits and what is left in the folder. ErrorOfLock turns one
// attempt into a number: 0 when the lock was taken, otherwise the code carried by the FileError.
// Its lock is a local object, so a success is released before the call returns and holds up no
// later attempt. Where a test needs the lock held, it takes that one separately first.
int ErrorOfLock(const fs::path& file, std::chrono::milliseconds patience) {
  try {
    const FileLock lock(file, patience);
  } catch (const FileError& error) {
    return error.Error();
  }
  return 0;
}

TEST(FileLock, AHeldLockMakesTheOtherWaitNoLongerThanItsPatience) {
  ScratchFolder folder;
  std::optional<FileLock> held;
  held.emplace(folder / "score.dat", std::chrono::milliseconds(0));

  int error = 0;
  const auto started = Clock::now();
  // The 300 ms must be used up in full before kLockBusy; the upper bound of 900 ms leaves 600 ms
  // for thread start and scheduling.
  std::thread other([&] { error = ErrorOfLock(folder / "score.dat", std::chrono::milliseconds(300)); });
  other.join();
  const auto waited = Clock::now() - started;
  EXPECT_EQ(error, kLockBusy);
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_LT(waited, std::chrono::milliseconds(900));

  // Released while the other waits: it gets the lock.
  std::thread later([&] { error = ErrorOfLock(folder / "score.dat", std::chrono::seconds(5)); });
  // Gives the thread time to start waiting. The release comes after about 100 ms, far inside its
  // patience of 5 s, so error must go from kLockBusy back to 0.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  held.reset();
  // The other thread writes error, so it may be read only after the join.
  later.join();
  EXPECT_EQ(error, 0);
}

TEST(FileLock, AnotherProcessHoldingItIsSeen) {
  ScratchFolder folder;
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FileLock lock(folder / "score.dat", std::chrono::milliseconds(0));
    char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
    // Blocks until the parent has made its failed attempt. The _exit that follows runs no
    // destructors, so the lock ends with the process and not through FileLock.
    if (::read(release[0], &byte, 1) != 1) ::_exit(1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(ErrorOfLock(folder / "score.dat", std::chrono::milliseconds(200)), kLockBusy);
  ASSERT_EQ(::write(release[1], &byte, 1), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  // The child has been waited for and is gone, so a patience of zero must be enough.
  EXPECT_EQ(ErrorOfLock(folder / "score.dat", std::chrono::milliseconds(0)), 0);
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST(FileLock, LinksToOneFileShareItsLock) {
  ScratchFolder folder;
  fs::create_directory(folder / "keep");
  WriteText(folder / "keep" / "scores", "table");
  fs::create_symlink("keep/scores", folder / "score.dat");
  const FileLock held(folder / "keep" / "scores", std::chrono::milliseconds(0));
  // Busy because the lock file is named after the resolved target, keep/scores, and not after the
  // link.
  EXPECT_EQ(ErrorOfLock(folder / "score.dat", std::chrono::milliseconds(50)), kLockBusy);
  EXPECT_EQ(LockFileFor(folder / "score.dat"), folder / "keep" / "scores.sharoryad-lock");
  EXPECT_EQ(Names(folder / "keep"), (std::set<std::string>{"scores", "scores.sharoryad-lock"}));
  EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"keep", "score.dat"}));
}

TEST(FileLock, NothingPlantedAsTheLockFileIsFollowedOrWaitedOn) {
  ScratchFolder folder;
  WriteText(folder / "victim", "precious");
  // Followed, "a" would lead to victim and "b" would create made, while opening the pipe "c" could
  // block for want of a partner.
  fs::create_symlink(folder / "victim", folder / "a.sharoryad-lock");
  fs::create_symlink(folder / "made", folder / "b.sharoryad-lock");
  test_support::MakeFifo(folder / "c.sharoryad-lock");
  for (const char* name : {"a", "b", "c"}) {
    const auto started = Clock::now();
    EXPECT_EQ(ErrorOfLock(folder / name, std::chrono::milliseconds(0)), kNotRegularFile) << name;
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(1)) << name;
    try {
      const FileLock lock(folder / name, std::chrono::milliseconds(0));
    } catch (const LockFileError& error) {
      EXPECT_EQ(error.LockFile(), folder / (std::string(name) + ".sharoryad-lock"));
    }
  }
  // Nothing stands there: the folder refused the lock file, which is no fault of a lock file.
  EXPECT_THROW(
      {
        try {
          // The inner catch sees a LockFileError first; only some other FileError gets out to
          // satisfy EXPECT_THROW.
          const FileLock lock(folder / "gone" / "score.dat", std::chrono::milliseconds(0));
        } catch (const LockFileError&) {
          ADD_FAILURE() << "a lock file that is not there was blamed";
        }
      },
      FileError);
  EXPECT_EQ(ReadText(folder / "victim"), "precious");
  EXPECT_FALSE(fs::exists(folder / "made"));
}

// An older copy of the game locks "<name>.lock". The game takes turns with it where that file is,
// but never makes it, nor follows or waits on anything else standing under its name.
TEST(FileLock, AnEarlierCopysLockFileIsTakenWhereItIsButNeverMade) {
  ScratchFolder folder;
  { const FileLock lock(folder / "score.dat", std::chrono::milliseconds(0)); }
  EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"score.dat.sharoryad-lock"});

  // An older copy holds its lock: ours waits for it as for one of its own kind.
  WriteText(folder / "score.dat.lock", "");
  std::optional<Descriptor> olderCopy;
  olderCopy.emplace(::open((folder / "score.dat.lock").c_str(), O_RDWR | O_CLOEXEC));
  // A flock belongs to the open file and not to the process, so this descriptor shuts out FileLock
  // even from within the same process.
  ASSERT_EQ(::flock(olderCopy->get(), LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(ErrorOfLock(folder / "score.dat", std::chrono::milliseconds(100)), kLockBusy);
  olderCopy.reset();
  EXPECT_EQ(ErrorOfLock(folder / "score.dat", std::chrono::milliseconds(0)), 0);

  WriteText(folder / "victim", "precious");
  const std::function<void(const fs::path&)> plants[] = {
      [&](const fs::path& p) { fs::create_symlink(folder / "victim", p); },
      [&](const fs::path& p) { fs::create_symlink(folder / "made", p); },
      [](const fs::path& p) { test_support::MakeFifo(p); },
      [](const fs::path& p) { fs::create_directory(p); },
  };
  for (const auto& plant : plants) {
    // remove deletes a link itself and not its target, and an empty folder too, so the name is
    // free for the next plant.
    fs::remove(folder / "score.dat.lock");
    plant(folder / "score.dat.lock");
    const auto started = Clock::now();
    // Unlike something planted under the game's own lock name, these are passed over and the lock
    // is still granted.
    EXPECT_EQ(ErrorOfLock(folder / "score.dat", std::chrono::milliseconds(0)), 0);
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
  }
  EXPECT_EQ(ReadText(folder / "victim"), "precious");
  EXPECT_FALSE(fs::exists(folder / "made"));
}

}  // namespace
}  // namespace files
