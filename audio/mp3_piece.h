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
  // The piece in the open file, or nothing when the file is not MPEG audio (see mp3_kind.h; any
  // other kind never reaches the decoder) or the decoder cannot read its first frame. Throws
  // std::runtime_error only when the audio libraries cannot be loaded.
  static std::shared_ptr<Mp3Piece> Open(files::Descriptor file);
  ~Mp3Piece() override;
  Mp3Piece(const Mp3Piece&) = delete;
  Mp3Piece& operator=(const Mp3Piece&) = delete;

  std::size_t Read(std::int16_t* out, std::size_t frames) override;
  void Rewind() override;
  int LengthMs() const override { return lengthMs_; }

 private:
  explicit Mp3Piece(files::Descriptor file) : file_(std::move(file)) {}
  bool Start();
  // Decodes the next block into the conversion stream; at the end, lets out what the stream holds.
  void DecodeMore();

  files::Descriptor file_;
  mpg123_handle_struct* decoder_ = nullptr;
  std::unique_ptr<Conversion> conversion_;
  std::vector<unsigned char> block_;
  int lengthMs_ = 0;
  bool decoded_ = false;  // the decoder has reached the end, and the conversion has its last input
};

}  // namespace audio
