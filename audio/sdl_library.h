// The audio libraries (SDL2 for the output, libmpg123 for the music), loaded while the game runs
// rather than at its start.
#pragma once

#include <SDL.h>
#include <mpg123.h>

namespace audio {

// The functions the game calls, each named once per library: the members below and their lookup
// by name are both made from these lists, so the two cannot drift apart.
#define SHARORYAD_SDL_FUNCTIONS(X) \
  X(SDL_GetError)                  \
  X(SDL_SetError)                  \
  X(SDL_ClearError)                \
  X(SDL_SetHint)                   \
  X(SDL_SetHintWithPriority)       \
  X(SDL_ResetHint)                 \
  X(SDL_InitSubSystem)             \
  X(SDL_QuitSubSystem)             \
  X(SDL_GetCurrentAudioDriver)     \
  X(SDL_OpenAudioDevice)           \
  X(SDL_PauseAudioDevice)          \
  X(SDL_CloseAudioDevice)          \
  X(SDL_RWFromConstMem)            \
  X(SDL_LoadWAV_RW)                \
  X(SDL_FreeWAV)                   \
  X(SDL_NewAudioStream)            \
  X(SDL_AudioStreamPut)            \
  X(SDL_AudioStreamGet)            \
  X(SDL_AudioStreamAvailable)      \
  X(SDL_AudioStreamFlush)          \
  X(SDL_AudioStreamClear)          \
  X(SDL_FreeAudioStream)

#define SHARORYAD_MPG123_FUNCTIONS(X) \
  X(mpg123_init)                      \
  X(mpg123_new)                       \
  X(mpg123_delete)                    \
  X(mpg123_param)                     \
  X(mpg123_format_none)               \
  X(mpg123_format)                    \
  X(mpg123_open_fd)                   \
  X(mpg123_close)                     \
  X(mpg123_getformat)                 \
  X(mpg123_length)                    \
  X(mpg123_info)                      \
  X(mpg123_framebyframe_next)         \
  X(mpg123_framebyframe_decode)       \
  X(mpg123_seek)

// The functions the game uses, under their own names. Linked to the program, the libraries and
// theirs would be loaded and relocated before main() runs; loaded here instead, on the audio
// worker that opens the output, they cost the program's start nothing.
#define SHARORYAD_AUDIO_MEMBER(name) decltype(&::name) name = nullptr;
struct SdlLibrary {
  SHARORYAD_SDL_FUNCTIONS(SHARORYAD_AUDIO_MEMBER)
};
struct Mpg123Library {
  SHARORYAD_MPG123_FUNCTIONS(SHARORYAD_AUDIO_MEMBER)
};
#undef SHARORYAD_AUDIO_MEMBER

// Each library, loaded at its first call from whichever thread comes first (a second caller waits
// for it). Throws std::runtime_error with the system loader's reason when the library or one of
// its functions cannot be had; the next call tries again.
const SdlLibrary& Sdl();
const Mpg123Library& Mpg123();

}  // namespace audio
