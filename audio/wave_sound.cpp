// RIFF WAVE sounds: checked against the effect limits, decoded by SDL, converted by its audio stream.
#include "audio/wave_sound.h"

#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "audio/conversion.h"
#include "audio/effect_limits.h"
#include "audio/sdl_library.h"

namespace audio {
namespace {

bool ReadAll(const files::Descriptor& file, std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = pread(file.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return !bytes.empty();
}

std::shared_ptr<const Sound> Convert(const SDL_AudioSpec& from, const Uint8* data, Uint32 bytes) {
  std::unique_ptr<Conversion> conversion = Conversion::Make(from.format, from.channels, from.freq);
  if (conversion == nullptr || !conversion->Put(data, bytes)) return nullptr;
  conversion->Finish();
  auto sound = std::make_shared<Sound>(conversion->Available() * kOutputChannels);
  sound->resize(conversion->Get(sound->data(), conversion->Available()) * kOutputChannels);
  if (sound->empty()) return nullptr;
  return sound;
}

void PutLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xffu);
}

}  // namespace

bool IsPlausibleWave(const files::Descriptor& file, std::int64_t size) {
  if (size <= 0 || size > kMaxEffectFileBytes) return false;
  std::string head(std::min(static_cast<std::size_t>(size), kEffectHeadBytes), '\0');
  return ReadAll(file, head) && JudgeEffect(head, size).has_value();
}

std::shared_ptr<const Sound> ReadWave(const files::Descriptor& file, std::int64_t size) {
  // Judged by its header before the whole file is read: an implausible one costs no memory.
  if (!IsPlausibleWave(file, size)) return nullptr;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!ReadAll(file, bytes)) return nullptr;
  const std::string_view head(bytes.data(), std::min(bytes.size(), kEffectHeadBytes));
  const std::optional<EffectData> data = JudgeEffect(head, static_cast<std::int64_t>(bytes.size()));
  if (!data) return nullptr;
  // SDL reserves what the sizes declare before it reads: in this copy they say what is really
  // there, so a size that lies costs nothing.
  PutLe32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
  PutLe32(bytes, data->sizeAt, data->bytes);
  SDL_RWops* source = Sdl().SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return nullptr;
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // The source is closed by the reader, whether or not it succeeds.
  if (Sdl().SDL_LoadWAV_RW(source, 1, &format, &samples, &length) == nullptr) return nullptr;
  std::shared_ptr<const Sound> sound = Convert(format, samples, length);
  Sdl().SDL_FreeWAV(samples);
  return sound;
}

}  // namespace audio
