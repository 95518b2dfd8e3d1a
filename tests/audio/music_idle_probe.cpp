// Measurement aid, not a test: plays a piece (or nothing) for some seconds, polling every 500 ms
// as the game's music loop check does.
//   /usr/bin/time -v ./music_idle_probe <file or -> <seconds>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "audio/audio_device.h"
#include "audio/media_player.h"
#include "start_piece.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <music file, or - for none> <seconds>\n", argv[0]);
    return 2;
  }
  const std::string file = argv[1];
  const auto seconds = std::chrono::seconds(std::atoi(argv[2]));
  try {
    audio::MediaPlayer player;
    if (file != "-") test_support::StartPiece(player, file);
    const auto end = std::chrono::steady_clock::now() + seconds;
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      // The game's loop check, with the piece counted as the game music.
      if (player.AtEnd()) player.Play();
    }
    std::printf("driver %s, position %d of %d ms\n", audio::AudioDriverName().c_str(), player.Position(),
                player.Length());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  audio::ShutdownAudioDevice();
  return 0;
}
