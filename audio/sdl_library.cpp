// Loading SDL2_mixer with the system's dynamic loader and looking up the functions the game calls.
#include "audio/sdl_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace audio {
namespace {

// The run-time name of the library (its soname), the one Debian's libsdl2-mixer-2.0-0 installs.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

std::string LoaderError(const std::string& what) {
  const char* reason = dlerror();
  return reason != nullptr ? std::string(reason) : what;
}

template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
  // SDL2's own functions are found through the mixer, which depends on it.
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr) throw std::runtime_error(LoaderError(std::string("no ") + name + " in " + kMixerLibrary));
}

SdlLibrary Load() {
  // Kept loaded for the rest of the run: never closed.
  void* library = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(LoaderError(std::string("cannot load ") + kMixerLibrary));
  SdlLibrary sdl;
#define SHARORYAD_SDL_RESOLVE(name) Resolve(library, #name, sdl.name);
  SHARORYAD_SDL_FUNCTIONS(SHARORYAD_SDL_RESOLVE)
#undef SHARORYAD_SDL_RESOLVE
  return sdl;
}

}  // namespace

const SdlLibrary& Sdl() {
  static const SdlLibrary library = Load();
  return library;
}

}  // namespace audio
