// The music player "play": one piece at a time over SDL2_mixer, driven like a media control device.
#pragma once

#include <string>
#include <vector>

struct _Mix_Music;
struct SDL_RWops;

namespace audio {

// A player of one music file. Time unit of Length() and Position(): milliseconds.
//
// SDL_mixer has a single music stream per process, so only one player plays at a time; the game
// owns exactly one (TForm1::play). Open() decodes nothing in the background: it reads the file's
// header synchronously, so a bad file fails right there with SDL_mixer's own error text.
//
// The decoders need the sound output. While it is still opening on its worker
// (OpenAudioDeviceInBackground), Open() opens the file at once, so a missing or unreadable piece
// fails at once as ever, and the piece then waits for the output without the caller waiting:
// FinishOpening() decodes it, and plays it if Play() was asked meanwhile, once the output is open.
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
  // While the output opens, a file that opens waits for it instead of being decoded (see above).
  void Open();
  // True while an opened piece waits for the sound output, or a piece replaced while waiting still
  // owes its decoder's verdict; AudioDeviceOpening() tells when FinishOpening() may be called.
  bool WaitingForOutput() const { return waiting_.source != nullptr || !replaced_.empty(); }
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
  bool IsOpen() const { return music_ != nullptr || waiting_.source != nullptr; }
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
    SDL_RWops* source = nullptr;
  };
  // A piece that was playing and is no longer heard has reached its end.
  State CurrentState() const;
  // Decodes the file and closes its source; throws the decoder's error.
  static _Mix_Music* Decode(Undecoded piece);
  void Adopt(_Mix_Music* music);
  void DropWaiting() noexcept;

  std::string fileName_;
  Undecoded waiting_;
  // Asked to play while it waits.
  bool playWhenDecoded_ = false;
  std::vector<Undecoded> replaced_;
  _Mix_Music* music_ = nullptr;
  int lengthMs_ = 0;
  mutable State state_ = State::Closed;
};

}  // namespace audio
