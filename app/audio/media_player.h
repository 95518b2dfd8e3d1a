// The music player "play": one piece at a time over SDL2_mixer, driven like a media control device.
#pragma once

#include <string>

struct _Mix_Music;

namespace audio {

// A player of one music file. Time unit of Length() and Position(): milliseconds.
//
// SDL_mixer has a single music stream per process, so only one player plays at a time; the game
// owns exactly one (TForm1::play). Open() decodes nothing in the background: it reads the file's
// header synchronously, so a bad file fails right there with SDL_mixer's own error text.
class MediaPlayer {
 public:
  MediaPlayer() = default;
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& fileName) { fileName_ = fileName; }

  // Closes the open file first, then opens FileName(). Throws std::runtime_error with the media
  // system's error text ("Unknown error code" when it gives none); after a failure nothing is open.
  void Open();
  // Starts or resumes playing and returns at once. At the end of the piece it starts over from the
  // beginning. Throws "No MCI device open" when nothing is open.
  void Play();
  // Pauses; the file stays open and keeps its position. Throws "No MCI device open" when nothing is open.
  void Stop();
  // Closes the open file, if any; the music stops.
  void Close() noexcept;

  bool IsOpen() const { return music_ != nullptr; }
  // Length of the open piece; 0 when nothing is open.
  int Length() const;
  // Playing position of the open piece; equals Length() once the piece has played to its end and
  // stays there until it plays again. 0 when nothing is open.
  int Position() const;
  // The piece has played to its end (Position() == Length()); false while it sounds, when it was
  // stopped before its end, and when nothing is open.
  bool AtEnd() const;

 private:
  enum class State { Closed, Opened, Playing, Paused, AtEnd };
  // A piece that was playing and is no longer heard has reached its end.
  State CurrentState() const;

  std::string fileName_;
  _Mix_Music* music_ = nullptr;
  int lengthMs_ = 0;
  mutable State state_ = State::Closed;
};

}  // namespace audio
