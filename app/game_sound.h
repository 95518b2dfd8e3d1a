// The session's music and effects over the game's one music player and its effect channel.
#pragma once

#include <string>

#include "audio/media_player.h"
#include "audio/sound_effects.h"
#include "session/music_and_effects.h"

namespace app {

// Holds neither: app::Program owns the player and the effects, a test may own them instead.
class GameSound : public session::MusicAndEffects {
 public:
  GameSound(audio::MediaPlayer& player, audio::SoundEffects& effects) : play(player), effects_(effects) {}

  void OpenOutputInBackground() override;
  bool OutputOpening() const override;
  bool MusicWaitingForOutput() const override;
  void FinishOpeningMusic() override;
  void StartMusic(const std::string& path) override;
  void PlayMusic() override;
  void StopMusic() override;
  std::string MusicPath() const override;
  bool MusicAtEnd() const override;
  void PlayEffect(const std::string& path, bool soundOn) override;

 private:
  audio::MediaPlayer& play;
  audio::SoundEffects& effects_;
};

}  // namespace app
