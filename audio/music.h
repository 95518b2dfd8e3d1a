// The game's music commands over the player "play": start, stop, end-of-piece test and the loop check.
#pragma once

#include <string>

#include "audio/media_player.h"

namespace audio {

// The piece that repeats for as long as music is on; the intro piece never loops.
inline constexpr const char* kGameMusicFile = "music.mp3";
inline constexpr const char* kIntroMusicFile = "intro.mp3";

// Sets the file name, opens it (closing what was open) and starts playing from the beginning.
// Does not look at the music choice. Throws the player's open error; nothing is open afterwards.
void StartMusic(MediaPlayer& player, const std::string& fileName);

// Stops playing; the file stays open and keeps its position. Throws "No MCI device open" when
// nothing is open (music off since start-up, or the last open failed).
void StopMusic(MediaPlayer& player);

// True when the open piece's position equals its length. False when nothing is open (for example
// after a failed open); never throws, so the intro tick and the loop check stay silent then.
bool MusicAtEnd(const MediaPlayer& player);

// Timer4's tick, every 500 ms: the game piece (opened as `gamePiece`) that has played to its end
// starts again from its beginning while music is on. Nothing else is ever restarted, and nothing
// open means no error.
void MusicLoopCheck(MediaPlayer& player, bool musicOn, const std::string& gamePiece = kGameMusicFile);

}  // namespace audio
