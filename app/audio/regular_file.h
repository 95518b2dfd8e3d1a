// Opening media for reading: only regular files, so that a pipe or a device never holds up the game.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

struct SDL_RWops;

namespace audio {

// What tells one version of a file from another: a file replaced, rewritten or touched differs.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const FileIdentity&) const = default;
};

// The identity of `path` when it is a regular file (links followed); nothing when it is missing,
// unreachable or anything else: a folder, a FIFO, a device such as /dev/zero.
std::optional<FileIdentity> RegularFileIdentity(const std::string& path);

// Opens `path` for reading when it is a regular file (files::OpenRegularFile), never blocking on a
// pipe; nullptr otherwise, as for a missing file. The identity of what was really opened goes to
// `opened` when given.
SDL_RWops* OpenRegularFile(const std::string& path, FileIdentity* opened = nullptr);

}  // namespace audio
