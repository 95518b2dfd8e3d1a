// The lock file beside a shared file, locked with flock and a bounded wait.
#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "files/file_error.h"
#include "files/replace_file.h"

namespace files {
namespace {

constexpr std::chrono::milliseconds kPollInterval{10};
constexpr const char* kLockSuffix = ".sharoryad-lock";
constexpr const char* kEarlierLockSuffix = ".lock";

// O_NOFOLLOW: a link planted under the lock file's name is refused, not followed to create or
// open some other file. O_NONBLOCK: a pipe planted there must not hold the window up.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// Whatever stands under the lock file's name is at fault; when nothing does, the folder refused it.
[[noreturn]] void ThrowOpenError(const std::filesystem::path& lockFile, int error) {
  struct stat named {};
  if (::lstat(lockFile.c_str(), &named) == 0) throw LockFileError(lockFile, error);
  throw FileError(error);
}

Descriptor OpenLockFile(const std::filesystem::path& lockFile) {
  Descriptor fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0666));
  int error = errno;
  // A lock file made by another player may be read-only for us; a lock needs no write access.
  // When there is none to open, the refused create is the reason to report.
  if (fd.get() < 0 && error == EACCES) {
    fd.reset(::open(lockFile.c_str(), O_RDONLY | kOpenFlags));
    if (fd.get() < 0 && errno != ENOENT) error = errno;
  }
  if (fd.get() < 0) ThrowOpenError(lockFile, error == ELOOP ? kNotRegularFile : error);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) ThrowOpenError(lockFile, errno);
  if (!S_ISREG(status.st_mode)) ThrowOpenError(lockFile, kNotRegularFile);
  return fd;
}

// Only a regular file that is already there: anything else under that name is not an earlier
// game's lock, and opening a device could do anything.
Descriptor OpenEarlierLockFile(const std::filesystem::path& lockFile) {
  struct stat named {};
  if (::lstat(lockFile.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return Descriptor();
  Descriptor fd(::open(lockFile.c_str(), O_RDONLY | kOpenFlags));
  struct stat opened {};
  if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return Descriptor();
  return fd;
}

void Lock(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
      throw FileError(error == EWOULDBLOCK ? kLockBusy : error);
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace

std::filesystem::path LockFileFor(const std::filesystem::path& guardedFile) {
  std::filesystem::path lockFile = FollowLinks(guardedFile);
  lockFile += kLockSuffix;
  return lockFile;
}

FileLock::FileLock(const std::filesystem::path& guardedFile, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  own_ = OpenLockFile(LockFileFor(guardedFile));
  Lock(own_.get(), deadline);
  std::filesystem::path earlier = FollowLinks(guardedFile);
  earlier += kEarlierLockSuffix;
  earlier_ = OpenEarlierLockFile(earlier);
  if (earlier_.get() >= 0) Lock(earlier_.get(), deadline);
}

}  // namespace files
