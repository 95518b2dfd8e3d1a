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

// A few MP3 frames of 16-bit stereo: one mixer block's worth of sound at most rates.
constexpr std::size_t kBlockBytes = 16 * 1024;
// How far the decoder searches for the next frame after bytes that are not one, at the start of
// the piece (past a cut-off frame or stray bytes) and after a damaged frame. Far beyond the
// largest frame, and still a few milliseconds of reading where a file holds only noise.
constexpr long kResyncLimitBytes = static_cast<long>(kFirstFrameSearchBytes);
// Reads that may end without sound before the first does (a change of format, frames that only
// carry the encoder's header).
constexpr int kReadsBeforeFirstSound = 16;

std::string ReadFileAt(int fd, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  const ssize_t got = pread(fd, bytes.data(), count, static_cast<off_t>(offset));
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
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
  const Mpg123Library& mpg = Mpg123();
  if (decoder_ != nullptr) {
    mpg.mpg123_close(decoder_);
    mpg.mpg123_delete(decoder_);
  }
  decoder_ = mpg.mpg123_new(nullptr, nullptr);
  if (decoder_ == nullptr) return false;
  // The decoder's own remarks on a damaged frame would go to the player's terminal. ID3v2 tags
  // are skipped unread: a tag may claim 256 MB, anywhere in the stream.
  if (mpg.mpg123_param(decoder_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0.0) != MPG123_OK ||
      mpg.mpg123_param(decoder_, MPG123_RESYNC_LIMIT, kResyncLimitBytes, 0.0) != MPG123_OK) {
    return false;
  }
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (lseek(file_.get(), 0, SEEK_SET) != 0 || mpg.mpg123_open_fd(decoder_, file_.get()) != MPG123_OK ||
      mpg.mpg123_getformat(decoder_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0) {
    return false;
  }
  // Opened again to start over, the piece must be what it was.
  if (rate_ != 0 && (rate != rate_ || channels != channels_)) return false;
  rate_ = rate;
  channels_ = channels;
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
  block_.resize(kBlockBytes);
  for (int read = 0; read < kReadsBeforeFirstSound; ++read) {
    std::size_t bytes = 0;
    const int result = Mpg123().mpg123_read(decoder_, block_.data(), block_.size(), &bytes);
    if (bytes > 0) {
      firstSoundBytes_ = bytes;
      return true;
    }
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) return false;
  }
  return false;
}

bool Mp3Piece::PrepareForOutput() {
  if (conversion_ != nullptr) return true;
  conversion_ = Conversion::Make(AUDIO_S16SYS, channels_, static_cast<int>(rate_));
  if (conversion_ == nullptr) return false;
  const bool kept = conversion_->Put(block_.data(), firstSoundBytes_);
  firstSoundBytes_ = 0;
  return kept;
}

Mp3Piece::~Mp3Piece() {
  if (decoder_ != nullptr) {
    Mpg123().mpg123_close(decoder_);
    Mpg123().mpg123_delete(decoder_);
  }
}

void Mp3Piece::DecodeMore() {
  std::size_t bytes = 0;
  const int result = Mpg123().mpg123_read(decoder_, block_.data(), block_.size(), &bytes);
  const bool kept = bytes == 0 || conversion_->Put(block_.data(), bytes);
  if (kept && (bytes > 0 || result == MPG123_NEW_FORMAT)) return;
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
  firstSoundBytes_ = 0;
  // Opened afresh rather than sought to its start: a seek goes by the header's table of contents,
  // which a damaged or hostile header fills as it likes, and the piece would start over somewhere
  // else. A piece that no longer opens has ended.
  decoded_ = !OpenDecoder();
  if (decoded_ && conversion_ != nullptr) conversion_->Finish();
}

}  // namespace audio
