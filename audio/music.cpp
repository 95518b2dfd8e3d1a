// The music commands of the main window, over its player.
#include "audio/music.h"

namespace audio {

void StartMusic(MediaPlayer& player, const std::string& fileName) {
  player.SetFileName(fileName);
  player.Open();
  player.Play();
}

void StopMusic(MediaPlayer& player) { player.Stop(); }

bool MusicAtEnd(const MediaPlayer& player) {
  return player.IsOpen() && player.AtEnd();
}

void MusicLoopCheck(MediaPlayer& player, bool musicOn, const std::string& gamePiece) {
  if (player.FileName() == gamePiece && MusicAtEnd(player) && musicOn) player.Play();
}

}  // namespace audio
