// Loading SDL2 and libmpg123 with the system's dynamic loader and looking up the functions the game calls.
#include "audio/sdl_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace audio {
namespace {

// The run-time names of the libraries (their sonames), the ones Debian's libsdl2-2.0-0 and
// libmpg123-0 install.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
constexpr const char* kMpg123Library = "libmpg123.so.0";

std::string LoaderError(const std::string& what) {
  const char* reason = dlerror();
  return reason != nullptr ? std::string(reason) : what;
}

// Kept loaded for the rest of the run: never closed.
void* OpenLibrary(const char* soname) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(LoaderError(std::string("cannot load ") + soname));
  return library;
}

template <typename Function>
void Resolve(void* library, const char* soname, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr) throw std::runtime_error(LoaderError(std::string("no ") + name + " in " + soname));
}

// A header may give a function another link name (libmpg123 does for large files): the name
// looked up is the one the declaration uses, after expansion.
#define SHARORYAD_LINK_NAME(name) #name
#define SHARORYAD_EXPANDED_LINK_NAME(name) SHARORYAD_LINK_NAME(name)
#define SHARORYAD_RESOLVE(name) Resolve(library, soname, SHARORYAD_EXPANDED_LINK_NAME(name), functions.name);

SdlLibrary LoadSdl() {
  const char* soname = kSdlLibrary;
  void* library = OpenLibrary(soname);
  SdlLibrary functions;
  SHARORYAD_SDL_FUNCTIONS(SHARORYAD_RESOLVE)
  return functions;
}

Mpg123Library LoadMpg123() {
  const char* soname = kMpg123Library;
  void* library = OpenLibrary(soname);
  Mpg123Library functions;
  SHARORYAD_MPG123_FUNCTIONS(SHARORYAD_RESOLVE)
  // Needed once before any handle by the library's older versions; a no-op in newer ones.
  if (functions.mpg123_init() != MPG123_OK) throw std::runtime_error(std::string("cannot start ") + soname);
  return functions;
}

#undef SHARORYAD_RESOLVE

}  // namespace

const SdlLibrary& Sdl() {
  static const SdlLibrary library = LoadSdl();
  return library;
}

const Mpg123Library& Mpg123() {
  static const Mpg123Library library = LoadMpg123();
  return library;
}

}  // namespace audio
