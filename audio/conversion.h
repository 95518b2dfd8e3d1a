// Converting samples of any format, rate and channel count to the output's format with SDL's own
// audio stream, without losing the end of a sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct _SDL_AudioStream;

namespace audio {

class Conversion {
 public:
  // A conversion from samples in SDL's `format` at `rate` with `channels`; nothing when SDL
  // cannot make one.
  static std::unique_ptr<Conversion> Make(std::uint16_t format, int channels, int rate);
  ~Conversion();
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  bool Put(const void* data, std::size_t bytes);
  // No more input: what is held back for the resampler comes out too.
  void Finish();
  // Output frames that Get() can give now.
  std::size_t Available() const;
  // Up to `frames` converted frames; after Finish(), exactly as many in all as the input lasted.
  std::size_t Get(std::int16_t* out, std::size_t frames);
  // Forgets all input, for a sound that starts over.
  void Clear();

 private:
  Conversion(_SDL_AudioStream* stream, std::size_t frameBytes, int rate, unsigned char silenceByte)
      : stream_(stream), frameBytes_(frameBytes), rate_(rate), silenceByte_(silenceByte) {}
  std::int64_t FramesLeftAfterFinish() const;

  _SDL_AudioStream* stream_;
  std::size_t frameBytes_;  // of the input
  int rate_;
  unsigned char silenceByte_;
  std::int64_t framesIn_ = 0;
  std::int64_t framesOut_ = 0;
  bool finished_ = false;
};

}  // namespace audio
