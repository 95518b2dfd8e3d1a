// The music player over the output's single music stream; positions in milliseconds.
#include "audio/media_player.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "audio/mp3_piece.h"
#include "files/regular_file.h"

namespace audio {
namespace {

constexpr const char* kNothingOpen = "No MCI device open";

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

MediaPlayer::~MediaPlayer() { Close(); }

void MediaPlayer::Close() noexcept {
  waiting_ = {};
  playWhenReady_ = false;
  if (music_ != nullptr) output_.RemoveMusic(music_.get());
  music_.reset();
  lengthMs_ = 0;
  state_ = State::Closed;
}

void MediaPlayer::Open() {
  Close();
  // Only a regular file is read: a pipe or a device under a piece's name would never end. It
  // fails as a missing file does.
  files::OpenResult opened = files::OpenRegularFile(fileName_);
  if (opened.status != files::ReadStatus::kRead) throw std::runtime_error("Couldn't open '" + fileName_ + "'");
  Checked piece = Check(fileName_, std::move(opened.file));
  if (output_.Opening()) {
    waiting_ = std::move(piece);
    lengthMs_ = waiting_.mp3->LengthMs();
    state_ = State::Waiting;
    return;
  }
  output_.Open();
  Adopt(Ready(piece));
}

MediaPlayer::Checked MediaPlayer::Check(std::string fileName, files::Descriptor file) {
  Checked piece{std::move(fileName), Mp3Piece::Open(std::move(file))};
  if (piece.mp3 == nullptr) throw CannotPlay(piece.fileName);
  return piece;
}

std::shared_ptr<MusicSource> MediaPlayer::Ready(const Checked& piece) {
  if (!piece.mp3->PrepareForOutput()) throw CannotPlay(piece.fileName);
  return piece.mp3;
}

void MediaPlayer::Adopt(std::shared_ptr<MusicSource> music) {
  music_ = std::move(music);
  lengthMs_ = music_->LengthMs();
  state_ = State::Opened;
}

void MediaPlayer::FinishOpening() {
  if (state_ != State::Waiting) return;
  Checked piece = std::exchange(waiting_, {});
  const bool play = std::exchange(playWhenReady_, false);
  state_ = State::Closed;
  lengthMs_ = 0;
  // No output at all: the piece can never sound, and the failure is told once.
  output_.Open();
  Adopt(Ready(piece));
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
      playWhenReady_ = true;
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
      playWhenReady_ = false;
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
