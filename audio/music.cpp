// The music commands of the main window, over its player.
#include "audio/music.h"

namespace audio {

void StartMusic(MediaPlayer& player, const std::string& fileName) {
  player.SetFileName(fileName);
  player.Open();
  player.Play();
}

void StopMusic(MediaPlayer& player) { player.Stop(); }

bool MusicAtEnd(const MediaPlayer& player) { return player.IsOpen() && player.AtEnd(); }

}  // namespace audio
