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
  // The reference was handled a little after it was pressed, so the estimate is a little late:
  // a key pressed just before input came back may be played, one pressed during the turn is not.
  const auto pressedAt = reference_->handledAt + std::chrono::milliseconds(timestamp - reference_->timestamp);
  return pressedAt < *inputBack_;
}

}  // namespace app
