// Deterministic instruments that add notes into a mono sample buffer.
#pragma once

#include <cstdint>
#include <vector>

namespace media {

// A mono track at a fixed sample rate; every instrument adds into it, nothing is random except
// the noise of the drums, which comes from a fixed-seed generator.
class Track {
 public:
  Track(int sampleRate, double seconds);

  int SampleRate() const { return sampleRate_; }
  const std::vector<float>& Samples() const { return samples_; }
  double Seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }

  // A brass voice: bright attack, a slight rise into pitch, vibrato on long notes.
  void Brass(double start, double duration, double frequency, double volume);
  // A mallet or bell lead: quick attack, ringing decay.
  void Bell(double start, double duration, double frequency, double volume);
  // A round plucked bass.
  void Bass(double start, double duration, double frequency, double volume);
  // A short, soft organ-like chord stab.
  void Stab(double start, double duration, double frequency, double volume);
  void Timpani(double start, double frequency, double volume);
  void Kick(double start, double volume);
  void Snare(double start, double volume);
  void HiHat(double start, double volume);
  // A plain tone with a short attack and release (the beep).
  void Tone(double start, double duration, double frequency, double volume);
  // A falling square sweep (the zap).
  void Sweep(double start, double duration, double fromFrequency, double toFrequency, double volume);

  // Scales the whole track so that its loudest sample has the given magnitude.
  void Normalise(double peak);

 private:
  // Index range [first, last) of a sound starting at `start` and lasting `duration` seconds.
  std::size_t First(double start) const;
  std::size_t Last(double start, double duration) const;
  double Noise();

  int sampleRate_;
  std::vector<float> samples_;
  std::uint32_t noiseState_ = 0x2545F491u;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int midiNote);

}  // namespace media
