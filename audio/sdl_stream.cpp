// An open regular file wrapped in a C stream, which SDL owns from then on.
#include "audio/sdl_stream.h"

#include <cstdio>

#include "audio/sdl_library.h"

namespace audio {

SDL_RWops* SdlStream(files::OpenResult opened) {
  if (opened.status != files::ReadStatus::kRead) return nullptr;
  std::FILE* stream = fdopen(opened.file.get(), "rb");
  if (stream == nullptr) return nullptr;
  opened.file.release();  // the stream owns it now
  SDL_RWops* source = Sdl().SDL_RWFromFP(stream, SDL_TRUE);
  if (source == nullptr) std::fclose(stream);
  return source;
}

}  // namespace audio
