// Regular-file checks and opening over POSIX calls, handed to SDL as a stream.
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "sdl_library.h"

namespace audio {
namespace {

FileIdentity IdentityOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec), static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

}  // namespace

std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return IdentityOf(info);
}

SDL_RWops* OpenRegularFile(const std::string& path, FileIdentity* opened) {
  // Checked before the open too: opening some devices has effects of its own.
  if (!RegularFileIdentity(path)) return nullptr;
  // Non-blocking, so a FIFO put in place meanwhile cannot make the open wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    return nullptr;
  }
  SDL_RWops* stream = Sdl().SDL_RWFromFP(file, SDL_TRUE);
  if (stream == nullptr) {
    std::fclose(file);
    return nullptr;
  }
  if (opened != nullptr) *opened = IdentityOf(info);
  return stream;
}

}  // namespace audio
