// The reason texts of file errors.
#include "files/file_error.h"

#include <cstring>

namespace files {

std::string ReasonText(int error) {
  switch (error) {
    case kNotRegularFile:
      return "это не обычный файл";
    case kLockBusy:
      return "файл занят другой копией игры";
    default:
      // The returned string copies the text at once, since a later strerror call may overwrite its
      // buffer.
      return std::strerror(error);
  }
}

// The text is built once, at construction; what() only hands it back.
FileError::FileError(int error) : std::runtime_error(ReasonText(error)), error_(error) {}

}  // namespace files
