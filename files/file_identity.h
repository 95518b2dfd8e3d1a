// Telling one version of a file from another without reading it, for readers that keep what they read.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace files {

// A file replaced, rewritten or touched differs from what it was.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const FileIdentity&) const = default;
};

// The identity of what `info` describes, for example OpenResult::info of a file just opened.
FileIdentity IdentityOf(const struct stat& info);

// The identity of `path` when it is a regular file (links followed); nothing when it is missing,
// unreachable or anything else: a folder, a FIFO, a device such as /dev/zero.
std::optional<FileIdentity> RegularFileIdentity(const std::filesystem::path& path);

}  // namespace files
