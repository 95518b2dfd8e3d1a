// Replacing a file's contents all at once: a fresh temporary file beside it, renamed over it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

namespace files {

// The file a path finally names once every symbolic link on the last step is followed (relative
// links count from the link's own folder). A path that names nothing comes back as it is.
// Throws FileError (ELOOP) after 40 links.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// Writes the bytes so that a reader sees the old file or the new one, never a part of either,
// even when the program is killed or the power fails meanwhile:
// - a link is written through: its target is replaced and the link stays;
// - the temporary file gets a fresh random name beside the target and is created exclusively,
//   so no link or file planted under that name is ever followed or reused;
// - an existing file keeps its permission bits, and refuses the write when we may not write it,
//   as an open for writing would; a folder, pipe or device is never replaced;
// - file and folder are flushed to the disk before and after the rename;
// - temporaries that an earlier, killed save left behind are removed once they are old; only
//   names with the game's own mark count, so nothing of the player's beside a link target goes.
// Paths are the system's bytes throughout. Throws FileError with the system's reason.
void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// How old a temporary file must be before a later save takes it for the leftover of a killed one.
// A live save needs milliseconds; another copy of the game may be in the middle of one.
inline constexpr std::chrono::minutes kStaleTemporaryAge{10};

// True for the names our temporaries of `fileName` get: "<fileName>.sharoryad-tmp-" and six
// random letters or digits (the file name cut short where the whole would be too long).
bool IsTemporaryNameOf(std::string_view candidate, std::string_view fileName);

}  // namespace files
