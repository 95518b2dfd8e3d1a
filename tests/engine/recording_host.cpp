// The recording host for the engine's tests.
#include "recording_host.h"

#include <algorithm>
#include <stdexcept>

#include "engine/geometry.h"

namespace enginetest {

namespace {

const char* SetName(engine::SpriteSet set) {
  // There is no default label, so a compiler can warn about an enumerator left out; the return
  // after the switch covers values outside the enumeration.
  switch (set) {
    case engine::SpriteSet::ImageList1:
      return "IL1";
    case engine::SpriteSet::ImageList2:
      return "IL2";
    case engine::SpriteSet::ImageList3:
      return "IL3";
  }
  return "IL?";
}

}  // namespace

// DrawSprite logs through this same function, so expected and recorded text cannot differ in
// format.
std::string Sprite(engine::SpriteSet set, int index, int x, int y) {
  return std::string(SetName(set)) + " " + std::to_string(index) + " @" + std::to_string(x) + "," + std::to_string(y);
}

std::string AtCell(engine::SpriteSet set, int index, int column, int row) {
  return Sprite(set, index, engine::CellX(column), engine::CellY(row));
}

void RecordingHost::DrawSprite(engine::SpriteSet set, int index, int x, int y) {
  log.push_back(Sprite(set, index, x, y));
  // The key is the exact pixel position, so a later sprite replaces an earlier one only at the
  // same coordinates, not where they merely overlap.
  picture_[{x, y}] = {set, index};
}

void RecordingHost::RefreshBoard() { log.emplace_back("refresh"); }
void RecordingHost::PauseStep() { log.emplace_back("pause"); }
void RecordingHost::DrawScore(int value) { log.push_back("score " + std::to_string(value)); }
void RecordingHost::DrawRivalBars() { log.emplace_back("bars"); }
void RecordingHost::DrawRecordHolder() { log.emplace_back("holder"); }

void RecordingHost::SetTimer(engine::GameTimer timer, bool on) {
  // Any timer other than Timer1 is treated as the second one. The call is logged even if the state
  // does not change.
  const bool first = timer == engine::GameTimer::Timer1;
  (first ? timer1 : timer2) = on;
  log.push_back(std::string(first ? "timer1" : "timer2") + (on ? " on" : " off"));
}

void RecordingHost::SetBoardInput(bool on) {
  input = on;
  log.push_back(on ? "input on" : "input off");
}

void RecordingHost::PlayEffect(const std::string& fileName) { log.push_back("effect " + fileName); }

bool RecordingHost::PrepareRecords() {
  log.emplace_back("prepare");
  return recordsRead;
}

void RecordingHost::EnterRecord(int score) {
  log.push_back("record " + std::to_string(score));
  // The hook runs after the entry is logged. It is tested first because calling an empty
  // std::function throws.
  if (onEnterRecord) onEnterRecord(score);
}

// Scripted numbers come first, then the dice, and with neither the call throws.
int RecordingHost::RandomBelow(int n) {
  int number = 0;
  if (!script_.empty()) {
    number = script_.front();
    script_.pop_front();
    // A limit of 0 accepts only 0. A number that fails has already left the script but is not
    // added to draws.
    if (number < 0 || (n > 0 && number >= n) || (n == 0 && number != 0))
      throw std::logic_error("scripted number " + std::to_string(number) + " out of range for " + std::to_string(n));
  } else if (dice_) {
    number = dice_->RandomBelow(n);
  } else {
    throw std::logic_error("dice script ran out (asked for a number below " + std::to_string(n) + ")");
  }
  draws.emplace_back(n, number);
  return number;
}

void RecordingHost::Script(std::initializer_list<int> numbers) {
  // Appends, so numbers still waiting are dealt first.
  script_.insert(script_.end(), numbers.begin(), numbers.end());
}

void RecordingHost::UseDice(std::uint32_t seed) {
  // Builds a fresh generator each time, so the same seed restarts the same sequence.
  dice_.emplace();
  dice_->Seed(seed);
}

void RecordingHost::ClearLog() {
  // Scripted numbers not yet dealt stay queued.
  log.clear();
  draws.clear();
}

int RecordingHost::Count(const std::string& call) const {
  return static_cast<int>(std::count(log.begin(), log.end(), call));
}

std::optional<std::pair<engine::SpriteSet, int>> RecordingHost::PictureAt(int x, int y) const {
  const auto found = picture_.find({x, y});
  // Nothing was drawn at exactly this position.
  if (found == picture_.end()) return std::nullopt;
  return found->second;
}

}  // namespace enginetest
