// MP3 pieces: libmpg123 decodes to 16-bit samples at the piece's own rate, SDL's audio stream
// converts them to the output's format.
#include "audio/mp3_piece.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "audio/conversion.h"
#include "audio/mp3_kind.h"
#include "audio/sdl_library.h"

namespace audio {
namespace {

// A few MP3 frames of 16-bit stereo: one mixer block's worth of sound at most rates.
constexpr std::size_t kBlockBytes = 16 * 1024;

std::string ReadFileAt(int fd, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  const ssize_t got = pread(fd, bytes.data(), count, static_cast<off_t>(offset));
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
}

}  // namespace

std::shared_ptr<Mp3Piece> Mp3Piece::Open(files::Descriptor file) {
  const int fd = file.get();
  if (!IsMp3([fd](std::uint64_t offset, std::size_t count) { return ReadFileAt(fd, offset, count); })) return nullptr;
  std::shared_ptr<Mp3Piece> piece(new Mp3Piece(std::move(file)));
  if (!piece->Start()) return nullptr;
  return piece;
}

bool Mp3Piece::Start() {
  const Mpg123Library& mpg = Mpg123();
  decoder_ = mpg.mpg123_new(nullptr, nullptr);
  if (decoder_ == nullptr) return false;
  // The decoder's own remarks on a damaged frame would go to the player's terminal.
  mpg.mpg123_param(decoder_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg.mpg123_open_fd(decoder_, file_.get()) != MPG123_OK ||
      mpg.mpg123_getformat(decoder_, &rate, &channels, &encoding) != MPG123_OK) {
    return false;
  }
  // The piece's own rate and channels, always as 16-bit samples: one format for the whole piece.
  if (mpg.mpg123_format_none(decoder_) != MPG123_OK ||
      mpg.mpg123_format(decoder_, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK) {
    return false;
  }
  conversion_ = Conversion::Make(AUDIO_S16SYS, channels, static_cast<int>(rate));
  if (conversion_ == nullptr) return false;
  block_.resize(kBlockBytes);
  // Samples of the whole piece, as its header or its size tells them.
  const off_t samples = mpg.mpg123_length(decoder_);
  if (samples > 0 && rate > 0)
    lengthMs_ = static_cast<int>((static_cast<std::int64_t>(samples) * 1000 + rate / 2) / rate);
  return true;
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
  while (!decoded_ && conversion_->Available() < frames) DecodeMore();
  return conversion_->Get(out, frames);
}

void Mp3Piece::Rewind() {
  Mpg123().mpg123_seek(decoder_, 0, SEEK_SET);
  conversion_->Clear();
  decoded_ = false;
}

}  // namespace audio
