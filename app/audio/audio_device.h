// The process-wide audio output that the music player and the effects share.
#pragma once

#include <stdexcept>
#include <string>

namespace audio {

// Opens the output once per process. When no device opens (a server without sound, CI, a bad
// SDL_AUDIODRIVER), it falls back to SDL's "dummy" driver, silently, which still plays in real
// time so the pieces keep their length. Throws the media system's text only if even that fails.
void EnsureAudioDevice();

// The media system's last error as an exception; "Unknown error code" when it gives no text.
std::runtime_error MediaError();

// Name of the SDL driver in use ("dummy" after the fallback); empty before the device is open.
std::string AudioDriverName();

// Closes the output; the next EnsureAudioDevice() opens it again. Players and effects must have
// closed their files first.
void ShutdownAudioDevice() noexcept;

}  // namespace audio
