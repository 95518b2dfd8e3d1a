// The music player over the output's single music stream; positions in milliseconds.
#include "audio/media_player.h"

#include <strings.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "audio/mp3_piece.h"
#include "audio/wave_sound.h"
#include "files/regular_file.h"

namespace audio {
namespace {

constexpr const char* kNothingOpen = "No MCI device open";

bool IsWaveName(const std::string& fileName) {
  constexpr std::string_view kWave = ".wav";
  return fileName.size() > kWave.size() &&
         strcasecmp(fileName.c_str() + fileName.size() - kWave.size(), kWave.data()) == 0;
}

// One text for every piece that opened but cannot be played: damaged, cut short before its first
// frame, or a file of another kind under a music name.
std::runtime_error CannotPlay(const std::string& fileName) {
  return std::runtime_error("Couldn't play '" + fileName + "': the file is damaged or not a sound the game plays");
}

int FramesToMilliseconds(std::int64_t frames) {
  return static_cast<int>((frames * 1000 + kOutputRate / 2) / kOutputRate);
}

}  // namespace

MediaPlayer::MediaPlayer() : MediaPlayer(SystemOutput()) {}

MediaPlayer::MediaPlayer(Output& output) : output_(output) {}

MediaPlayer::~MediaPlayer() {
  Close();
  DropWaiting();
}

void MediaPlayer::Close() noexcept {
  waiting_ = {};
  playWhenDecoded_ = false;
  if (music_ != nullptr) output_.RemoveMusic(music_.get());
  music_.reset();
  lengthMs_ = 0;
  state_ = State::Closed;
}

void MediaPlayer::DropWaiting() noexcept { replaced_.clear(); }

void MediaPlayer::Open() {
  // A piece replaced before it could be decoded still owes the player its decoder's verdict.
  if (waiting_.file.get() >= 0) replaced_.push_back(std::exchange(waiting_, {}));
  Close();
  // Only a regular file is read: a pipe or a device under a piece's name would never end. It
  // fails as a missing file does.
  files::OpenResult opened = files::OpenRegularFile(fileName_);
  if (opened.status != files::ReadStatus::kRead) throw std::runtime_error("Couldn't open '" + fileName_ + "'");
  Undecoded piece{fileName_, std::move(opened.file), static_cast<std::int64_t>(opened.info.st_size)};
  if (output_.Opening()) {
    waiting_ = std::move(piece);
    state_ = State::Waiting;
    return;
  }
  output_.Open();
  Adopt(Decode(std::move(piece)));
}

std::shared_ptr<MusicSource> MediaPlayer::Decode(Undecoded piece) {
  std::shared_ptr<MusicSource> music;
  if (IsWaveName(piece.fileName)) {
    if (std::shared_ptr<const Sound> sound = ReadWave(piece.file, piece.size))
      music = std::make_shared<SoundPiece>(sound);
  } else {
    music = Mp3Piece::Open(std::move(piece.file));
  }
  if (music == nullptr) throw CannotPlay(piece.fileName);
  return music;
}

void MediaPlayer::Adopt(std::shared_ptr<MusicSource> music) {
  music_ = std::move(music);
  lengthMs_ = music_->LengthMs();
  state_ = State::Opened;
}

void MediaPlayer::FinishOpening() {
  try {
    output_.Open();
  } catch (...) {
    // No output at all: nothing waiting can ever be decoded, and the failure is told once.
    Close();
    DropWaiting();
    throw;
  }
  if (!replaced_.empty()) {
    Undecoded piece = std::move(replaced_.front());
    replaced_.erase(replaced_.begin());
    Decode(std::move(piece));
    return;
  }
  if (waiting_.file.get() < 0) return;
  Undecoded piece = std::exchange(waiting_, {});
  const bool play = playWhenDecoded_;
  playWhenDecoded_ = false;
  state_ = State::Closed;
  Adopt(Decode(std::move(piece)));
  if (play) Play();
}

MediaPlayer::State MediaPlayer::CurrentState() const {
  if (state_ == State::Playing && !output_.MusicSounding()) state_ = State::AtEnd;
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
      output_.PlayMusic(music_, false);
      state_ = State::Playing;
      return;
    case State::Opened:
    case State::AtEnd:
      output_.PlayMusic(music_, true);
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
      output_.PauseMusic();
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
      // The output takes a block ahead of what is heard and reaches the end before the piece has
      // finished sounding; only a finished piece reports the full length.
      const int played = FramesToMilliseconds(output_.MusicFrames());
      return lengthMs_ > 0 ? std::min(played, lengthMs_ - 1) : played;
    }
  }
  return 0;
}

bool MediaPlayer::AtEnd() const { return CurrentState() == State::AtEnd; }

}  // namespace audio
