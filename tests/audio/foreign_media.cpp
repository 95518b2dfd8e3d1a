// Tracker module, MIDI, Ogg and FLAC files, laid out by their formats' own rules.
#include "foreign_media.h"

#include <cstdint>

namespace test_support {
namespace {

void AppendBe(std::string& bytes, std::uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

void AppendLe(std::string& bytes, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

// A four-channel module: title, 31 sample headers, the order list, "M.K.", one empty pattern and
// the first sample's data, which is the MP3.
std::string TrackerModule(const std::string& mp3) {
  std::string bytes = "test module";
  bytes.resize(20, '\0');
  for (int sample = 0; sample < 31; ++sample) {
    std::string header = sample == 0 ? "carrier" : "";
    header.resize(22, '\0');
    AppendBe(header, sample == 0 ? static_cast<std::uint32_t>(mp3.size() / 2) : 0, 2);  // length in words
    header += std::string("\x00\x40", 2);                                               // finetune, volume
    AppendBe(header, 0, 2);                                                             // repeat start
    AppendBe(header, 1, 2);                                                             // repeat length
    bytes += header;
  }
  bytes.push_back(1);    // song length
  bytes.push_back(127);  // restart
  bytes += std::string(128, '\0');
  bytes += "M.K.";
  bytes += std::string(64 * 4 * 4, '\0');
  return bytes + mp3.substr(0, mp3.size() / 2 * 2);
}

// One track with one note, and the MP3 in a chunk of a type readers skip.
std::string Midi(const std::string& mp3) {
  std::string bytes = "MThd";
  AppendBe(bytes, 6, 4);
  AppendBe(bytes, 0, 2);   // format 0
  AppendBe(bytes, 1, 2);   // one track
  AppendBe(bytes, 96, 2);  // ticks per quarter note
  const std::string events = std::string("\x00\x90\x3c\x40\x60\x80\x3c\x00\x00\xff\x2f\x00", 12);
  bytes += "MTrk";
  AppendBe(bytes, static_cast<std::uint32_t>(events.size()), 4);
  bytes += events;
  bytes += "XMP3";
  AppendBe(bytes, static_cast<std::uint32_t>(mp3.size()), 4);
  return bytes + mp3;
}

std::uint32_t OggCrc(const std::string& page) {
  std::uint32_t crc = 0;
  for (const char c : page) {
    crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// One page of one logical stream, with its checksum.
std::string OggPage(const std::string& payload, std::uint8_t type, std::uint32_t sequence) {
  std::string page = "OggS";
  page.push_back(0);  // version
  page.push_back(static_cast<char>(type));
  AppendLe(page, 0, 8);  // granule position
  AppendLe(page, 0x5eed, 4);
  AppendLe(page, sequence, 4);
  AppendLe(page, 0, 4);  // checksum, filled in below
  std::string lacing;
  std::size_t left = payload.size();
  do {
    const std::size_t segment = left < 255 ? left : 255;
    lacing.push_back(static_cast<char>(segment));
    left -= segment;
    if (segment < 255) break;
  } while (true);
  page.push_back(static_cast<char>(lacing.size()));
  page += lacing + payload;
  const std::uint32_t crc = OggCrc(page);
  for (int i = 0; i < 4; ++i) page[22 + static_cast<std::size_t>(i)] = static_cast<char>((crc >> (8 * i)) & 0xffu);
  return page;
}

// A Vorbis identification header on the first page; the MP3 in the pages after it.
std::string Ogg(const std::string& mp3) {
  std::string identification = "\x01vorbis";
  AppendLe(identification, 0, 4);                                       // version
  identification.push_back(1);                                          // channels
  AppendLe(identification, 22050, 4);                                   // rate
  for (int rate = 0; rate < 3; ++rate) AppendLe(identification, 0, 4);  // maximum, nominal, minimum bit rates
  identification.push_back(static_cast<char>(0xb8));                    // block sizes 256 and 2048
  identification.push_back(1);                                          // framing
  std::string bytes = OggPage(identification, 2, 0);
  std::uint32_t sequence = 1;
  for (std::size_t at = 0; at < mp3.size(); at += 250 * 255) bytes += OggPage(mp3.substr(at, 250 * 255), 0, sequence++);
  return bytes;
}

// The stream information block, then the MP3 as an application's block.
std::string Flac(const std::string& mp3) {
  std::string bytes = "fLaC";
  bytes.push_back(0);  // STREAMINFO, not the last block
  AppendBe(bytes, 34, 3);
  AppendBe(bytes, 4096, 2);  // smallest block
  AppendBe(bytes, 4096, 2);  // largest block
  AppendBe(bytes, 0, 3);
  AppendBe(bytes, 0, 3);
  // 22,050 Hz (20 bits), mono (3 bits: channels - 1), 16 bits (5 bits: bits - 1), 13,230 samples (36 bits).
  const std::uint64_t packed =
      (std::uint64_t{22050} << 44) | (std::uint64_t{0} << 41) | (std::uint64_t{15} << 36) | 13230u;
  for (int i = 7; i >= 0; --i) bytes.push_back(static_cast<char>((packed >> (8 * i)) & 0xffu));
  bytes += std::string(16, '\0');                // signature of the unencoded sound
  bytes.push_back(static_cast<char>(0x80 | 2));  // APPLICATION, the last block
  AppendBe(bytes, static_cast<std::uint32_t>(4 + mp3.size()), 3);
  bytes += "test";
  return bytes + mp3;
}

}  // namespace

const char* ForeignKindName(ForeignKind kind) {
  switch (kind) {
    case ForeignKind::TrackerModule:
      return "tracker module";
    case ForeignKind::Midi:
      return "MIDI";
    case ForeignKind::Ogg:
      return "Ogg";
    case ForeignKind::Flac:
      return "FLAC";
  }
  return "";
}

std::string ForeignFile(ForeignKind kind, const std::string& mp3) {
  switch (kind) {
    case ForeignKind::TrackerModule:
      return TrackerModule(mp3);
    case ForeignKind::Midi:
      return Midi(mp3);
    case ForeignKind::Ogg:
      return Ogg(mp3);
    case ForeignKind::Flac:
      return Flac(mp3);
  }
  return {};
}

}  // namespace test_support
