// What a sound effect may be: a short RIFF WAVE sound, judged from its header before it is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace audio {

// A step or a removal lasts a fraction of a second. These bounds are far beyond any such sound
// and still keep the one-time read and conversion short:
// - the file: at most 8 MiB (47 s of CD-quality stereo), so a huge file is refused unread;
// - the sample rate: 4,000 to 192,000 Hz, the range sound files are made at; a rate of a few Hz
//   would be stretched a thousandfold by the conversion to the output's 44,100 Hz;
// - the sound: at most 30 s once converted (5.3 MB at the output's 44,100 Hz, 16-bit stereo).
inline constexpr std::int64_t kMaxEffectFileBytes = 8 * 1024 * 1024;
inline constexpr std::uint32_t kMinEffectRate = 4000;
inline constexpr std::uint32_t kMaxEffectRate = 192000;
inline constexpr double kMaxEffectSeconds = 30.0;
// The header, and every chunk before the sound's data, must lie within this many first bytes.
inline constexpr std::size_t kEffectHeadBytes = 64 * 1024;

// Where the sound's data lies in a file judged to be an effect.
struct EffectData {
  std::size_t sizeAt = 0;   // offset of the data chunk's size field
  std::uint32_t bytes = 0;  // what is really there of what the chunk declares
};

// The data of `head` (the first bytes of the file, up to kEffectHeadBytes) when it starts a RIFF
// WAVE sound within the bounds above, for a file of `fileSize` bytes; nothing for anything else:
// the game's effects are WAV sounds, and another kind of file is not decoded at all. The sound is
// judged by the first "fmt " chunk, the one SDL decodes with.
std::optional<EffectData> JudgeEffect(std::string_view head, std::int64_t fileSize);

}  // namespace audio
