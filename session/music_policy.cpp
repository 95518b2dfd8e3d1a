// The music's policy over the player and the sound output.
#include "session/music_policy.h"

#include <exception>

namespace session {

void MusicPolicy::StartLoopCheck() { frontEnd_.SetTimer(Timer::Timer4, true); }

void MusicPolicy::StartIntroPiece() {
  if (!introPiecePending_) return;
  introPiecePending_ = false;
  try {
    Start(kIntroMusicFile);
  } catch (...) {
    frontEnd_.ShowError(std::current_exception());
  }
}

void MusicPolicy::OpenOutputInBackground() {
  outputInBackground_ = true;
  // With music off nothing needs the output before the first game (see IntroEnded).
  if (introPiecePending_) sound_.OpenOutputInBackground();
}

void MusicPolicy::IntroEnded() {
  // With music off nothing has opened the sound output yet; the game's first beep finds it ready.
  if (outputInBackground_) sound_.OpenOutputInBackground();
}

void MusicPolicy::FinishOpening() {
  if (sound_.OutputOpening()) return;
  frontEnd_.SetTimer(Timer::SoundOutputWatch, false);
  while (sound_.MusicWaitingForOutput()) {
    try {
      sound_.FinishOpeningMusic();
    } catch (...) {
      frontEnd_.ShowError(std::current_exception());
    }
  }
}

void MusicPolicy::Switch(bool on) {
  if (on) {
    Start(kGameMusicFile);
  } else {
    sound_.StopMusic();
  }
}

void MusicPolicy::LoopCheck() {
  // The game piece may have been found in the installed media folder under a longer path than
  // its bare name; the loop check knows it by the path it was opened from. Nothing else is ever
  // restarted, and nothing open means no error.
  if (sound_.MusicPath() == gameMusicPath_ && sound_.MusicAtEnd()) sound_.PlayMusic();
}

void MusicPolicy::Start(const char* fileName) {
  // The intro piece comes first, as at start-up, even when a command overtakes its queued start:
  // its error box must not be lost, nor come after the next piece's.
  StartIntroPiece();
  // With music off at start-up nothing has opened the output before the intro ends. A piece asked
  // for meanwhile must not open it on the window's thread, which a sound server that hangs would
  // freeze: it opens in the background as at start-up, and the piece waits for it.
  if (outputInBackground_) sound_.OpenOutputInBackground();
  // A piece opened while the output is opening waits for it; someone has to tell it when.
  if (sound_.OutputOpening()) frontEnd_.SetTimer(Timer::SoundOutputWatch, true);
  const std::string path = files::MediaPath(files_, fileName);
  if (std::string(fileName) == kGameMusicFile) gameMusicPath_ = path;
  sound_.StartMusic(path);
}

}  // namespace session
