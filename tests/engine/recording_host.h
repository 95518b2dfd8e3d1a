// A host for the engine's tests: logs every call in order, keeps a model of the board picture,
// takes no time for pauses, and deals scripted or seeded dice.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/dice.h"
#include "engine/host.h"

namespace enginetest {

// One logged call as comparable text, e.g. "IL2 24 @308,149", "refresh", "timer1 on".
std::string Sprite(engine::SpriteSet set, int index, int x, int y);
// The same for a sprite placed at a field cell.
std::string AtCell(engine::SpriteSet set, int index, int column, int row);

inline constexpr engine::SpriteSet IL1 = engine::SpriteSet::ImageList1;
inline constexpr engine::SpriteSet IL2 = engine::SpriteSet::ImageList2;
inline constexpr engine::SpriteSet IL3 = engine::SpriteSet::ImageList3;

class RecordingHost : public engine::Host {
 public:
  void DrawSprite(engine::SpriteSet set, int index, int x, int y) override;
  void RefreshBoard() override;
  void PauseStep() override;
  void DrawScore(int value) override;
  void DrawRivalBars() override;
  void DrawRecordHolder() override;
  void SetTimer(engine::GameTimer timer, bool on) override;
  void SetBoardInput(bool on) override;
  bool HintsOn() const override { return hints; }
  bool SoundOn() const override { return sound; }
  bool StepsOn() const override { return steps; }
  void PlayEffect(const std::string& fileName) override;
  bool PrepareRecords() override;
  void EnterRecord(int score) override;
  int RandomBelow(int n) override;

  // Queues numbers for RandomBelow; each must lie in the range asked for, or the call throws.
  void Script(std::initializer_list<int> numbers);
  // Once the script is used up, numbers come from a seeded generator instead of an error.
  void UseDice(std::uint32_t seed);
  bool ScriptUsedUp() const { return script_.empty(); }

  // Forgets the log and the draws, keeping the picture, the timers and the choices.
  void ClearLog();
  // Count of logged calls that equal the given text.
  int Count(const std::string& call) const;

  // What the board picture shows at a position: the set and index drawn there last.
  std::optional<std::pair<engine::SpriteSet, int>> PictureAt(int x, int y) const;

  bool hints = true;
  bool sound = true;
  bool steps = true;
  bool recordsRead = true;
  // Runs inside EnterRecord, where the modal record dialogs would be, to look at the game then.
  std::function<void(int)> onEnterRecord;

  std::vector<std::string> log;
  // Every RandomBelow call as (n, number dealt).
  std::vector<std::pair<int, int>> draws;
  bool timer1 = false;
  bool timer2 = false;
  bool input = true;

 private:
  std::deque<int> script_;
  std::optional<engine::Dice> dice_;
  std::map<std::pair<int, int>, std::pair<engine::SpriteSet, int>> picture_;
};

}  // namespace enginetest
