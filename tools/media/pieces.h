// The game's four sample sounds, composed from the instruments of synth.h.
#pragma once

#include "synth.h"

namespace media {

// About 7.5 s: a brass fanfare in C major over timpani, ending on a held chord.
Track IntroFanfare(int sampleRate);
// About 42 s at 120 beats a minute: bass, off-beat chords, drums and a bell tune over C-Am-F-G,
// ending on the tonic so that it loops back into its own beginning.
Track GameMusic(int sampleRate);
// About 60 ms: a short high tone for each step of a walking ball.
Track Beep(int sampleRate);
// About 150 ms: a falling sweep for each removed ball.
Track Zap(int sampleRate);

}  // namespace media
