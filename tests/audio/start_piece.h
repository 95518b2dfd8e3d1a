// Starting a piece the way the game does: name it, open it (closing what was open) and play it
// from its beginning. Throws the player's open error; nothing is open afterwards then.
#pragma once

#include <string>

#include "audio/media_player.h"

namespace test_support {

inline void StartPiece(audio::MediaPlayer& player, const std::string& fileName) {
  player.SetFileName(fileName);
  player.Open();
  player.Play();
}

}  // namespace test_support
