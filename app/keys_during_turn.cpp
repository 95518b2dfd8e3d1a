// Telling the keys pressed during a turn from those pressed after it.
#include "app/keys_during_turn.h"

namespace app {

void KeysDuringTurn::NoteHandled(std::uint64_t timestamp, Clock::time_point handledAt) {
  if (timestamp == 0) return;
  reference_ = Reference{timestamp, handledAt};
}

void KeysDuringTurn::NoteInputBack(Clock::time_point at) { inputBack_ = at; }

bool KeysDuringTurn::PressedBeforeInputBack(std::uint64_t timestamp) const {
  if (timestamp == 0 || !reference_ || !inputBack_) return false;
  // A timestamp before the reference cannot be placed (the platform's clock wrapped or is not
  // the one we think): the key is played rather than lost.
  if (timestamp < reference_->timestamp) return false;
  // Timestamps count whole milliseconds, so two keys pressed in the same one may lie up to a
  // millisecond apart: only a key surely pressed before input came back is stale. The reference
  // was also handled a little after it was pressed, which makes the estimate late, never early.
  const auto pressedAt = reference_->handledAt + std::chrono::milliseconds(timestamp - reference_->timestamp);
  return pressedAt + kTimestampStep < *inputBack_;
}

}  // namespace app
