// What the session needs from the window: the board picture, the intro, the timers, the menu's
// check marks, the error box and the record entry's two modal steps.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "engine/host.h"
#include "records/record_entry.h"
#include "session/board_cursor.h"

namespace session {

// The window's timers by their designer names; the session switches them and, for the intro,
// changes the interval.
enum class Timer {
  Timer1,            // the selected ball's bounce
  Timer2,            // the delayed removal of lines
  Timer3,            // the intro's trumpeters
  Timer4,            // the music's loop check
  SoundOutputWatch,  // asks whether the sound output has opened while a piece waits for it
};

// The intervals the timers have when the window is made.
inline constexpr int kMusicCheckIntervalMs = 500;
inline constexpr int kSoundOutputWatchMs = 5;

// The two display scales the menu offers; the pictures are only stretched.
enum class Scale { Normal, OneAndHalf };

// The window's side of the game. The record steps (records::RecordUi) are modal: they return
// when the player has closed the dialog.
class FrontEnd : public records::RecordUi {
 public:
  // Drawing into the board picture; RefreshBoard shows it at once, the others repaint when the
  // current handler is over.
  virtual void DrawSprite(engine::SpriteSet set, int index, int x, int y) = 0;
  virtual void RefreshBoard() = 0;
  // Blocks for the given time: nothing is handled or painted meanwhile.
  virtual void Pause(int milliseconds) = 0;

  // The score panel; the king's name comes as stored (code page 1251 bytes).
  virtual void DrawScore(int value) = 0;
  virtual void DrawRivalBars(int kingScore, int score) = 0;
  virtual void DrawRecordHolder(int kingScore, const std::string& kingNameBytes) = 0;

  // The intro picture over the board: one trumpeter frame drawn and shown, or the picture hidden.
  virtual void DrawIntroFrame(int frame) = 0;
  virtual void HideIntro() = 0;

  // Switching a timer on starts a fresh interval unless it runs already; a new interval of a
  // running timer restarts it.
  virtual void SetTimer(Timer timer, bool on) = 0;
  virtual void SetTimerInterval(Timer timer, int milliseconds) = 0;
  // While board input is off, no mouse release reaches the session.
  virtual void SetBoardInput(bool on) = 0;

  // The keyboard's cursor: its frame over a cell of the board, or none; and what that cell holds,
  // in words for assistive technology (UTF-8, empty while the cursor is hidden). Both come only
  // when they change.
  virtual void ShowCursor(std::optional<Cell> cell) = 0;
  virtual void DescribeCursor(const std::string& utf8) = 0;
  // The score panel in words for assistive technology (UTF-8): the score, and once drawn the
  // king's name and score and the contender. Comes only when it changes.
  virtual void DescribePanel(const std::string& utf8) = 0;
  // What a turn or a new game did, in words for assistive technology (UTF-8), told once.
  virtual void Announce(const std::string& utf8) = 0;

  // The check mark of a choice's radio pair (settings::kChoices): on its "on" item or its "off" item.
  virtual void ShowChoice(std::size_t choice, bool on) = 0;
  // The client area's size at a scale.
  virtual void ShowScale(Scale scale) = 0;
  // Whether the balls on the board picture carry their colour's symbol: the field and the hint
  // row show at once what they hold, drawn with or without them. Only the picture changes.
  virtual void ShowSymbols(bool on) = 0;

  // The error box; returns when the player has closed it.
  virtual void ShowError(const std::exception_ptr& error) = 0;
};

}  // namespace session
