// Fuzz target: any bytes as a music piece, as the game plays it: opened (checked up to its first
// sound), a few seconds read, rewound and read again. The second reading is the first one again,
// and the length never goes below zero, whatever the headers claim.
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/mp3_piece.h"
#include "audio/output.h"
#include "fuzz_check.h"
#include "memory_file.h"

namespace {

// Three seconds at the output's rate, a mixer block at a time.
constexpr std::size_t kBlockFrames = 1024;
constexpr std::size_t kBlocks = 3 * audio::kOutputRate / kBlockFrames;

std::vector<std::int16_t> ReadSeconds(audio::Mp3Piece& piece) {
  std::vector<std::int16_t> sound;
  std::vector<std::int16_t> block(kBlockFrames * audio::kOutputChannels);
  for (std::size_t i = 0; i < kBlocks; ++i) {
    const std::size_t frames = piece.Read(block.data(), kBlockFrames);
    FUZZ_CHECK(frames <= kBlockFrames);
    sound.insert(sound.end(), block.begin(),
                 block.begin() + static_cast<std::ptrdiff_t>(frames * audio::kOutputChannels));
    if (frames < kBlockFrames) break;
  }
  return sound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  files::Descriptor file = MemoryFile(data, size);
  if (file.get() < 0) return 0;
  const std::shared_ptr<audio::Mp3Piece> piece = audio::Mp3Piece::Open(std::move(file));
  if (piece == nullptr) return 0;
  FUZZ_CHECK(piece->LengthMs() >= 0);
  FUZZ_CHECK(piece->PrepareForOutput());
  const std::vector<std::int16_t> first = ReadSeconds(*piece);
  // A piece that opened has a first sound.
  FUZZ_CHECK(!first.empty());
  piece->Rewind();
  const std::vector<std::int16_t> again = ReadSeconds(*piece);
  FUZZ_CHECK(again == first);
  return 0;
}
