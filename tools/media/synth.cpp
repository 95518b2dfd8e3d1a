// Additive and swept oscillators with simple envelopes; all times in seconds.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {
namespace {

// Renders each note by walking its samples from First to Last, turning every index into t, the
// seconds since the note began, and adding volume times envelope times waveform to the shared
// buffer. Because notes are added, they may overlap, and whatever runs past the end of the track
// is cut off. Instruments of fixed pitch compute their phase from t; those whose pitch moves
// accumulate it sample by sample. Mixing does not limit the sum, so Normalise belongs after the
// last note: anything added later escapes its scaling.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Linear attack, then hold, then a linear release over the last `release` seconds of the note.
double AttackRelease(double t, double duration, double attack, double release) {
  // The attack is tested first, so it wins when a note is too short to hold both ramps.
  if (t < attack) return t / attack;
  // With duration 0.06 and release 0.02 the ramp starts at 0.04, and t = 0.05 gives 0.5.
  if (t > duration - release) return std::max(0.0, (duration - t) / release);
  return 1.0;
}

}  // namespace

// Twelve notes double the frequency: note 81 gives 880 Hz, note 57 gives 220 Hz.
double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// The length is fixed here and no instrument extends it. 0.06 s at 22050 Hz makes 1323 silent
// samples.
Track::Track(int sampleRate, double seconds)
    : sampleRate_(sampleRate), samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f) {}

// A start beyond the track gives the buffer's size, which leaves the caller's loop with nothing to
// do.
std::size_t Track::First(double start) const {
  return std::min(samples_.size(), static_cast<std::size_t>(std::lround(std::max(0.0, start) * sampleRate_)));
}

std::size_t Track::Last(double start, double duration) const {
  return std::min(samples_.size(), static_cast<std::size_t>(std::lround((start + duration) * sampleRate_)));
}

// The snare and the hi-hat draw from this one state, so adding or moving a drum hit changes the
// noise of the hits rendered after it. The state must not be zero, since shifts and xors would
// keep it there.
double Track::Noise() {
  // xorshift32: the same drums on every run.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  // Dividing by 2 to the 31st maps the 32-bit state to 0..2, and the subtraction moves it to -1 up
  // to just below 1.
  return noiseState_ / 2147483648.0 - 1.0;
}

void Track::Brass(double start, double duration, double frequency, double volume) {
  const double nyquist = sampleRate_ / 2.0;
  // Keeps the harmonics below half the sample rate, where they would fold back as false tones. At
  // 22050 Hz a 1000 Hz note gets 11 - 1 = 10; the one left out gives the vibrato room, and the
  // fundamental always stays.
  const int harmonics = std::max(1, std::min(14, static_cast<int>(nyquist / frequency) - 1));
  double phase = 0.0;
  for (std::size_t i = First(start), end = Last(start, duration + 0.06); i < end; ++i) {
    const double t = static_cast<double>(i) / sampleRate_ - start;
    // The note sounds 0.06 s beyond its duration, so the 0.09 s release starts 0.03 s before the
    // nominal end and overlaps a following note. The second factor lets the level settle from full
    // to 80 percent.
    const double envelope = AttackRelease(t, duration + 0.06, 0.035, 0.09) * (0.8 + 0.2 * std::exp(-t / 0.12));
    // Brass opens up as it is blown: the upper harmonics come in with the attack.
    const double brightness = 0.45 + 0.4 * std::min(1.0, t / 0.06);
    const double rise = 1.0 - 0.012 * std::exp(-t / 0.025);
    // Vibrato enters at the zero of its sine, so the pitch does not jump at 0.25 s.
    const double vibrato = t > 0.25 ? 1.0 + 0.004 * std::sin(kTwoPi * 5.2 * (t - 0.25)) : 1.0;
    // The frequency changes with time, so its steps are summed; frequency times t would shift the
    // phase already played.
    phase += kTwoPi * frequency * rise * vibrato / sampleRate_;
    double value = 0.0;
    double weight = 1.0;
    for (int k = 1; k <= harmonics; ++k) {
      // Harmonic k has the strength brightness^(k-1) / k: the third grows from about 0.07 at the
      // start to 0.24 once brightness reaches 0.85.
      value += weight / k * std::sin(k * phase);
      weight *= brightness;
    }
    samples_[i] += static_cast<float>(volume * envelope * value);
  }
}

void Track::Bell(double start, double duration, double frequency, double volume) {
  for (std::size_t i = First(start), end = Last(start, duration + 0.05); i < end; ++i) {
    const double t = static_cast<double>(i) / sampleRate_ - start;
    const double envelope = AttackRelease(t, duration + 0.05, 0.004, 0.05) * std::exp(-t / 0.45);
    const double phase = kTwoPi * frequency * t;
    // The overtones die away sooner than the fundamental, so the strike is bright and the ring
    // nearly pure.
    const double value = std::sin(phase) + 0.35 * std::sin(2.0 * phase) * std::exp(-t / 0.15) +
                         0.12 * std::sin(3.0 * phase) * std::exp(-t / 0.08);
    samples_[i] += static_cast<float>(volume * envelope * value);
  }
}

void Track::Bass(double start, double duration, double frequency, double volume) {
  for (std::size_t i = First(start), end = Last(start, duration); i < end; ++i) {
    const double t = static_cast<double>(i) / sampleRate_ - start;
    // Settles at 55 percent instead of silence, so long bass notes keep sounding.
    const double envelope = AttackRelease(t, duration, 0.005, 0.03) * (0.55 + 0.45 * std::exp(-t / 0.12));
    const double phase = kTwoPi * frequency * t;
    // Odd harmonics falling with the square of their number: a soft triangle.
    const double value = std::sin(phase) - std::sin(3.0 * phase) / 9.0 + std::sin(5.0 * phase) / 25.0;
    samples_[i] += static_cast<float>(volume * envelope * value);
  }
}

