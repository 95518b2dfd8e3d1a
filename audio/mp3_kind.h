// Telling a file of another kind from what may be an MP3 piece by its first bytes, before a
// decoder sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace audio {

// Reads up to `count` bytes of the file at `offset`; fewer at its end.
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t count)>;

// How far past the start of the sound the first frame is looked for, here and by the decoder; the
// decoder also gives up after as many bytes without a frame after a damaged one.
inline constexpr std::size_t kFirstFrameSearchBytes = 16 * 1024;

// False when the file is plainly not an MP3 piece: empty, ID3v2 tags that run past its end or
// break their own rules, or, at its start or right after its ID3v2 tags, the signature of another
// kind of sound or container (RIFF WAVE, AIFF, MIDI, Ogg, FLAC, tracker modules, MP4 and the
// like). Such a file carries its sound in its own format; a decoder that searched it for something
// that looks like MPEG frames could find some there and play them. So is a file whose first frame
// (first_frame.h) is of MPEG layer I or II, or AAC in ADTS frames: only layer III is MP3, and
// libmpg123 takes an ADTS stream for layer I and plays it as noise at full scale. The first frame
// decides whether the piece is refused; a later frame of another layer ends it (mp3_piece.h).
// Everything else is left to the decoder itself, which finds the first frame past stray bytes or
// a cut-off frame, or fails.
bool MayBeMp3(const ReadAt& read);

}  // namespace audio
