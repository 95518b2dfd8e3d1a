// Scores of the sample pieces: notes as (beat, length in beats, MIDI note).
#include "pieces.h"

#include <array>
#include <vector>

namespace media {
namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr double kPeak = 0.89;

struct Note {
  double beat;
  double beats;
  int midi;
};

// MIDI numbers of the notes the pieces use.
enum : int {
  C3 = 48,
  D3 = 50,
  E3 = 52,
  F3 = 53,
  G3 = 55,
  A3 = 57,
  B3 = 59,
  C4 = 60,
  D4 = 62,
  E4 = 64,
  F4 = 65,
  G4 = 67,
  A4 = 69,
  B4 = 71,
  C5 = 72,
  D5 = 74,
  E5 = 76,
  F5 = 77,
  G5 = 79,
  A5 = 81,
  B5 = 83,
  C6 = 84,
  D6 = 86,
  E6 = 88,
};

constexpr double kThird = 1.0 / 3.0;

const std::vector<Note> kFanfareLead = {
    {0, kThird, G4},
    {kThird, kThird, G4},
    {2 * kThird, kThird, G4},
    {1, 1, C5},
    {2, 0.5, G4},
    {2.5, 0.5, C5},
    {3, 1, E5},
    {4, kThird, E5},
    {4 + kThird, kThird, E5},
    {4 + 2 * kThird, kThird, E5},
    {5, 1, F5},
    {6, 0.5, E5},
    {6.5, 0.5, D5},
    {7, 0.5, C5},
    {7.5, 0.5, D5},
    {8, 0.5, E5},
    {8.5, 0.5, F5},
    {9, 1, G5},
    {10, 0.5, A5},
    {10.5, 0.5, B5},
    {11, 3, C6},
};

// The lower brass holds the harmony under the lead.
const std::vector<Note> kFanfareHarmony = {
    {0, 1, E4}, {1, 2, G4}, {3, 1, C5},  {4, 1, C5},  {5, 1, A4},  {6, 1, G4},  {7, 1, B4},
    {8, 1, C5}, {9, 1, E5}, {10, 1, F5}, {11, 3, E5}, {11, 3, G4}, {11, 3, C4},
};

const std::vector<Note> kFanfareBass = {
    {0, 1, C3}, {1, 2, C3}, {3, 1, C3}, {4, 1, C3},  {5, 1, F3},  {6, 1, C3},
    {7, 1, G3}, {8, 1, C3}, {9, 1, E3}, {10, 1, F3}, {11, 3, C3},
};

// Eight bars of tune over two rounds of C-Am-F-G.
const std::vector<Note> kTune = {
    {0, 0.5, E5}, {0.5, 0.5, G5}, {1, 1, C6},      {2, 0.5, B5},    {2.5, 0.5, G5}, {3, 1, E5},
    {4, 1.5, A5}, {5.5, 0.5, G5}, {6, 1, E5},      {7, 1, C5},      {8, 0.5, F5},   {8.5, 0.5, A5},
    {9, 1, C6},   {10, 0.5, A5},  {10.5, 0.5, F5}, {11, 1, A5},     {12, 1.5, G5},  {13.5, 0.5, F5},
    {14, 1, D5},  {15, 1, B4},    {16, 0.5, C5},   {16.5, 0.5, E5}, {17, 0.5, G5},  {17.5, 0.5, C6},
    {18, 1, E6},  {19, 0.5, D6},  {19.5, 0.5, C6}, {20, 1, A5},     {21, 0.5, E5},  {21.5, 0.5, A5},
    {22, 1, C6},  {23, 1, B5},    {24, 0.5, A5},   {24.5, 0.5, G5}, {25, 0.5, F5},  {25.5, 0.5, A5},
    {26, 1, G5},  {27, 1, F5},    {28, 0.5, D5},   {28.5, 0.5, E5}, {29, 0.5, F5},  {29.5, 0.5, D5},
    {30, 2, G5},
};

struct Chord {
  int root;
  std::array<int, 3> tones;
};

// C, A minor, F, G: one bar each.
constexpr std::array<Chord, 4> kRound = {{
    {C3, {C4, E4, G4}},
    {A3 - 12, {A3, C4, E4}},
    {F3 - 12, {A3, C4, F4}},
    {G3 - 12, {B3, D4, G4}},
}};

constexpr int kGameBars = 21;  // an opening round, the tune twice, a closing bar on C

void PlayNotes(Track& track, const std::vector<Note>& notes, double offsetBeats, int transpose,
               void (Track::*voice)(double, double, double, double), double volume) {
  for (const Note& note : notes) {
    (track.*voice)((offsetBeats + note.beat) * kBeat, note.beats * kBeat * 0.92, NoteFrequency(note.midi + transpose),
                   volume);
  }
}

void Accompany(Track& track, int bar, const Chord& chord) {
  const double start = bar * 4.0;
  for (int beat = 0; beat < 4; ++beat) {
    const double at = (start + beat) * kBeat;
    // Bass: root on the beat, fifth on the half beat after beats 2 and 4.
    track.Bass(at, kBeat * 0.45, NoteFrequency(chord.root), 0.55);
    if (beat % 2 == 1) track.Bass(at + kBeat / 2, kBeat * 0.4, NoteFrequency(chord.root + 7), 0.4);
    // Chords on the off-beats: the bounce of the piece.
    for (int tone : chord.tones) track.Stab(at + kBeat / 2, kBeat * 0.4, NoteFrequency(tone), 0.12);
    if (beat % 2 == 0)
      track.Kick(at, 0.8);
    else
      track.Snare(at, 0.35);
    track.HiHat(at, 0.25);
    track.HiHat(at + kBeat / 2, 0.18);
  }
}

}  // namespace

