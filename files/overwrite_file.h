// Writing new contents over a file's old ones, for a file whose folder takes no new file.
#pragma once

#include <filesystem>
#include <string_view>

namespace files {

// Writes the bytes into the regular file `path` names, in place: through a link to its target,
// keeping its inode, owner and permission bits. The file must exist; it is opened for writing
// without being cut, the bytes go over the old ones from the start, and only then is the file cut
// to their length and flushed to the disk. Room for a longer file is claimed first, so a full
// disk refuses before any byte changes. A reader or a crash in the middle can see a mix of old
// and new: replace the file whole (ReplaceFileContents) wherever its folder allows.
// A folder, pipe or device is refused without being waited on. Throws FileError with the reason.
void OverwriteFileContents(const std::filesystem::path& path, std::string_view bytes);

}  // namespace files
