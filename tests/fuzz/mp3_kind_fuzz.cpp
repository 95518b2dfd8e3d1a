// Fuzz target: any bytes judged as a music file by their first bytes. The check reads only where
// it asks to, never past the end, and its verdict depends on nothing but the bytes.
#include <cstdint>
#include <string>

#include "audio/mp3_kind.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  int reads = 0;
  const audio::ReadAt read = [&](std::uint64_t offset, std::size_t count) {
    ++reads;
    FUZZ_CHECK(count <= 4096);
    return offset >= bytes.size() ? std::string() : bytes.substr(offset, count);
  };
  const bool mayBeMp3 = audio::MayBeMp3(read);
  // A handful of reads whatever the file holds: tags are skipped by their sizes, not read.
  FUZZ_CHECK(reads <= 40);
  FUZZ_CHECK(audio::MayBeMp3(read) == mayBeMp3);
  if (size == 0) FUZZ_CHECK(!mayBeMp3);
  if (bytes.starts_with("RIFF") || bytes.starts_with("OggS") || bytes.starts_with("fLaC") || bytes.starts_with("MThd"))
    FUZZ_CHECK(!mayBeMp3);
  return 0;
}
