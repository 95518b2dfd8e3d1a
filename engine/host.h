// The one seam between the game rules and the world: everything the engine needs from outside.
#pragma once

#include <string>

namespace engine {

// Sprite sets of the board picture; the engine names images by set and index only.
enum class SpriteSet { ImageList1, ImageList2, ImageList3 };

// The two timers that belong to the game: the bounce of the selected ball and the delayed removal.
enum class GameTimer { Timer1, Timer2 };

class Host {
 public:
  virtual ~Host() = default;

  // Drawing into the off-screen board picture, making it visible, and the blocking frame pause.
  virtual void DrawSprite(SpriteSet set, int index, int x, int y) = 0;
  virtual void RefreshBoard() = 0;
  virtual void PauseStep() = 0;

  // The score panel around the field.
  virtual void DrawScore(int value) = 0;
  virtual void DrawRivalBars() = 0;
  virtual void DrawRecordHolder() = 0;

  // Switching a timer on starts a fresh interval; switching on a running timer changes nothing.
  virtual void SetTimer(GameTimer timer, bool on) = 0;
  // While board input is off, no mouse release reaches the engine.
  virtual void SetBoardInput(bool on) = 0;

  // The player's choices, read at the moment they matter.
  virtual bool HintsOn() const = 0;
  virtual bool SoundOn() const = 0;
  virtual bool StepsOn() const = 0;

  // A short sound, asynchronous; the host stays silent when sound is off.
  virtual void PlayEffect(const std::string& fileName) = 0;

  // Records: read or create the records file at a new game (true when it was read),
  // and the record entry at the end of a game (may show modal dialogs).
  virtual bool PrepareRecords() = 0;
  virtual void EnterRecord(int score) = 0;

  // Every random number of the game: 0 when n is 0, else 0..n-1.
  virtual int RandomBelow(int n) = 0;
};

}  // namespace engine
