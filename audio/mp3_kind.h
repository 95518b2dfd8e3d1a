// Telling an MP3 piece from any other kind of file by its first bytes, before a decoder sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace audio {

// Reads up to `count` bytes of the file at `offset`; fewer at its end.
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t count)>;

// True when the file opens as MPEG audio: after any ID3v2 tags, a valid frame header, and the next
// frame's header where the first frame ends (or the end of the file there). A tracker module, a
// MIDI, Ogg, FLAC or RIFF file, an empty file or noise is not; the decoder would otherwise search
// such a file for something that looks like a frame and play it.
bool IsMp3(const ReadAt& read);

}  // namespace audio
