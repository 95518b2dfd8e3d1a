// A piece of MP3 music, decoded by libmpg123 a block at a time while it plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/conversion.h"
#include "audio/output.h"
#include "files/descriptor.h"

struct mpg123_handle_struct;

namespace audio {

class Mp3Piece final : public MusicSource {
 public:
  // The piece in the open file, decoded up to its first sound; nothing when the file is plainly
  // of another kind (see mp3_kind.h: it never reaches the decoder) or the decoder finds no sound
  // in it. Uses libmpg123 only, never the output's library, so it may run while the output is
  // still opening. Throws std::runtime_error only when libmpg123 cannot be loaded.
  static std::shared_ptr<Mp3Piece> Open(files::Descriptor file);
  ~Mp3Piece() override;
  Mp3Piece(const Mp3Piece&) = delete;
  Mp3Piece& operator=(const Mp3Piece&) = delete;

  // Makes the conversion to the output's format, once the output is open; false when SDL
  // cannot make one. Until then Read() gives nothing.
  bool PrepareForOutput();

  std::size_t Read(std::int16_t* out, std::size_t frames) override;
  void Rewind() override;
  int LengthMs() const override { return lengthMs_; }

 private:
  explicit Mp3Piece(files::Descriptor file) : file_(std::move(file)) {}
  // Opens the decoder on the file from its beginning, as the piece was first opened.
  bool OpenDecoder();
  bool Start();
  // Decodes the next block into the conversion stream; at the end, lets out what the stream holds.
  void DecodeMore();

  files::Descriptor file_;
  mpg123_handle_struct* decoder_ = nullptr;
  long rate_ = 0;
  int channels_ = 0;
  std::unique_ptr<Conversion> conversion_;
  std::vector<unsigned char> block_;
  // Bytes of block_ decoded by Start() and not yet handed to the conversion.
  std::size_t firstSoundBytes_ = 0;
  int lengthMs_ = 0;
  bool decoded_ = false;  // the decoder has reached the end, and the conversion has its last input
};

// Milliseconds of `samples` at `rate`, clamped to what an int holds: a header may claim any
// number of frames.
int SamplesToMilliseconds(std::int64_t samples, long rate);

}  // namespace audio
