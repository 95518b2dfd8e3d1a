// The audio library (SDL2_mixer and the SDL2 it brings), loaded while the game runs rather than at its start.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace audio {

// The functions the game uses, under their own names. SDL2_mixer pulls in some sixty shared
// libraries (decoders and synthesizers the game never plays among them); linked to the program,
// they would all be loaded and relocated before main() runs. Loaded here instead, on the audio
// worker that opens the output, they cost the window nothing.
struct SdlLibrary {
  decltype(&::SDL_GetError) SDL_GetError = nullptr;
  decltype(&::SDL_SetError) SDL_SetError = nullptr;
  decltype(&::SDL_ClearError) SDL_ClearError = nullptr;
  decltype(&::SDL_SetHint) SDL_SetHint = nullptr;
  decltype(&::SDL_SetHintWithPriority) SDL_SetHintWithPriority = nullptr;
  decltype(&::SDL_ResetHint) SDL_ResetHint = nullptr;
  decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
  decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
  decltype(&::SDL_GetCurrentAudioDriver) SDL_GetCurrentAudioDriver = nullptr;
  decltype(&::SDL_RWFromFP) SDL_RWFromFP = nullptr;
  decltype(&::SDL_RWread) SDL_RWread = nullptr;
  decltype(&::SDL_RWseek) SDL_RWseek = nullptr;
  decltype(&::SDL_RWclose) SDL_RWclose = nullptr;
  decltype(&::Mix_Init) Mix_Init = nullptr;
  decltype(&::Mix_Quit) Mix_Quit = nullptr;
  decltype(&::Mix_OpenAudio) Mix_OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
  decltype(&::Mix_LoadMUSType_RW) Mix_LoadMUSType_RW = nullptr;
  decltype(&::Mix_FreeMusic) Mix_FreeMusic = nullptr;
  decltype(&::Mix_MusicDuration) Mix_MusicDuration = nullptr;
  decltype(&::Mix_GetMusicPosition) Mix_GetMusicPosition = nullptr;
  decltype(&::Mix_PlayMusic) Mix_PlayMusic = nullptr;
  decltype(&::Mix_PauseMusic) Mix_PauseMusic = nullptr;
  decltype(&::Mix_ResumeMusic) Mix_ResumeMusic = nullptr;
  decltype(&::Mix_PlayingMusic) Mix_PlayingMusic = nullptr;
  decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
  decltype(&::Mix_Playing) Mix_Playing = nullptr;
};

// The library, loaded at the first call from whichever thread comes first (a second caller
// waits for it). Throws std::runtime_error with the system loader's reason when the library or
// one of its functions cannot be had; the next call tries again.
const SdlLibrary& Sdl();

}  // namespace audio
