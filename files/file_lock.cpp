// The lock file beside a shared file, locked with flock and a bounded wait.
#include "files/file_lock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_error.h"
#include "files/replace_file.h"

namespace files {
namespace {

constexpr std::chrono::milliseconds kPollInterval{10};

// O_NOFOLLOW: a link planted under the lock file's name is refused, not followed to create or
// open some other file. O_NONBLOCK: a pipe planted there must not hold the window up.
int OpenLockFile(const std::filesystem::path& lockFile) {
  constexpr int kCommon = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | kCommon, 0666);
  int error = errno;
  // A lock file made by another player may be read-only for us; a lock needs no write access.
  // When there is none to open, the refused create is the reason to report.
  if (fd < 0 && error == EACCES) {
    fd = ::open(lockFile.c_str(), O_RDONLY | kCommon);
    if (fd < 0 && errno != ENOENT) error = errno;
  }
  if (fd < 0) throw FileError(error == ELOOP ? kNotRegularFile : error);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw FileError(kNotRegularFile);
  }
  return fd;
}

}  // namespace

std::filesystem::path LockFileFor(const std::filesystem::path& guardedFile) {
  std::filesystem::path lockFile = FollowLinks(guardedFile);
  lockFile += ".lock";
  return lockFile;
}

FileLock::FileLock(const std::filesystem::path& guardedFile, std::chrono::milliseconds patience)
    : fd_(OpenLockFile(LockFileFor(guardedFile))) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd_);
      throw FileError(error == EWOULDBLOCK ? kLockBusy : error);
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

FileLock::~FileLock() {
  // Closing the only descriptor releases the lock.
  ::close(fd_);
}

}  // namespace files
