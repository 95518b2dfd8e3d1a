// The sound output as the music player and the effects see it: one music stream and one effect
// channel, mixed into frames of the output's format. Tests put a double of their own in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace audio {

// The output's format: 16-bit signed stereo at 44,100 Hz; everything is converted to it once.
inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;

// A whole sound in the output's format, its channels interleaved.
using Sound = std::vector<std::int16_t>;

// A piece of music read a little at a time while it plays, on the output's own thread.
class MusicSource {
 public:
  virtual ~MusicSource() = default;
  // Writes up to `frames` frames of the output's format; fewer than asked means the piece has ended.
  virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
  // Back to the beginning of the piece.
  virtual void Rewind() = 0;
  // The piece's whole length, from its samples; 0 when it cannot tell.
  virtual int LengthMs() const = 0;
};

class Output {
 public:
  virtual ~Output() = default;

  // True while the output is still opening on its worker (see OpenAudioDeviceInBackground).
  virtual bool Opening() const = 0;
  // Opens the output when it is not open yet; throws the media system's error when none opens.
  virtual void Open() = 0;

  // Starts `sound` on the effect channel, cutting the effect that was sounding there.
  virtual void StartEffect(std::shared_ptr<const Sound> sound) = 0;
  // Silences the effect channel at once; what was cut never resumes.
  virtual void CutEffect() = 0;
  // The effect channel still has something to play.
  virtual bool EffectSounding() const = 0;

  // Plays `piece` on the music stream, from its beginning or from where it was paused.
  virtual void PlayMusic(std::shared_ptr<MusicSource> piece, bool fromStart) = 0;
  virtual void PauseMusic() = 0;
  // Takes `piece` off the music stream, if it is there.
  virtual void RemoveMusic(const MusicSource* piece) = 0;
  // The piece on the stream has not run out yet (a paused piece still counts).
  virtual bool MusicSounding() const = 0;
  // Frames of the piece played since it last started from its beginning.
  virtual std::int64_t MusicFrames() const = 0;
};

// The process's sound output: the device of audio_device.h and its mixer.
Output& SystemOutput();

}  // namespace audio
