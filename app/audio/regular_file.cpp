// Media files opened through the game's regular-file opener and handed to SDL as a stream.
#include "regular_file.h"

#include <sys/stat.h>

#include <cstdio>

#include "files/regular_file.h"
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
  // stat() follows links, so a link to a regular file passes.
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return IdentityOf(info);
}

SDL_RWops* OpenRegularFile(const std::string& path, FileIdentity* opened) {
  files::OpenResult file = files::OpenRegularFile(path);
  if (file.status != files::ReadStatus::kRead) return nullptr;
  // If fdopen() fails it has not taken the descriptor, which file.file still owns and closes on
  // return.
  std::FILE* stream = fdopen(file.file.get(), "rb");
  if (stream == nullptr) return nullptr;
  file.file.release();  // the stream owns it now
  // SDL_TRUE makes closing the SDL stream close the FILE and its descriptor too.
  SDL_RWops* source = Sdl().SDL_RWFromFP(stream, SDL_TRUE);
  if (source == nullptr) {
    // Without an SDL stream nobody else owns the FILE, so it is closed here.
    std::fclose(stream);
    return nullptr;
  }
  // Written only on success; a failed open leaves the caller's value as it was.
  if (opened != nullptr) *opened = IdentityOf(file.info);
  return source;
}

}  // namespace audio
