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
  // of another kind (see mp3_kind.h: it never reaches the decoder), the first frame the decoder
  // finds is not MPEG layer III, or the decoder finds no sound in it. Uses libmpg123 only, never
  // the output's library, so it may run while the output is still opening. Throws
  // std::runtime_error only when libmpg123 cannot be loaded.
  //
  // The piece is MPEG layer III throughout: it ends at the first frame of another layer, as at the
  // end of the file, and that frame is never decoded. Only a piece joined from several files has
  // one; libmpg123's layer II decoder would print remarks on the terminal and make noise at full
  // scale of some, and it takes AAC for layer I. Layer III frames of another sample rate or
  // channel count play on: the decoder gives them in the first frame's format.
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
  // Opens the decoder on the file from its beginning, as the piece was first opened; false when
  // it does not start with layer III frames.
  bool OpenDecoder();
  // Opens the decoder at the first frame to sound, which it has read; `cutting` the encoder's
  // delay and padding, as the piece plays, or not.
  bool OpenDecoder(bool cutting);
  bool Start();
  // Decodes the next frame of the piece into `sound` (the decoder's own buffer, kept until its
  // next call), which may hold nothing; false at the end of the piece.
  bool DecodeFrame(const unsigned char*& sound, std::size_t& bytes);
  // Decodes frames into the conversion stream up to the next sound; at the end, lets out what the
  // stream holds.
  void DecodeMore();

  files::Descriptor file_;
  mpg123_handle_struct* decoder_ = nullptr;
  long rate_ = 0;
  int channels_ = 0;
  // The decoder has read a frame that is not yet decoded: the first one, once it is opened.
  bool framePending_ = false;
  std::unique_ptr<Conversion> conversion_;
  // Decoded by Start() and not yet handed to the conversion.
  std::vector<unsigned char> firstSound_;
  int lengthMs_ = 0;
  bool decoded_ = false;  // the decoder has reached the end, and the conversion has its last input
};

// Milliseconds of `samples` at `rate`, clamped to what an int holds: a header may claim any
// number of frames.
int SamplesToMilliseconds(std::int64_t samples, long rate);

}  // namespace audio
