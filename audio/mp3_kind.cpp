// ID3v2 tags and the signatures of other kinds of sound files, read far enough to know where an
// MP3 piece's sound would start and whether it plainly is something else.
#include "audio/mp3_kind.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "audio/first_frame.h"

namespace audio {
namespace {

constexpr std::size_t kTagHeaderBytes = 10;
// A piece with more tags than this before its sound is no piece the game was given.
constexpr int kMaxTags = 8;

unsigned Byte(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Where the sound starts: past the ID3v2 tags at the beginning, if any; nothing when a tag breaks
// the rules of its header or runs past the end of the file.
std::optional<std::uint64_t> SoundStart(const ReadAt& read) {
  std::uint64_t at = 0;
  for (int tag = 0; tag <= kMaxTags; ++tag) {
    const std::string header = read(at, kTagHeaderBytes);
    if (header.size() < kTagHeaderBytes || header.compare(0, 3, "ID3") != 0) return at;
    std::uint64_t size = 0;
    for (std::size_t i = 6; i < kTagHeaderBytes; ++i) {
      if ((Byte(header, i) & 0x80) != 0) return std::nullopt;  // tag sizes keep the top bit clear
      size = (size << 7) | Byte(header, i);
    }
    const bool footer = (Byte(header, 5) & 0x10) != 0;
    at += kTagHeaderBytes + size + (footer ? kTagHeaderBytes : 0);
    // The last byte of the tag must be there; only its length is read, never its body.
    if (read(at - 1, 1).empty()) return std::nullopt;
  }
  return std::nullopt;
}

struct Signature {
  std::size_t offset;
  std::string_view bytes;
};

// Files that start with these bytes are of another kind, whatever follows.
constexpr std::array kSignatures = {
    Signature{0, "RIFF"},  // WAVE, AVI, RIFF MIDI
    Signature{0, "RIFX"},
    Signature{0, "RF64"},
    Signature{0, "FORM"},  // AIFF, 8SVX
    Signature{0, "MThd"},  // MIDI
    Signature{0, "OggS"},
    Signature{0, "fLaC"},
    Signature{0, ".snd"},  // Sun/NeXT audio
    Signature{0, "wvpk"},  // WavPack
    Signature{0, "MAC "},  // Monkey's Audio
    Signature{0, "MPCK"},  // Musepack
    Signature{0, "MP+"},
    Signature{0, "#!AMR"},
    Signature{0, "PSID"},  // C64 tunes
    Signature{0, "RSID"},
    Signature{0, "\x1a\x45\xdf\xa3"},  // Matroska, WebM
    Signature{0, "\x30\x26\xb2\x75"},  // ASF, WMA
    Signature{4, "ftyp"},              // MP4, M4A
    Signature{0, "Extended Module: "},
    Signature{0, "IMPM"},   // Impulse Tracker
    Signature{44, "SCRM"},  // Scream Tracker 3
    Signature{0, "MTM"},
    Signature{0, "MMD"},  // MED
    // 31-sample modules: the tag after the sample headers and the order list.
    Signature{1080, "M.K."},
    Signature{1080, "M!K!"},
    Signature{1080, "M&K!"},
    Signature{1080, "FLT4"},
    Signature{1080, "FLT8"},
    Signature{1080, "CD81"},
    Signature{1080, "OKTA"},
    Signature{1080, "OCTA"},
};

// The "xCHN" and "xxCH" tags of modules with more channels.
bool IsChannelsTag(std::string_view tag) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return tag.size() == 4 &&
         ((digit(tag[0]) && tag.substr(1) == "CHN") || (digit(tag[0]) && digit(tag[1]) && tag.substr(2) == "CH"));
}

bool IsOtherKind(const ReadAt& read, std::uint64_t start) {
  const std::string head = read(start, 1084);
  for (const Signature& signature : kSignatures) {
    if (head.size() >= signature.offset + signature.bytes.size() &&
        std::string_view(head).substr(signature.offset, signature.bytes.size()) == signature.bytes) {
      return true;
    }
  }
  return head.size() >= 1084 && IsChannelsTag(std::string_view(head).substr(1080, 4));
}

// The sound from `start` as far as its first frame is looked for, and as far again as the longest
// frame it may start there (an ADTS frame's 13-bit length), a read of at most 4 KiB at a time.
bool FirstFrameIsMp3(const ReadAt& read, std::uint64_t start) {
  constexpr std::size_t kReadBytes = 4096;
  constexpr std::size_t kWindowBytes = kFirstFrameSearchBytes + 8192;
  std::string sound;
  while (sound.size() < kWindowBytes) {
    const std::size_t count = std::min(kReadBytes, kWindowBytes - sound.size());
    const std::string more = read(start + sound.size(), count);
    sound += more;
    if (more.size() < count) break;
  }
  const FrameKind kind = FirstFrameKind(sound, sound.size() < kWindowBytes, kFirstFrameSearchBytes);
  return kind == FrameKind::None || kind == FrameKind::LayerIII;
}

}  // namespace

bool MayBeMp3(const ReadAt& read) {
  if (read(0, 1).empty()) return false;
  const std::optional<std::uint64_t> start = SoundStart(read);
  if (!start || read(*start, 1).empty()) return false;
  // A tag in front does not make another kind of file a piece.
  return !IsOtherKind(read, 0) && !IsOtherKind(read, *start) && FirstFrameIsMp3(read, *start);
}

}  // namespace audio
