// Doubles for the session's tests: a front end and a sound that write every call, in order, into
// one journal, so a test sees what the window and the speakers would have done, and when.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/board_cursor.h"
#include "session/front_end.h"
#include "session/music_and_effects.h"
#include "session/session.h"
#include "settings/choices.h"

namespace test_support {

// Every call of both doubles as text, e.g. "timer Timer3 on", "intro frame 7", "open music.mp3",
// "error Couldn't open 'music.mp3'."; a test compares whole lists or searches them.
struct Journal {
  std::vector<std::string> calls;

  void Add(std::string call) { calls.push_back(std::move(call)); }
  int Count(const std::string& call) const;
  bool Has(const std::string& call) const { return Count(call) > 0; }
  // The calls that start with the prefix, in order.
  std::vector<std::string> StartingWith(const std::string& prefix) const;
  // Where the first call equal to the text stands; -1 when there is none.
  int IndexOf(const std::string& call) const;
  void Clear() { calls.clear(); }
};

// The window: keeps the state the calls leave (timers, marks, scale, input, errors) and the time
// its waits would have taken. Its clock is a fake one: a wait is over at once (`clock` is called
// from inside it) unless the test holds the clock to act while the wait lasts. The record steps
// answer with `name` and run an optional action meanwhile, as a modal dialog's own event loop
// would.
class RecordingFrontEnd : public session::FrontEnd {
 public:
  explicit RecordingFrontEnd(Journal& journal);

  void DrawSprite(engine::SpriteSet set, int index, int x, int y) override;
  void RefreshBoard() override;
  void Wait(int milliseconds) override;
  void DrawScore(int value) override;
  void DrawRivalBars(int kingScore, int score) override;
  void DrawRecordHolder(int kingScore, const std::string& kingNameBytes) override;
  void DrawIntroFrame(int frame) override;
  void HideIntro() override;
  void SetTimer(session::Timer timer, bool on) override;
  void SetTimerInterval(session::Timer timer, int milliseconds) override;
  void SetBoardInput(bool on) override;
  void ShowChoice(std::size_t choice, bool on) override;
  void ShowScale(session::Scale scale) override;
  void ShowSymbols(bool on) override;
  void ShowError(const std::exception_ptr& error) override;
  std::string AskName() override;
  void ShowRecordsView(std::optional<int> newRecordRow) override;
  void ShowCursor(std::optional<session::Cell> cell) override;
  void DescribeCursor(const std::string& utf8) override;
  // Kept apart from the journal: what is told to assistive technology changes nothing the player
  // sees, and the journals of a mouse and a keyboard game are compared call by call.
  void Announce(const std::string& utf8) override { told.push_back(utf8); }
  // Kept apart for the same reason: the panel's words as last told.
  void DescribePanel(const std::string& utf8) override {
    panelWords = utf8;
    ++panelWordsTold;
  }

  bool TimerOn(session::Timer timer) const;
  int TimerInterval(session::Timer timer) const;
  bool ChoiceOn(std::size_t choice) const { return !off_[choice]; }

  // What the name dialog returns, and what happens while it or the records view is open.
  std::string name = "Tester";
  std::function<void()> whileAskingName;
  std::function<void()> whileShowingRecords;
  // An error thrown by the name dialog itself (one that cannot be built).
  std::optional<std::string> nameDialogFails;

  std::vector<std::string> errors;
  // The row the records view last opened on.
  std::optional<int> recordsRow;
  std::vector<std::string> told;
  std::string panelWords;
  int panelWordsTold = 0;
  int pausedMs = 0;
  // The session's ClockTick (SessionRig sets it); while the clock is held a wait stays on, noted
  // in `waiting`, until the test ends it.
  std::function<void()> clock;
  bool holdClock = false;
  bool waiting = false;
  bool introShown = true;
  bool boardInput = true;
  session::Scale scale = session::Scale::Normal;
  bool symbols = false;
  int lastIntroFrame = -1;
  // The last values each panel call drew.
  std::optional<int> score;
  std::optional<std::pair<int, std::string>> recordHolder;
  // The last sprite (set, index) drawn at each point of the board picture: the board as it looks.
  std::map<std::pair<int, int>, std::pair<engine::SpriteSet, int>> sprites;
  // The keyboard cursor as last shown and described ("cursor (4, 4)", "cursor hidden", "describe …").
  std::optional<session::Cell> cursor;
  std::string cursorText;

 private:
  Journal& journal_;
  std::map<session::Timer, bool> on_;
  std::map<session::Timer, int> interval_;
  // The marks as the menu is built: each choice's first item ticked where its row says so.
  std::array<bool, settings::kChoices.size()> off_{};
};

// The sound: a music player that opens what the test allows, plays for as long as the test says,
// and an effect channel that only writes down.
class FakeSound : public session::MusicAndEffects {
 public:
  explicit FakeSound(Journal& journal) : journal_(journal) {}

  void OpenOutputInBackground() override;
  bool OutputOpening() const override { return outputOpening; }
  bool MusicWaitingForOutput() const override { return waiting_; }
  void FinishOpeningMusic() override;
  void StartMusic(const std::string& path) override;
  void PlayMusic() override;
  void StopMusic() override;
  std::string MusicPath() const override { return path_; }
  bool MusicAtEnd() const override { return open_ && atEnd; }
  void PlayEffect(const std::string& path, bool soundOn) override;

  bool MusicOpen() const { return open_; }
  bool MusicPlaying() const { return playing_; }

  // A file name (the path's last part) whose open fails with this text: missing, damaged or of
  // another kind, it fails at once, whether or not the output is open.
  std::map<std::string, std::string> openErrors;
  // The output cannot open at all: the piece waiting for it fails with this text.
  std::string outputError;
  bool outputOpening = false;
  // Whether the open piece has played to its end.
  bool atEnd = false;
  // The whole path of every effect played with sound on, in order.
  std::vector<std::string> effectPaths;

 private:
  // Journals "open <name>" and fails as openErrors says.
  void OpenMusic(const std::string& path);

  Journal& journal_;
  bool outputAsked_ = false;
  std::string path_;
  bool open_ = false;
  bool playing_ = false;
  // The open piece waits for the output.
  bool waiting_ = false;
};

// The file name of a path, as the journal writes it.
std::string FileNameOf(const std::string& path);

using session::Cell;
// The cells the board picture shows a ball in (whole, growing or shrinking), column by column.
std::vector<Cell> BallsShown(const RecordingFrontEnd& frontEnd);

// A session over both doubles; `options` come from the test (settings path, seed, folders).
struct SessionRig {
  explicit SessionRig(session::StartOptions options)
      : frontEnd(journal), sound(journal), session(std::move(options), frontEnd, sound) {
    frontEnd.clock = [this] { session.ClockTick(); };
  }
  SessionRig(const SessionRig&) = delete;
  SessionRig& operator=(const SessionRig&) = delete;

  // With the clock held: ends the wait that is on, and the timeline plays to its next wait or its
  // end. False when no wait was on.
  bool EndWait();
  // With the clock held: every wait ended until the timeline has played out.
  void PlayOut() {
    while (EndWait()) {
    }
  }

  Journal journal;
  RecordingFrontEnd frontEnd;
  FakeSound sound;
  session::Session session;
};

}  // namespace test_support