Track IntroFanfare(int sampleRate) {
  Track track(sampleRate, 14 * kBeat + 0.6);
  PlayNotes(track, kFanfareLead, 0, 0, &Track::Brass, 0.5);
  PlayNotes(track, kFanfareHarmony, 0, 0, &Track::Brass, 0.3);
  PlayNotes(track, kFanfareBass, 0, 0, &Track::Brass, 0.35);
  for (double beat : {0.0, 1.0, 3.0, 4.0, 5.0, 7.0, 8.0, 9.0}) track.Timpani(beat * kBeat, NoteFrequency(C3 - 12), 0.7);
  // A roll into the last chord, then the final stroke.
  for (int stroke = 0; stroke < 8; ++stroke)
    track.Timpani((10.0 + stroke / 8.0) * kBeat, NoteFrequency(G3 - 24), 0.25 + 0.04 * stroke);
  track.Timpani(11 * kBeat, NoteFrequency(C3 - 12), 0.9);
  track.Normalise(kPeak);
  return track;
}

Track GameMusic(int sampleRate) {
  Track track(sampleRate, kGameBars * 4 * kBeat + 0.4);
  for (int bar = 0; bar < kGameBars - 1; ++bar) Accompany(track, bar, kRound[bar % kRound.size()]);
  // The tune, plainly first and an octave higher the second time.
  PlayNotes(track, kTune, 16, 0, &Track::Bell, 0.35);
  PlayNotes(track, kTune, 48, 12, &Track::Bell, 0.22);
  PlayNotes(track, kTune, 48, 0, &Track::Bell, 0.18);
  // The closing bar: the tonic chord rung out, one kick.
  const double last = (kGameBars - 1) * 4.0 * kBeat;
  track.Kick(last, 0.8);
  track.Bass(last, 3.5 * kBeat, NoteFrequency(C3), 0.55);
  for (int tone : {C5, E5, G5, C6}) track.Bell(last, 3.5 * kBeat, NoteFrequency(tone), 0.15);
  track.Normalise(kPeak);
  return track;
}

Track Beep(int sampleRate) {
  Track track(sampleRate, 0.06);
  track.Tone(0.0, 0.06, NoteFrequency(E6), 0.7);
  track.Normalise(0.7);
  return track;
}

Track Zap(int sampleRate) {
  Track track(sampleRate, 0.15);
  track.Sweep(0.0, 0.15, 2400.0, 180.0, 0.8);
  track.Normalise(0.75);
  return track;
}

}  // namespace media
