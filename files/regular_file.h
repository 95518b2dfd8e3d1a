// Reading a file whole, only when it is a regular file, without ever waiting on a pipe or a device.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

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

// Links are followed. A folder, pipe, device or socket is unreadable and never opened for long:
// opening a pipe would wait for a writer, and a device may never end.
ReadResult ReadRegularFile(const std::filesystem::path& path,
                           std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace files
