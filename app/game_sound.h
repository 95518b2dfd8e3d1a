// The session's music and effects over the game's one music player and its effect channel.
#pragma once

#include <string>

#include "audio/media_player.h"
#include "audio/sound_effects.h"
#include "session/music_and_effects.h"

namespace app {

class GameSound : public session::MusicAndEffects {
 public:
  void OpenOutputInBackground() override;
  bool OutputOpening() const override;
  bool MusicWaitingForOutput() const override;
  void FinishOpeningMusic() override;
  void OpenMusic(const std::string& path) override;
  void PlayMusic() override;
  void StopMusic() override;
  std::string MusicPath() const override;
  bool MusicAtEnd() const override;
  void PlayEffect(const std::string& path, bool soundOn) override;

 private:
  audio::MediaPlayer play;
  audio::SoundEffects effects_;
};

}  // namespace app
