// MP3 pieces: libmpg123 decodes to 16-bit samples at the piece's own rate, SDL's audio stream
// converts them to the output's format.
#include "audio/mp3_piece.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "audio/conversion.h"
#include "audio/mp3_kind.h"
#include "audio/sdl_library.h"

namespace audio {
namespace {

// How far the decoder searches for the next frame after bytes that are not one, at the start of
// the piece (past a cut-off frame or stray bytes) and after a damaged frame. Far beyond the
// largest frame, and still a few milliseconds of reading where a file holds only noise.
constexpr long kResyncLimitBytes = static_cast<long>(kFirstFrameSearchBytes);
// Frames in a row that may give no sound before the piece has ended: the encoder's padding, cut
// from the end of a piece as its header says, lasts eight frames at most. More such frames end the
// piece rather than have the mixer wait while every frame to the end of the file decodes to
// nothing.
constexpr int kFramesWithoutSound = 16;
// The frames cut from the start of a piece at most: the encoder's delay as its header claims it
// (up to 4,095 samples) and the decoder's own 529, in frames of 576 samples.
constexpr int kFramesCutAtStart = 8;
constexpr int kLayerIII = 3;

std::string ReadFileAt(int fd, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  const ssize_t got = pread(fd, bytes.data(), count, static_cast<off_t>(offset));
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
}

// Whether the frame the decoder has read last is of layer III, judged by its header alone.
bool IsLayerIII(mpg123_handle* decoder) {
  mpg123_frameinfo2 frame{};
  return Mpg123().mpg123_info(decoder, &frame) == MPG123_OK && frame.layer == kLayerIII;
}

}  // namespace

int SamplesToMilliseconds(std::int64_t samples, long rate) {
  if (samples <= 0 || rate <= 0) return 0;
  // Whole seconds first: samples * 1000 itself could overflow.
  const std::int64_t seconds = samples / rate;
  if (seconds >= INT_MAX / 1000) return INT_MAX;
  return static_cast<int>(seconds * 1000 + ((samples % rate) * 1000 + rate / 2) / rate);
}

std::shared_ptr<Mp3Piece> Mp3Piece::Open(files::Descriptor file) {
  const int fd = file.get();
  if (!MayBeMp3([fd](std::uint64_t offset, std::size_t count) { return ReadFileAt(fd, offset, count); }))
    return nullptr;
  std::shared_ptr<Mp3Piece> piece(new Mp3Piece(std::move(file)));
  if (!piece->Start()) return nullptr;
  return piece;
}

bool Mp3Piece::OpenDecoder() {
  // A decoder that cuts the encoder's delay decodes the frames cut from the start unseen, so
  // they are read first, undecoded, by a decoder that cuts nothing.
  if (!OpenDecoder(false)) return false;
  for (int frame = 1; frame <= kFramesCutAtStart; ++frame) {
    const int result = Mpg123().mpg123_framebyframe_next(decoder_);
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    if (!IsLayerIII(decoder_)) return false;
  }
  return OpenDecoder(true);
}

bool Mp3Piece::OpenDecoder(bool cutting) {
  const Mpg123Library& mpg = Mpg123();
  framePending_ = false;
  if (decoder_ != nullptr) {
    mpg.mpg123_close(decoder_);
    mpg.mpg123_delete(decoder_);
  }
  decoder_ = mpg.mpg123_new(nullptr, nullptr);
  if (decoder_ == nullptr) return false;
  // The decoder's own remarks on a damaged frame would go to the player's terminal. ID3v2 tags
  // are skipped unread: a tag may claim 256 MB, anywhere in the stream.
  if (mpg.mpg123_param(decoder_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0.0) != MPG123_OK ||
      mpg.mpg123_param(decoder_, MPG123_RESYNC_LIMIT, kResyncLimitBytes, 0.0) != MPG123_OK ||
      (!cutting && mpg.mpg123_param(decoder_, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0) != MPG123_OK)) {
    return false;
  }
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  // Finding the format reads the first frame to sound, which is then decoded first.
  if (lseek(file_.get(), 0, SEEK_SET) != 0 || mpg.mpg123_open_fd(decoder_, file_.get()) != MPG123_OK ||
      mpg.mpg123_getformat(decoder_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0 ||
      !IsLayerIII(decoder_)) {
    return false;
  }
  // Opened again to start over, the piece must be what it was.
  if (rate_ != 0 && (rate != rate_ || channels != channels_)) return false;
  rate_ = rate;
  channels_ = channels;
  framePending_ = true;
  // The piece's own rate and channels, always as 16-bit samples: one format for the whole piece.
  return mpg.mpg123_format_none(decoder_) == MPG123_OK &&
         mpg.mpg123_format(decoder_, rate_, channels_, MPG123_ENC_SIGNED_16) == MPG123_OK;
}

bool Mp3Piece::Start() {
  if (!OpenDecoder()) return false;
  // Samples of the whole piece, as its header or its size tells them.
  lengthMs_ = SamplesToMilliseconds(Mpg123().mpg123_length(decoder_), rate_);
  // A piece that cannot play is told now, not once it should sound: the first sound is decoded
  // here and kept for the conversion.
  for (int frame = 0; frame < kFramesWithoutSound; ++frame) {
    const unsigned char* sound = nullptr;
    std::size_t bytes = 0;
    if (!DecodeFrame(sound, bytes)) return false;
    if (bytes > 0) {
      firstSound_.assign(sound, sound + bytes);
      return true;
    }
  }
  return false;
}

bool Mp3Piece::DecodeFrame(const unsigned char*& sound, std::size_t& bytes) {
  const Mpg123Library& mpg = Mpg123();
  bytes = 0;
  if (!framePending_) {
    // A change of the output's format is no news: the piece allows the decoder only its own.
    const int result = mpg.mpg123_framebyframe_next(decoder_);
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) return false;
  }
  framePending_ = false;
  // The frame is judged by its header before it is decoded.
  if (!IsLayerIII(decoder_)) return false;
  unsigned char* decoded = nullptr;
  if (mpg.mpg123_framebyframe_decode(decoder_, nullptr, &decoded, &bytes) != MPG123_OK) return false;
  sound = decoded;
  return true;
}

bool Mp3Piece::PrepareForOutput() {
  if (conversion_ != nullptr) return true;
  conversion_ = Conversion::Make(AUDIO_S16SYS, channels_, static_cast<int>(rate_));
  if (conversion_ == nullptr) return false;
  const bool kept = conversion_->Put(firstSound_.data(), firstSound_.size());
  firstSound_.clear();
  return kept;
}

Mp3Piece::~Mp3Piece() {
  if (decoder_ != nullptr) {
    Mpg123().mpg123_close(decoder_);
    Mpg123().mpg123_delete(decoder_);
  }
}

void Mp3Piece::DecodeMore() {
  for (int frame = 0; frame < kFramesWithoutSound; ++frame) {
    const unsigned char* sound = nullptr;
    std::size_t bytes = 0;
    if (!DecodeFrame(sound, bytes) || (bytes > 0 && !conversion_->Put(sound, bytes))) break;
    if (bytes > 0) return;
  }
  // The end of the piece, or a file that stopped making sense: what was decoded still sounds.
  conversion_->Finish();
  decoded_ = true;
}

std::size_t Mp3Piece::Read(std::int16_t* out, std::size_t frames) {
  if (conversion_ == nullptr) return 0;
  while (!decoded_ && conversion_->Available() < frames) DecodeMore();
  return conversion_->Get(out, frames);
}

void Mp3Piece::Rewind() {
  if (conversion_ != nullptr) conversion_->Clear();
  firstSound_.clear();
  // Opened afresh rather than sought to its start: a seek goes by the header's table of contents,
  // which a damaged or hostile header fills as it likes, and the piece would start over somewhere
  // else. A piece that no longer opens has ended.
  decoded_ = !OpenDecoder();
  if (decoded_ && conversion_ != nullptr) conversion_->Finish();
}

}  // namespace audio
