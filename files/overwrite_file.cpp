// The in-place writer: the old bytes stay until the new ones are ready to go over them.
#include "files/overwrite_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/descriptor.h"
#include "files/file_error.h"

namespace files {
namespace {

void RefuseAnythingButAFile(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) throw FileError(EISDIR);
  if (!S_ISREG(status.st_mode)) throw FileError(kNotRegularFile);
}

// Some file systems cannot set space aside; the write itself then finds out whether it fits.
bool CannotReserve(int error) { return error == EOPNOTSUPP || error == EINVAL || error == ENODEV; }

}  // namespace

void OverwriteFileContents(const std::filesystem::path& path, std::string_view bytes) {
  // Looked at before the open, which could wait for a pipe's reader or wake a device.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) throw FileError(errno);
  RefuseAnythingButAFile(status);

  // No O_CREAT and no O_TRUNC: nothing is made, and nothing is lost before the write.
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) throw FileError(errno);
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0) throw FileError(errno);
  RefuseAnythingButAFile(opened);  // the name may have been swapped since the look above
  if (::fcntl(file.get(), F_SETFL, 0) != 0) throw FileError(errno);

  const auto newSize = static_cast<off_t>(bytes.size());
  if (newSize > opened.st_size) {
    const int error = ::posix_fallocate(file.get(), 0, newSize);
    if (error != 0 && !CannotReserve(error)) {
      // A reservation cut short may have grown the file: give back what it took.
      [[maybe_unused]] const int restored = ::ftruncate(file.get(), opened.st_size);
      throw FileError(error);
    }
  }
  for (off_t at = 0; at < newSize;) {
    const ssize_t written = ::pwrite(file.get(), bytes.data() + at, bytes.size() - static_cast<std::size_t>(at), at);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno);
    }
    at += written;
  }
  if (::ftruncate(file.get(), newSize) != 0) throw FileError(errno);
  if (::fsync(file.get()) != 0) throw FileError(errno);
  if (file.Close() != 0) throw FileError(errno);
}

}  // namespace files
