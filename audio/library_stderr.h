// Keeping a loaded library's own messages off the player's terminal.
#pragma once

namespace audio {

// Points the library's reference to `stderr` (the one it was linked against, opened with
// dlopen's `library` handle) at a stream that discards what is written to it. The game's own
// standard error and every other library's stay as they are. libmpg123 writes some remarks on
// damaged frames with its own fprintf, whatever its flags say. Does nothing where the library's
// references cannot be found (another executable format); the remarks then still show.
void DiscardLibraryStderr(void* library) noexcept;

}  // namespace audio
