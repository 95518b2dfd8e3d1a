// Opening and reading a regular file, refusing everything else before it can block.
#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/descriptor.h"
#include "files/file_error.h"

namespace files {
namespace {

bool IsNothingThere(int error) { return error == ENOENT || error == ENOTDIR; }

OpenResult NotOpened(ReadStatus status, int error) {
  OpenResult result;
  result.status = status;
  result.error = error;
  return result;
}

OpenResult FailedOpen(int error) {
  return IsNothingThere(error) ? NotOpened(ReadStatus::kMissing, 0) : NotOpened(ReadStatus::kUnreadable, error);
}

int KindError(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return 0;
  return S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile;
}

}  // namespace

OpenResult OpenRegularFile(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return FailedOpen(errno);
  if (const int error = KindError(status); error != 0) return NotOpened(ReadStatus::kUnreadable, error);

  // Non-blocking in case the name was swapped for a pipe since the look above.
  OpenResult result;
  result.file.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (result.file.get() < 0) return FailedOpen(errno);
  if (::fstat(result.file.get(), &result.info) != 0) return NotOpened(ReadStatus::kUnreadable, errno);
  if (const int error = KindError(result.info); error != 0) return NotOpened(ReadStatus::kUnreadable, error);
  // A regular file reads the same either way; readers that wait on a read get the usual mode back.
  if (::fcntl(result.file.get(), F_SETFL, 0) != 0) return NotOpened(ReadStatus::kUnreadable, errno);
  result.status = ReadStatus::kRead;
  return result;
}

ReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  const OpenResult opened = OpenRegularFile(path);
  if (opened.status != ReadStatus::kRead) return {opened.status, {}, opened.error};

  ReadResult result{ReadStatus::kRead, {}, 0};
  char buffer[65536];
  while (result.bytes.size() < maxBytes) {
    const std::size_t wanted = std::min(sizeof buffer, maxBytes - result.bytes.size());
    const ssize_t count = ::read(opened.file.get(), buffer, wanted);
    if (count < 0) {
      if (errno == EINTR) continue;
      return {ReadStatus::kUnreadable, {}, errno};
    }
    if (count == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return result;
}

}  // namespace files
