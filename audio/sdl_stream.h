// Handing a media file opened by files::OpenRegularFile to SDL as a stream.
#pragma once

#include "files/regular_file.h"

struct SDL_RWops;

namespace audio {

// A stream over `opened` that SDL reads and closes, or nullptr, as for a missing file, when it was
// not opened (files::OpenRegularFile opens only regular files, never waiting on a pipe) or the
// stream cannot be made; the file is closed then.
SDL_RWops* SdlStream(files::OpenResult opened);

}  // namespace audio
