// The audio library (SDL2_mixer and the SDL2 it brings), loaded while the game runs rather than at its start.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace audio {

// The functions the game calls, each named once: the members below and their lookup by name are
// both made from this list, so the two cannot drift apart.
#define SHARORYAD_SDL_FUNCTIONS(X) \
  X(SDL_GetError) \
  X(SDL_SetError) \
  X(SDL_ClearError) \
  X(SDL_SetHint) \
  X(SDL_SetHintWithPriority) \
  X(SDL_ResetHint) \
  X(SDL_InitSubSystem) \
  X(SDL_QuitSubSystem) \
  X(SDL_GetCurrentAudioDriver) \
  X(SDL_RWFromFP) \
  X(SDL_RWread) \
  X(SDL_RWseek) \
  X(SDL_RWclose) \
  X(Mix_Init) \
  X(Mix_Quit) \
  X(Mix_OpenAudio) \
  X(Mix_CloseAudio) \
  X(Mix_AllocateChannels) \
  X(Mix_LoadMUSType_RW) \
  X(Mix_FreeMusic) \
  X(Mix_MusicDuration) \
  X(Mix_GetMusicPosition) \
  X(Mix_PlayMusic) \
  X(Mix_PauseMusic) \
  X(Mix_ResumeMusic) \
  X(Mix_PlayingMusic) \
  X(Mix_LoadWAV_RW) \
  X(Mix_FreeChunk) \
  X(Mix_PlayChannelTimed) \
  X(Mix_HaltChannel) \
  X(Mix_Playing)

// The functions the game uses, under their own names. SDL2_mixer pulls in some sixty shared
// libraries (decoders and synthesizers the game never plays among them); linked to the program,
// they would all be loaded and relocated before main() runs. Loaded here instead, on the audio
// worker that opens the output, they cost the window nothing.
struct SdlLibrary {
#define SHARORYAD_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  SHARORYAD_SDL_FUNCTIONS(SHARORYAD_SDL_MEMBER)
#undef SHARORYAD_SDL_MEMBER
};

// The library, loaded at the first call from whichever thread comes first (a second caller
// waits for it). Throws std::runtime_error with the system loader's reason when the library or
// one of its functions cannot be had; the next call tries again.
const SdlLibrary& Sdl();

}  // namespace audio
