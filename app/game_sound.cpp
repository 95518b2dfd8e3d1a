// The session's music and effects over the game's one music player and its effect channel.
#include "app/game_sound.h"

#include "audio/audio_device.h"

namespace app {

void GameSound::OpenOutputInBackground() { audio::OpenAudioDeviceInBackground(); }

bool GameSound::OutputOpening() const { return audio::AudioDeviceOpening(); }

bool GameSound::MusicWaitingForOutput() const { return play.WaitingForOutput(); }

void GameSound::FinishOpeningMusic() { play.FinishOpening(); }

void GameSound::StartMusic(const std::string& path) {
  play.SetFileName(path);
  play.Open();
  play.Play();
}

void GameSound::PlayMusic() { play.Play(); }

void GameSound::StopMusic() { play.Stop(); }

std::string GameSound::MusicPath() const { return play.FileName(); }

bool GameSound::MusicAtEnd() const { return play.IsOpen() && play.AtEnd(); }

void GameSound::PlayEffect(const std::string& path, bool soundOn) { effects_.PlayEffect(path, soundOn); }

}  // namespace app
