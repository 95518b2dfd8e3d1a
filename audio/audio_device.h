// The process-wide audio output that the music player and the effects share.
#pragma once

#include <stdexcept>
#include <string>

namespace audio {

// Opens the output once per process. When no device opens (a server without sound, CI, a bad
// SDL_AUDIODRIVER), it falls back to SDL's "dummy" driver, silently, which still plays in real
// time so the pieces keep their length. Throws the media system's text only if even that fails.
void EnsureAudioDevice();

// Starts opening the output on a worker thread and returns at once, so that probing the sound
// system (ALSA, PulseAudio, then the fallback) runs while the caller goes on with its own work.
// The first EnsureAudioDevice() afterwards waits for it; if it failed, that call tries again and
// reports the error as usual. Meanwhile the other threads only open files (MediaPlayer::Open);
// whatever needs the output asks AudioDeviceOpening() first, because that wait may never end (a
// sound server that hangs, a device that blocks).
void OpenAudioDeviceInBackground();

// True while the background open is still at work: a caller that must not wait asks again later.
bool AudioDeviceOpening();

// The media system's last error as an exception; "Unknown error code" when it gives no text.
std::runtime_error MediaError();

// Name of the SDL driver in use ("dummy" after the fallback); empty before the device is open.
std::string AudioDriverName();

// Closes the output (waiting for a background open first); the next EnsureAudioDevice() opens it again. Players and
// effects must have closed their files first.
void ShutdownAudioDevice() noexcept;

}  // namespace audio