void Track::Stab(double start, double duration, double frequency, double volume) {
  for (std::size_t i = First(start), end = Last(start, duration); i < end; ++i) {
    const double t = static_cast<double>(i) / sampleRate_ - start;
    // Unlike the bass, this decays towards silence: about 37 percent is left after 0.18 s.
    const double envelope = AttackRelease(t, duration, 0.006, 0.04) * std::exp(-t / 0.18);
    const double phase = kTwoPi * frequency * t;
    const double value = std::sin(phase) + std::sin(3.0 * phase) / 5.0 + std::sin(5.0 * phase) / 12.0;
    samples_[i] += static_cast<float>(volume * envelope * value);
  }
}

void Track::Timpani(double start, double frequency, double volume) {
  double phase = 0.0;
  for (std::size_t i = First(start), end = Last(start, 1.2); i < end; ++i) {
    const double t = static_cast<double>(i) / sampleRate_ - start;
    // The pitch starts at one and a half times the given frequency and drops quickly to it.
    const double bend = 1.0 + 0.5 * std::exp(-t / 0.03);
    phase += kTwoPi * frequency * bend / sampleRate_;
    // The 1.5 multiple needs a phase that is never wrapped: taking off a full turn would shift
    // this partial by half a cycle.
    const double value = std::sin(phase) + 0.4 * std::sin(1.5 * phase) * std::exp(-t / 0.2);
    samples_[i] += static_cast<float>(volume * std::min(1.0, t / 0.003) * std::exp(-t / 0.35) * value);
  }
}

void Track::Kick(double start, double volume) {
  double phase = 0.0;
  for (std::size_t i = First(start), end = Last(start, 0.3); i < end; ++i) {
    const double t = static_cast<double>(i) / sampleRate_ - start;
    // Falls from 120 Hz towards 45 Hz; after 0.03 s it is at about 73 Hz.
    const double frequency = 45.0 + 75.0 * std::exp(-t / 0.03);
    phase += kTwoPi * frequency / sampleRate_;
    samples_[i] += static_cast<float>(volume * std::min(1.0, t / 0.002) * std::exp(-t / 0.09) * std::sin(phase));
  }
}

void Track::Snare(double start, double volume) {
  for (std::size_t i = First(start), end = Last(start, 0.2); i < end; ++i) {
    const double t = static_cast<double>(i) / sampleRate_ - start;
    const double body = 0.5 * std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.04);
    const double rattle = Noise() * std::exp(-t / 0.06);
    samples_[i] += static_cast<float>(volume * std::min(1.0, t / 0.002) * (body + rattle));
  }
}

void Track::HiHat(double start, double volume) {
  double previous = 0.0;
  for (std::size_t i = First(start), end = Last(start, 0.06); i < end; ++i) {
    const double t = static_cast<double>(i) / sampleRate_ - start;
    // The difference of successive noise samples keeps only the hiss.
    const double noise = Noise();
    // Halving keeps the difference of two values in -1..1 within that same range.
    const double hiss = 0.5 * (noise - previous);
    previous = noise;
    samples_[i] += static_cast<float>(volume * std::exp(-t / 0.015) * hiss);
  }
}

void Track::Tone(double start, double duration, double frequency, double volume) {
  for (std::size_t i = First(start), end = Last(start, duration); i < end; ++i) {
    const double t = static_cast<double>(i) / sampleRate_ - start;
    const double phase = kTwoPi * frequency * t;
    const double value = std::sin(phase) + 0.25 * std::sin(3.0 * phase);
    samples_[i] += static_cast<float>(volume * AttackRelease(t, duration, 0.004, 0.02) * value);
  }
}

void Track::Sweep(double start, double duration, double fromFrequency, double toFrequency, double volume) {
  double phase = 0.0;
  const double ratio = toFrequency / fromFrequency;
  for (std::size_t i = First(start), end = Last(start, duration); i < end; ++i) {
    const double t = static_cast<double>(i) / sampleRate_ - start;
    // Falls by equal ratios in equal times: a sweep from 1600 to 100 Hz is at 400 Hz halfway. Both
    // frequencies must be above zero.
    const double frequency = fromFrequency * std::pow(ratio, t / duration);
    phase += kTwoPi * frequency / sampleRate_;
    // A band-limited square: odd harmonics up to a quarter of the sample rate.
    double value = 0.0;
    // The limit follows the current pitch. At 22050 Hz it is 5512.5, so 2000 Hz sounds alone while
    // 1000 Hz also gets its third and fifth harmonics.
    for (int k = 1; k * frequency < sampleRate_ / 4.0 && k <= 9; k += 2) value += std::sin(k * phase) / k;
    const double envelope = AttackRelease(t, duration, 0.003, 0.03) * std::exp(-t / (duration * 0.6));
    samples_[i] += static_cast<float>(volume * envelope * value);
  }
}

void Track::Normalise(double peak) {
  float loudest = 0.0f;
  for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
  // A silent or empty track has no peak to scale from, and dividing by it would fail.
  if (loudest <= 0.0f) return;
  // Works both ways: for a peak of 0.9, a loudest sample of 1.8 gives gain 0.5 and one of 0.3
  // gives gain 3.
  const auto gain = static_cast<float>(peak / loudest);
  for (float& sample : samples_) sample *= gain;
}

}  // namespace media
