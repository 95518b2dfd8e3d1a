// The music: which piece plays and when, the loop check, and the sound output's start with the
// pieces that wait for it.
#pragma once

#include <string>

#include "files/file_locations.h"
#include "session/front_end.h"
#include "session/music_and_effects.h"

namespace session {

// The intro piece plays once; the game piece repeats for as long as music is on.
inline constexpr const char* kIntroMusicFile = "intro.mp3";
inline constexpr const char* kGameMusicFile = "music.mp3";

class MusicPolicy {
 public:
  MusicPolicy(const files::FileLocations& files, FrontEnd& frontEnd, MusicAndEffects& sound)
      : files_(files), frontEnd_(frontEnd), sound_(sound) {}

  // Start-up: Timer4, the loop check, runs from now on.
  void StartLoopCheck();
  // Start-up with music on: the intro piece is to start once the window is on the screen.
  void QueueIntroPiece() { introPiecePending_ = true; }
  // The queued intro piece starts; an error opening it is shown. Nothing once it was started.
  void StartIntroPiece();
  // See Session::OpenSoundOutputInBackground; from then on every piece started opens the output in
  // the background too, should nothing have opened it yet.
  void OpenOutputInBackground();
  // The intro is over: the output opens now if nothing has opened it yet.
  void IntroEnded();
  // See Session::FinishOpeningMusic.
  void FinishOpening();

  // "Включена" and "Выключена" of the music choice: the game piece from its beginning, or a pause.
  void Switch(bool on);
  void StartGamePiece() { Start(kGameMusicFile); }
  // The open piece has played to its end.
  bool PieceEnded() const { return sound_.MusicAtEnd(); }
  // Timer4 with music on: the game piece that has played to its end starts again.
  void LoopCheck();

 private:
  // Opens a piece by its name, from the working folder or the installed media, and plays it.
  void Start(const char* fileName);

  const files::FileLocations& files_;
  FrontEnd& frontEnd_;
  MusicAndEffects& sound_;
  // The path "music.mp3" was last opened from: the loop check restarts only that piece.
  std::string gameMusicPath_ = kGameMusicFile;
  bool outputInBackground_ = false;
  bool introPiecePending_ = false;
};

}  // namespace session
