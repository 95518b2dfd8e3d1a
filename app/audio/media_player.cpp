// The music player over SDL_mixer's single music stream; positions in milliseconds.
#include "media_player.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "audio_device.h"
#include "regular_file.h"
#include "sdl_library.h"

namespace audio {
namespace {

constexpr const char* kNothingOpen = "No MCI device open";

// The decoder the media system picks by the file name's extension, as its own loader by name does.
Mix_MusicType TypeByExtension(const std::string& fileName) {
  const std::size_t dot = fileName.find_last_of('.');
  const std::size_t slash = fileName.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return MUS_NONE;
  const char* extension = fileName.c_str() + dot + 1;
  const auto is = [extension](const char* name) { return strcasecmp(extension, name) == 0; };
  if (is("WAV")) return MUS_WAV;
  if (is("MID") || is("MIDI") || is("KAR")) return MUS_MID;
  if (is("OGG")) return MUS_OGG;
  if (is("OPUS")) return MUS_OPUS;
  if (is("FLAC")) return MUS_FLAC;
  if (is("MPG") || is("MPEG") || is("MP3") || is("MAD")) return MUS_MP3;
  // Anything else is told by its first bytes.
  return MUS_NONE;
}

int ToMilliseconds(double seconds) {
  if (!(seconds > 0.0)) return 0;
  return static_cast<int>(std::lround(seconds * 1000.0));
}

}  // namespace

MediaPlayer::~MediaPlayer() { Close(); }

void MediaPlayer::Close() noexcept {
  if (music_ == nullptr) return;
  Sdl().Mix_FreeMusic(music_);
  music_ = nullptr;
  lengthMs_ = 0;
  state_ = State::Closed;
}

void MediaPlayer::Open() {
  Close();
  EnsureAudioDevice();
  Sdl().SDL_ClearError();
  // Only a regular file is read: a pipe or a device under a piece's name would never end. It
  // fails as a missing file does, with the media system's own words for that.
  SDL_RWops* source = OpenRegularFile(fileName_);
  if (source == nullptr) {
    Sdl().SDL_SetError("Couldn't open '%s'", fileName_.c_str());
    throw MediaError();
  }
  Mix_Music* music = Sdl().Mix_LoadMUSType_RW(source, TypeByExtension(fileName_), SDL_TRUE);
  if (music == nullptr) throw MediaError();
  music_ = music;
  lengthMs_ = ToMilliseconds(Sdl().Mix_MusicDuration(music_));
  state_ = State::Opened;
}

MediaPlayer::State MediaPlayer::CurrentState() const {
  if (state_ == State::Playing && Sdl().Mix_PlayingMusic() == 0) state_ = State::AtEnd;
  return state_;
}

void MediaPlayer::Play() {
  switch (CurrentState()) {
    case State::Closed:
      throw std::runtime_error(kNothingOpen);
    case State::Playing:
      return;
    case State::Paused:
      Sdl().Mix_ResumeMusic();
      state_ = State::Playing;
      return;
    case State::Opened:
    case State::AtEnd:
      Sdl().SDL_ClearError();
      if (Sdl().Mix_PlayMusic(music_, 1) != 0) throw MediaError();
      state_ = State::Playing;
      return;
  }
}

void MediaPlayer::Stop() {
  switch (CurrentState()) {
    case State::Closed:
      throw std::runtime_error(kNothingOpen);
    case State::Playing:
      Sdl().Mix_PauseMusic();
      state_ = State::Paused;
      return;
    case State::Opened:
    case State::Paused:
    case State::AtEnd:
      return;
  }
}

int MediaPlayer::Length() const { return lengthMs_; }

int MediaPlayer::Position() const {
  switch (CurrentState()) {
    case State::Closed:
    case State::Opened:
      return 0;
    case State::AtEnd:
      return lengthMs_;
    case State::Playing:
    case State::Paused: {
      // The decoder runs a buffer ahead of what is heard and reaches the end before the piece has
      // finished sounding; only a finished piece reports the full length.
      const int decoded = ToMilliseconds(Sdl().Mix_GetMusicPosition(music_));
      return lengthMs_ > 0 ? std::min(decoded, lengthMs_ - 1) : decoded;
    }
  }
  return 0;
}

bool MediaPlayer::AtEnd() const { return CurrentState() == State::AtEnd; }

}  // namespace audio
