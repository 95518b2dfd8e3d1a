// Loading SDL2_mixer with the system's dynamic loader and looking up the functions the game calls.
#include "sdl_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace audio {
namespace {

// The run-time name of the library (its soname), the one Debian's libsdl2-mixer-2.0-0 installs.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// dlerror() hands over its message once and then forgets it, so it is called a single time and its
// result kept. It gives null when the loader recorded no error, and then the caller's own wording
// is used.
std::string LoaderError(const std::string& what) {
  const char* reason = dlerror();
  return reason != nullptr ? std::string(reason) : what;
}

// Function is deduced from the field passed in, so the untyped address from dlsym() gets the
// signature that SDL's header declares for that field.
template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
  // SDL2's own functions are found through the mixer, which depends on it.
  function = reinterpret_cast<Function>(dlsym(library, name));
  // One absent function fails the whole load, so callers of Sdl() need not test the pointers for
  // null.
  if (function == nullptr) throw std::runtime_error(LoaderError(std::string("no ") + name + " in " + kMixerLibrary));
}

SdlLibrary Load() {
  // Kept loaded for the rest of the run: never closed.
  void* library = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW binds the library's undefined functions during dlopen(), so a broken dependency is
  // reported here and not in the middle of a game.
  if (library == nullptr) throw std::runtime_error(LoaderError(std::string("cannot load ") + kMixerLibrary));
  SdlLibrary sdl;
  // The compiler cannot check the quoted name against the field: a new function needs its field in
  // SdlLibrary and a line here with the same name in both places.
  Resolve(library, "SDL_GetError", sdl.SDL_GetError);
  Resolve(library, "SDL_SetError", sdl.SDL_SetError);
  Resolve(library, "SDL_ClearError", sdl.SDL_ClearError);
  Resolve(library, "SDL_SetHint", sdl.SDL_SetHint);
  Resolve(library, "SDL_SetHintWithPriority", sdl.SDL_SetHintWithPriority);
  Resolve(library, "SDL_ResetHint", sdl.SDL_ResetHint);
  Resolve(library, "SDL_InitSubSystem", sdl.SDL_InitSubSystem);
  Resolve(library, "SDL_QuitSubSystem", sdl.SDL_QuitSubSystem);
  Resolve(library, "SDL_GetCurrentAudioDriver", sdl.SDL_GetCurrentAudioDriver);
  Resolve(library, "SDL_RWFromFP", sdl.SDL_RWFromFP);
  Resolve(library, "SDL_RWread", sdl.SDL_RWread);
  Resolve(library, "SDL_RWseek", sdl.SDL_RWseek);
  Resolve(library, "SDL_RWclose", sdl.SDL_RWclose);
  Resolve(library, "Mix_Init", sdl.Mix_Init);
  Resolve(library, "Mix_Quit", sdl.Mix_Quit);
  Resolve(library, "Mix_OpenAudio", sdl.Mix_OpenAudio);
  Resolve(library, "Mix_CloseAudio", sdl.Mix_CloseAudio);
  Resolve(library, "Mix_AllocateChannels", sdl.Mix_AllocateChannels);
  Resolve(library, "Mix_LoadMUSType_RW", sdl.Mix_LoadMUSType_RW);
  Resolve(library, "Mix_FreeMusic", sdl.Mix_FreeMusic);
  Resolve(library, "Mix_MusicDuration", sdl.Mix_MusicDuration);
  Resolve(library, "Mix_GetMusicPosition", sdl.Mix_GetMusicPosition);
  Resolve(library, "Mix_PlayMusic", sdl.Mix_PlayMusic);
  Resolve(library, "Mix_PauseMusic", sdl.Mix_PauseMusic);
  Resolve(library, "Mix_ResumeMusic", sdl.Mix_ResumeMusic);
  Resolve(library, "Mix_PlayingMusic", sdl.Mix_PlayingMusic);
  Resolve(library, "Mix_LoadWAV_RW", sdl.Mix_LoadWAV_RW);
  Resolve(library, "Mix_FreeChunk", sdl.Mix_FreeChunk);
  Resolve(library, "Mix_PlayChannelTimed", sdl.Mix_PlayChannelTimed);
  Resolve(library, "Mix_HaltChannel", sdl.Mix_HaltChannel);
  Resolve(library, "Mix_Playing", sdl.Mix_Playing);
  return sdl;
}

}  // namespace

const SdlLibrary& Sdl() {
  // The language runs this initialiser once, even with several threads arriving together. If
  // Load() throws, the static stays uninitialised, which is why a later call runs it again.
  static const SdlLibrary library = Load();
  return library;
}

}  // namespace audio
