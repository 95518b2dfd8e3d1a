// The game put together: the sound, the window and the session, each given what it uses. main()
// starts the game through it, and the window's tests open the game the same way.
#pragma once

#include "app/game_sound.h"
#include "app/main_window.h"
#include "audio/media_player.h"
#include "audio/sound_effects.h"
#include "session/session.h"

namespace app {

class Program {
 public:
  // The window is made and its session started (the settings read, the intro's timer on); it is
  // not shown yet.
  explicit Program(session::StartOptions options);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  TForm1& Window() { return window_; }
  session::Session& Session() { return session_; }

 private:
  // The music player "play" and the effects, which the session reaches through sound_.
  audio::MediaPlayer play;
  audio::SoundEffects effects_;
  GameSound sound_{play, effects_};
  // Made before the session, which draws through it; the session goes first when the game ends.
  TForm1 window_;
  session::Session session_;
};

}  // namespace app
