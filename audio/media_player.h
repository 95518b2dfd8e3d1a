// The music player: one piece at a time on the sound output's music stream, driven like a media
// control device.
#pragma once

#include <memory>
#include <string>

#include "audio/output.h"
#include "files/descriptor.h"

namespace audio {

class Mp3Piece;

// A player of one music file. Time unit of Length() and Position(): milliseconds.
//
// The output has a single music stream, so only one player may play at a time: a program keeps a
// single one. Open() decodes nothing in the background: it reads the file's header synchronously,
// so a bad file fails right there. The file must hold MP3, whatever its name; a file of another
// kind fails as a damaged one does, with "Couldn't play '<name>': …".
//
// Open() checks the piece on the spot, whether or not the output is open: it is decoded up to its
// first sound with libmpg123, which needs no output, so a missing, damaged or foreign piece fails
// right there. While the output is still opening on its worker (OpenAudioDeviceInBackground),
// only the playing waits: FinishOpening() makes the checked piece ready for the output, and plays
// it if Play() was asked meanwhile.
class MediaPlayer {
 public:
  // Plays on the process's sound output, or on `output` (which must outlive the player).
  MediaPlayer();
  explicit MediaPlayer(Output& output);
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& fileName) { fileName_ = fileName; }

  // Closes the open file first, then opens FileName() and checks it (see above). Throws
  // std::runtime_error with the media system's error text ("Unknown error code" when it gives
  // none); after a failure nothing is open. While the output opens, the checked piece waits for it.
  void Open();
  // True while an opened piece waits for the sound output; AudioDeviceOpening() tells when
  // FinishOpening() may be called.
  bool WaitingForOutput() const { return state_ == State::Waiting; }
  // Once the output is open: makes the waiting piece ready and plays it if asked. Throws the
  // output's error when none opens (nothing is open then), or Open()'s damaged-piece text when the
  // output cannot take the piece's sound.
  void FinishOpening();
  // Starts or resumes playing and returns at once. At the end of the piece it starts over from the
  // beginning. Throws "No MCI device open" when nothing is open.
  void Play();
  // Pauses; the file stays open and keeps its position. Throws "No MCI device open" when nothing is open.
  void Stop();
  // Closes the open file, if any; the music stops.
  void Close() noexcept;

  // A piece waiting for the output counts as open: the open of its file has succeeded.
  bool IsOpen() const { return music_ != nullptr || state_ == State::Waiting; }
  // Length of the open piece; 0 when nothing is open.
  int Length() const;
  // Playing position of the open piece; equals Length() once the piece has played to its end and
  // stays there until it plays again. 0 when nothing is open.
  int Position() const;
  // The piece has played to its end (Position() == Length()); false while it sounds, when it was
  // stopped before its end, and when nothing is open.
  bool AtEnd() const;

 private:
  enum class State { Closed, Waiting, Opened, Playing, Paused, AtEnd };
  // An opened file, checked as far as can be without the output.
  struct Checked {
    std::string fileName;
    std::shared_ptr<Mp3Piece> mp3;
  };
  // A piece that was playing and is no longer heard has reached its end.
  State CurrentState() const;
  // Checks the file, which it then owns; throws when it is damaged or of another kind.
  static Checked Check(std::string fileName, files::Descriptor file);
  // The checked piece, ready for the open output; throws when it cannot be.
  static std::shared_ptr<MusicSource> Ready(const Checked& piece);
  void Adopt(std::shared_ptr<MusicSource> music);

  Output& output_;
  std::string fileName_;
  Checked waiting_;
  // Asked to play while it waits.
  bool playWhenReady_ = false;
  std::shared_ptr<MusicSource> music_;
  int lengthMs_ = 0;
  mutable State state_ = State::Closed;
};

}  // namespace audio
