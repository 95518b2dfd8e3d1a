// An advisory lock that copies of the game take before they read, change and write a shared file.
#pragma once

#include <chrono>
#include <filesystem>

namespace files {

// Held from construction to destruction. The lock lives on a file of its own beside the guarded
// file's final target ("<name>.lock", never removed): the guarded file is replaced by a rename at
// every save, so a lock on it would stay with the old, unlinked file while the next copy of the
// game opens the new one and locks that, and both would go ahead. The lock file is never
// replaced, so everyone who follows this rule locks the same file.
class FileLock {
 public:
  // Waits up to `patience` for other holders; throws FileError (kLockBusy) when it runs out, or
  // with the system's reason when the lock file cannot be made or opened. Never waits longer.
  FileLock(const std::filesystem::path& guardedFile, std::chrono::milliseconds patience);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

// The lock file for a guarded file: beside its final target, so links to one file share a lock.
std::filesystem::path LockFileFor(const std::filesystem::path& guardedFile);

}  // namespace files
