// The reason a file could not be read, replaced or locked, as the system states it.
#pragma once

#include <stdexcept>
#include <string>

namespace files {

// Not an errno value: the path names a folder, a pipe, a device or a socket, which the game never
// reads or replaces (a pipe would block the window, a device could be anything).
inline constexpr int kNotRegularFile = -1;
// Not an errno value: another game held the lock for longer than we wait.
inline constexpr int kLockBusy = -2;

// The system's text for an errno value, or ours for the two values above.
std::string ReasonText(int error);

// A failed replace or lock; what() is the reason text, Error() the value it came from.
class FileError : public std::runtime_error {
 public:
  explicit FileError(int error);
  int Error() const { return error_; }

 private:
  int error_;
};

}  // namespace files
