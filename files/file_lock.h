// An advisory lock that copies of the game take before they read, change and write a shared file.
#pragma once

#include <chrono>
#include <filesystem>

#include "files/descriptor.h"
#include "files/file_error.h"

namespace files {

// Held from construction to destruction. The lock lives on a file of its own beside the guarded
// file's final target ("<name>.sharoryad-lock", never removed): the guarded file is replaced by a
// rename at every save, so a lock on it would stay with the old, unlinked file while the next copy
// of the game opens the new one and locks that, and both would go ahead. The lock file is never
// replaced, so everyone who follows this rule locks the same file. Its name carries the game's own
// mark: beside a link target in the player's folder, "<name>.lock" may well be somebody else's.
//
// Earlier versions of the game locked "<name>.lock". Where that file is there and is a regular
// file, it is locked too (after our own, so that no two copies ever wait on each other), so that
// an older copy of the game playing at the same time still takes turns; it is never made.
class FileLock {
 public:
  // Waits up to `patience` for other holders; throws FileError (kLockBusy) when it runs out, or
  // with the system's reason when the lock file cannot be made (a folder that refuses it), or
  // LockFileError when something under the lock file's name cannot be opened as one. Never waits
  // longer.
  FileLock(const std::filesystem::path& guardedFile, std::chrono::milliseconds patience);
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  // Closing a descriptor releases its lock.
  Descriptor own_;
  Descriptor earlier_;
};

// Something stands under the lock file's name that cannot serve as one (a folder, a pipe, a device,
// a link, a file we may not open): the lock file is at fault, not the guarded file, which may not
// even exist.
class LockFileError : public FileError {
 public:
  LockFileError(std::filesystem::path lockFile, int error) : FileError(error), lockFile_(std::move(lockFile)) {}
  const std::filesystem::path& LockFile() const { return lockFile_; }

 private:
  std::filesystem::path lockFile_;
};

// The lock file for a guarded file: beside its final target, so links to one file share a lock.
std::filesystem::path LockFileFor(const std::filesystem::path& guardedFile);

}  // namespace files
