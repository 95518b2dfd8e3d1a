// A fresh folder per test that the unprivileged user can enter, and small file helpers.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_folder.h"

namespace files_test {

// Open to everyone, so a test may act as an ordinary player inside it.
class ScratchFolder : public test_support::ScratchFolder {
 public:
  ScratchFolder() : test_support::ScratchFolder("files-test", Access::kEveryone) {}
};

using test_support::Names;

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

inline void MakeFifo(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0666) != 0) std::abort();
}

}  // namespace files_test
