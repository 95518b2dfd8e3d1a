// SDL's audio stream, fed and drained so that a sound keeps its whole length.
#include "audio/conversion.h"

#include <algorithm>
#include <vector>

#include "audio/output.h"
#include "audio/sdl_library.h"

namespace audio {
namespace {

constexpr int kOutputFrameBytes = static_cast<int>(sizeof(std::int16_t)) * kOutputChannels;
// SDL 2.26's flush can drop the last block of a resampled sound. Silence put after the sound
// instead pushes all of it through the resampler, and the output is cut where the sound ends.
constexpr std::size_t kTrailingSilenceFrames = 4096;

}  // namespace

std::unique_ptr<Conversion> Conversion::Make(std::uint16_t format, int channels, int rate) {
  const std::size_t sampleBytes = SDL_AUDIO_BITSIZE(format) / 8;
  if (channels <= 0 || channels > 255 || rate <= 0 || sampleBytes == 0) return nullptr;
  SDL_AudioStream* stream =
      Sdl().SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, kOutputChannels, kOutputRate);
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<Conversion>(
      new Conversion(stream, sampleBytes * static_cast<std::size_t>(channels), rate,
                     // Unsigned 8-bit sound is the one WAV format whose silence is not zero.
                     format == AUDIO_U8 ? 0x80 : 0));
}

Conversion::~Conversion() { Sdl().SDL_FreeAudioStream(stream_); }

bool Conversion::Put(const void* data, std::size_t bytes) {
  if (finished_) return false;
  if (Sdl().SDL_AudioStreamPut(stream_, data, static_cast<int>(bytes)) != 0) return false;
  framesIn_ += static_cast<std::int64_t>(bytes / frameBytes_);
  return true;
}

void Conversion::Finish() {
  if (finished_) return;
  const std::vector<unsigned char> silence(kTrailingSilenceFrames * frameBytes_, silenceByte_);
  Sdl().SDL_AudioStreamPut(stream_, silence.data(), static_cast<int>(silence.size()));
  finished_ = true;
}

std::int64_t Conversion::FramesLeftAfterFinish() const {
  const std::int64_t total = (framesIn_ * kOutputRate + rate_ / 2) / rate_;
  return std::max<std::int64_t>(0, total - framesOut_);
}

std::size_t Conversion::Available() const {
  auto frames = static_cast<std::int64_t>(Sdl().SDL_AudioStreamAvailable(stream_) / kOutputFrameBytes);
  if (finished_) frames = std::min(frames, FramesLeftAfterFinish());
  return static_cast<std::size_t>(frames);
}

std::size_t Conversion::Get(std::int16_t* out, std::size_t frames) {
  if (finished_) frames = std::min(frames, static_cast<std::size_t>(FramesLeftAfterFinish()));
  if (frames == 0) return 0;
  const int got = Sdl().SDL_AudioStreamGet(stream_, out, static_cast<int>(frames) * kOutputFrameBytes);
  const std::size_t gotFrames = got > 0 ? static_cast<std::size_t>(got / kOutputFrameBytes) : 0;
  framesOut_ += static_cast<std::int64_t>(gotFrames);
  return gotFrames;
}

void Conversion::Clear() {
  Sdl().SDL_AudioStreamClear(stream_);
  framesIn_ = 0;
  framesOut_ = 0;
  finished_ = false;
}

}  // namespace audio
