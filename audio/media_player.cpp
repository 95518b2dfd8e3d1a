// The music player over SDL_mixer's single music stream; positions in milliseconds.
#include "audio/media_player.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "audio/audio_device.h"
#include "audio/sdl_library.h"
#include "audio/sdl_stream.h"
#include "files/regular_file.h"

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

MediaPlayer::~MediaPlayer() {
  Close();
  DropWaiting();
}

void MediaPlayer::Close() noexcept {
  if (waiting_.source != nullptr) Sdl().SDL_RWclose(waiting_.source);
  waiting_ = {};
  playWhenDecoded_ = false;
  if (music_ != nullptr) Sdl().Mix_FreeMusic(music_);
  music_ = nullptr;
  lengthMs_ = 0;
  state_ = State::Closed;
}

void MediaPlayer::DropWaiting() noexcept {
  for (const Undecoded& piece : replaced_) Sdl().SDL_RWclose(piece.source);
  replaced_.clear();
}

void MediaPlayer::Open() {
  // A piece replaced before it could be decoded still owes the player its decoder's verdict.
  if (waiting_.source != nullptr) {
    replaced_.push_back(waiting_);
    waiting_ = {};
  }
  Close();
  Sdl().SDL_ClearError();
  // Only a regular file is read: a pipe or a device under a piece's name would never end. It
  // fails as a missing file does, with the media system's own words for that.
  SDL_RWops* source = SdlStream(files::OpenRegularFile(fileName_));
  if (source == nullptr) {
    Sdl().SDL_SetError("Couldn't open '%s'", fileName_.c_str());
    throw MediaError();
  }
  const Undecoded piece{fileName_, source};
  if (AudioDeviceOpening()) {
    waiting_ = piece;
    state_ = State::Waiting;
    return;
  }
  try {
    EnsureAudioDevice();
  } catch (...) {
    Sdl().SDL_RWclose(source);
    throw;
  }
  Adopt(Decode(piece));
}

Mix_Music* MediaPlayer::Decode(Undecoded piece) {
  Sdl().SDL_ClearError();
  // The source is closed by the decoder, whether or not it succeeds.
  Mix_Music* music = Sdl().Mix_LoadMUSType_RW(piece.source, TypeByExtension(piece.fileName), SDL_TRUE);
  if (music == nullptr) throw MediaError();
  return music;
}

void MediaPlayer::Adopt(Mix_Music* music) {
  music_ = music;
  lengthMs_ = ToMilliseconds(Sdl().Mix_MusicDuration(music_));
  state_ = State::Opened;
}

void MediaPlayer::FinishOpening() {
  try {
    EnsureAudioDevice();
  } catch (...) {
    // No output at all: nothing waiting can ever be decoded, and the failure is told once.
    Close();
    DropWaiting();
    throw;
  }
  if (!replaced_.empty()) {
    const Undecoded piece = replaced_.front();
    replaced_.erase(replaced_.begin());
    Sdl().Mix_FreeMusic(Decode(piece));
    return;
  }
  if (waiting_.source == nullptr) return;
  const Undecoded piece = waiting_;
  const bool play = playWhenDecoded_;
  waiting_ = {};
  playWhenDecoded_ = false;
  state_ = State::Closed;
  Adopt(Decode(piece));
  if (play) Play();
}

MediaPlayer::State MediaPlayer::CurrentState() const {
  if (state_ == State::Playing && Sdl().Mix_PlayingMusic() == 0) state_ = State::AtEnd;
  return state_;
}

void MediaPlayer::Play() {
  switch (CurrentState()) {
    case State::Closed:
      throw std::runtime_error(kNothingOpen);
    case State::Waiting:
      playWhenDecoded_ = true;
      return;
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
    case State::Waiting:
      playWhenDecoded_ = false;
      return;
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
    case State::Waiting:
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
