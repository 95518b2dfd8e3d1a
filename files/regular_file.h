// Reading a file whole, only when it is a regular file, without ever waiting on a pipe or a device.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

#include "files/descriptor.h"

namespace files {

enum class ReadStatus {
  kRead,        // bytes hold the file's first bytes, at most the limit
  kMissing,     // nothing of that name (a link to nothing counts as nothing)
  kUnreadable,  // something is there but cannot be read: error says why
};

struct ReadResult {
  ReadStatus status = ReadStatus::kMissing;
  std::string bytes;
  int error = 0;  // an errno value or kNotRegularFile when unreadable
};

struct OpenResult {
  ReadStatus status = ReadStatus::kMissing;
  Descriptor file;      // open for reading when status is kRead
  struct stat info {};  // what was really opened
  int error = 0;        // an errno value or kNotRegularFile when unreadable
};

// Opens `path` for reading when it is a regular file. Links are followed. A folder, pipe, device
// or socket is unreadable and never opened for long: opening a pipe would wait for a writer, and a
// device may never end. What was opened is checked again, so a name swapped meanwhile is refused.
OpenResult OpenRegularFile(const std::filesystem::path& path);

// The same, read whole: the file's first bytes, at most `maxBytes`.
ReadResult ReadRegularFile(const std::filesystem::path& path,
                           std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace files
