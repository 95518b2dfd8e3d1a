// What the session needs of the sound: the output, the music player and the effects.
#pragma once

#include <string>

namespace session {

// The music player plays one piece at a time and reports errors as exceptions whose text the
// player sees; effects never raise an error.
class MusicAndEffects {
 public:
  virtual ~MusicAndEffects() = default;

  // The sound output opens on a worker, so the window never waits for it; a piece opened meanwhile
  // is checked at once (StartMusic throws when it cannot play) and only its playing waits for the
  // output until FinishOpeningMusic is called.
  virtual void OpenOutputInBackground() = 0;
  virtual bool OutputOpening() const = 0;
  virtual bool MusicWaitingForOutput() const = 0;
  // Plays what waits for the output; throws only when no output opens at all.
  virtual void FinishOpeningMusic() = 0;

  // Opens the file (closing what was open) and plays it from its beginning; throws the open's
  // error, and nothing is open afterwards then.
  virtual void StartMusic(const std::string& path) = 0;
  // Plays the open piece on from where it is, or from its beginning once it has ended; throws
  // "No MCI device open" when nothing is open.
  virtual void PlayMusic() = 0;
  // Pauses where the piece is; throws "No MCI device open" when nothing is open.
  virtual void StopMusic() = 0;
  // The path of the piece last asked to open.
  virtual std::string MusicPath() const = 0;
  // The open piece has played to its end; false when nothing is open.
  virtual bool MusicAtEnd() const = 0;

  // A short sound from a file; with soundOn false nothing at all happens.
  virtual void PlayEffect(const std::string& path, bool soundOn) = 0;
};

}  // namespace session
