// Pairing the screen reader bridge's copies of the board keys with their originals.
#include "app/key_copies.h"

#include <QKeyEvent>
#include <algorithm>

namespace app {

void KeyCopies::SetInput(bool on) {
  if (on && !inputOn_) ++inputBacks_;
  inputOn_ = on;
}

void KeyCopies::OriginalArrived(const Key& key) {
  if (waiting_.size() == kMostWaiting) waiting_.pop_front();
  waiting_.push_back({key, inputBacks_});
}

void KeyCopies::OriginalWentOn(const Key& key) {
  if (!waiting_.empty() && waiting_.back().key == key) waiting_.pop_back();
}

bool KeyCopies::CopyIsStale(const Key& key) {
  // The bridge posts the copies in the order of their originals: the ones before this key's
  // original will get none (the reader kept them).
  const auto original =
      std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& waiting) { return waiting.key == key; });
  if (original == waiting_.end()) return false;
  const bool stale = original->inputBacks != inputBacks_;
  waiting_.erase(waiting_.begin(), original + 1);
  return stale;
}

KeyCopies::Key CopiedKeyOf(const QKeyEvent& event) {
  return {event.key(), static_cast<unsigned>(event.modifiers().toInt()), event.nativeScanCode(), event.isAutoRepeat()};
}

}  // namespace app
