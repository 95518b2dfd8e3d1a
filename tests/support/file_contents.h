// Reading and writing a test file's bytes whole, and making a FIFO where a file is expected.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

// A file that cannot be opened gives an empty vector, the same result as an empty file.
inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held; the stream closes on return, so a read that follows finds the
// bytes.
inline void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream ends with the statement, which flushes and closes the file.
inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The path must be free: mkfifo refuses an existing one, and the test program then aborts at once.
inline void MakeFifo(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0666) != 0) std::abort();
}

}  // namespace test_support
