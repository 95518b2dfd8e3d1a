// The fuzz input as an open file, as the sound room's readers take their files.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "files/descriptor.h"

// A file in memory holding `data`; closed with the descriptor.
inline files::Descriptor MemoryFile(const std::uint8_t* data, std::size_t size) {
  files::Descriptor file(memfd_create("fuzz-input", 0));
  if (file.get() < 0) return file;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t wrote = write(file.get(), data + done, size - done);
    if (wrote <= 0) return files::Descriptor();
    done += static_cast<std::size_t>(wrote);
  }
  return file;
}
