// Files of the kinds a general-purpose player decodes but the game must not: each is a well-formed
// file of its kind that carries, where its own data goes, the frames of a real MP3 piece, so a
// decoder that searched the file for something that looks like MP3 would find sound in it.
#pragma once

#include <string>

namespace test_support {

enum class ForeignKind { TrackerModule, Midi, Ogg, Flac };
inline constexpr ForeignKind kForeignKinds[] = {ForeignKind::TrackerModule, ForeignKind::Midi, ForeignKind::Ogg,
                                                ForeignKind::Flac};
const char* ForeignKindName(ForeignKind kind);

// The bytes of a file of `kind` carrying `mp3` (the bytes of an MP3 piece) inside it.
std::string ForeignFile(ForeignKind kind, const std::string& mp3);

}  // namespace test_support
