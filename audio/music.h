// The game's music commands over the player "play": start, stop and the end-of-piece test.
#pragma once

#include <string>

#include "audio/media_player.h"

namespace audio {

// Sets the file name, opens it (closing what was open) and starts playing from the beginning.
// Does not look at the music choice. Throws the player's open error; nothing is open afterwards.
void StartMusic(MediaPlayer& player, const std::string& fileName);

// Stops playing; the file stays open and keeps its position. Throws "No MCI device open" when
// nothing is open (music off since start-up, or the last open failed).
void StopMusic(MediaPlayer& player);

// True when the open piece's position equals its length. False when nothing is open (for example
// after a failed open); never throws, so the intro tick and the loop check stay silent then.
bool MusicAtEnd(const MediaPlayer& player);

}  // namespace audio
