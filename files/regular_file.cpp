// Reading a regular file whole, refusing everything else before it can block.
#include "files/regular_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/descriptor.h"
#include "files/file_error.h"

namespace files {
namespace {

bool IsNothingThere(int error) { return error == ENOENT || error == ENOTDIR; }

ReadResult Unreadable(int error) { return {ReadStatus::kUnreadable, {}, error}; }

int KindError(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return 0;
  return S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile;
}

}  // namespace

ReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return IsNothingThere(errno) ? ReadResult{} : Unreadable(errno);
  }
  if (const int error = KindError(status); error != 0) return Unreadable(error);

  // Non-blocking in case the name was swapped for a pipe since the look above.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return IsNothingThere(errno) ? ReadResult{} : Unreadable(errno);
  if (::fstat(file.get(), &status) != 0) return Unreadable(errno);
  if (const int error = KindError(status); error != 0) return Unreadable(error);

  ReadResult result{ReadStatus::kRead, {}, 0};
  char buffer[65536];
  while (result.bytes.size() < maxBytes) {
    const std::size_t wanted = std::min(sizeof buffer, maxBytes - result.bytes.size());
    const ssize_t count = ::read(file.get(), buffer, wanted);
    if (count < 0) {
      if (errno == EINTR) continue;
      return Unreadable(errno);
    }
    if (count == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return result;
}

}  // namespace files
