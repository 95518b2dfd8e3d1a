// The music player "play": one piece at a time on the sound output's music stream, driven like a
// media control device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/output.h"
#include "files/descriptor.h"

namespace audio {

// A player of one music file. Time unit of Length() and Position(): milliseconds.
//
// The output has a single music stream, so only one player plays at a time; the game owns exactly
// one (TForm1::play). Open() decodes nothing in the background: it reads the file's header
// synchronously, so a bad file fails right there. A name ending in ".wav" is read as a RIFF WAVE
// sound (held to the effect limits, effect_limits.h); any other name must hold MP3, and a file of
// another kind fails as a damaged one does, with "Couldn't play '<name>': …".
//
// The output must be open before a piece is decoded. While it is still opening on its worker
// (OpenAudioDeviceInBackground), Open() opens the file at once, so a missing or unreadable piece
// fails at once as ever, and the piece then waits for the output without the caller waiting:
// FinishOpening() decodes it, and plays it if Play() was asked meanwhile, once the output is open.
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

  // Closes the open file first, then opens FileName(). Throws std::runtime_error with the media
  // system's error text ("Unknown error code" when it gives none); after a failure nothing is open.
  // While the output opens, a file that opens waits for it instead of being decoded (see above).
  void Open();
  // True while an opened piece waits for the sound output, or a piece replaced while waiting still
  // owes its decoder's verdict; AudioDeviceOpening() tells when FinishOpening() may be called.
  bool WaitingForOutput() const { return waiting_.file.get() >= 0 || !replaced_.empty(); }
  // Once the output is open: one step of what Open() left waiting, in the order it was asked. First
  // each replaced piece is decoded only to report a failure, then the waiting one is decoded and
  // played if asked. Throws as Open() does; call it again while WaitingForOutput().
  void FinishOpening();
  // Starts or resumes playing and returns at once. At the end of the piece it starts over from the
  // beginning. Throws "No MCI device open" when nothing is open.
  void Play();
  // Pauses; the file stays open and keeps its position. Throws "No MCI device open" when nothing is open.
  void Stop();
  // Closes the open file, if any; the music stops.
  void Close() noexcept;

  // A piece waiting for the output counts as open: the open of its file has succeeded.
  bool IsOpen() const { return music_ != nullptr || waiting_.file.get() >= 0; }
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
  // A file opened and not decoded yet.
  struct Undecoded {
    std::string fileName;
    files::Descriptor file = files::Descriptor();
    std::int64_t size = 0;
  };
  // A piece that was playing and is no longer heard has reached its end.
  State CurrentState() const;
  // Decodes the start of the file, which it then owns; throws when it is damaged or of another kind.
  static std::shared_ptr<MusicSource> Decode(Undecoded piece);
  void Adopt(std::shared_ptr<MusicSource> music);
  void DropWaiting() noexcept;

  Output& output_;
  std::string fileName_;
  Undecoded waiting_;
  // Asked to play while it waits.
  bool playWhenDecoded_ = false;
  std::vector<Undecoded> replaced_;
  std::shared_ptr<MusicSource> music_;
  int lengthMs_ = 0;
  mutable State state_ = State::Closed;
};

}  // namespace audio
