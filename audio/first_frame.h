// Which kind of sound frames a stream starts with: MPEG audio of one of its three layers, or AAC
// in ADTS frames, whose sync word MPEG frames share.
#pragma once

#include <cstddef>
#include <string_view>

namespace audio {

enum class FrameKind { None, LayerI, LayerII, LayerIII, Adts };

// The kind of the first frame in `bytes`, which start where the sound would (past ID3v2 tags) and
// hold the whole rest of the file when `wholeRest` is true.
//
// A frame is a header whose own length leads to the header of a frame of the same stream (MPEG:
// the same version, layer and sample rate; ADTS: the same version and sample rate), or to the end
// of the file. A free-format MPEG header gives no length: the next header of the same stream, also
// in free format, marks its end wherever it lies in `bytes`. A sync pattern in a frame's data or in
// stray bytes is seldom followed by another where its length points, so the first frame is found
// past stray bytes and past the cut-off end of a frame, where the decoder finds it too.
//
// Headers are tried at every byte, the first `searched` bytes only; None when none is a frame.
FrameKind FirstFrameKind(std::string_view bytes, bool wholeRest, std::size_t searched);

}  // namespace audio
