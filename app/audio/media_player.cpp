// The music player over SDL_mixer's single music stream; positions in milliseconds.
#include "media_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "audio_device.h"

namespace audio {
namespace {

constexpr const char* kNothingOpen = "No MCI device open";

int ToMilliseconds(double seconds) {
  if (!(seconds > 0.0)) return 0;
  return static_cast<int>(std::lround(seconds * 1000.0));
}

}  // namespace

MediaPlayer::~MediaPlayer() { Close(); }

void MediaPlayer::Close() noexcept {
  if (music_ == nullptr) return;
  Mix_FreeMusic(music_);
  music_ = nullptr;
  lengthMs_ = 0;
  state_ = State::Closed;
}

void MediaPlayer::Open() {
  Close();
  EnsureAudioDevice();
  SDL_ClearError();
  Mix_Music* music = Mix_LoadMUS(fileName_.c_str());
  if (music == nullptr) throw MediaError();
  music_ = music;
  lengthMs_ = ToMilliseconds(Mix_MusicDuration(music_));
  state_ = State::Opened;
}

MediaPlayer::State MediaPlayer::CurrentState() const {
  if (state_ == State::Playing && Mix_PlayingMusic() == 0) state_ = State::AtEnd;
  return state_;
}

void MediaPlayer::Play() {
  switch (CurrentState()) {
    case State::Closed:
      throw std::runtime_error(kNothingOpen);
    case State::Playing:
      return;
    case State::Paused:
      Mix_ResumeMusic();
      state_ = State::Playing;
      return;
    case State::Opened:
    case State::AtEnd:
      SDL_ClearError();
      if (Mix_PlayMusic(music_, 1) != 0) throw MediaError();
      state_ = State::Playing;
      return;
  }
}

void MediaPlayer::Stop() {
  switch (CurrentState()) {
    case State::Closed:
      throw std::runtime_error(kNothingOpen);
    case State::Playing:
      Mix_PauseMusic();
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
      const int decoded = ToMilliseconds(Mix_GetMusicPosition(music_));
      return lengthMs_ > 0 ? std::min(decoded, lengthMs_ - 1) : decoded;
    }
  }
  return 0;
}

bool MediaPlayer::AtEnd() const { return CurrentState() == State::AtEnd; }

}  // namespace audio
