// While a turn plays, the window's thread is busy (the steps pause it), so the keys pressed
// meanwhile wait in the platform's queue and only arrive once board input is back on. Played then,
// they would become moves the player never saw coming; their timestamps show they are stale.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace app {

class KeysDuringTurn {
 public:
  using Clock = std::chrono::steady_clock;

  // An input event the window handled as it came (a board key or a release on the board): its
  // timestamp and the local time it was handled tie the platform's clock to ours.
  void NoteHandled(std::uint64_t timestamp, Clock::time_point handledAt);
  void NoteInputBack(Clock::time_point at);

  // Whether a key with this timestamp was pressed before board input came back on. A key without
  // a timestamp (0), or before any event to compare it with, is never taken for a stale one.
  bool PressedBeforeInputBack(std::uint64_t timestamp) const;

 private:
  static constexpr std::chrono::milliseconds kTimestampStep{1};

  struct Reference {
    std::uint64_t timestamp;
    Clock::time_point handledAt;
  };
  std::optional<Reference> reference_;
  std::optional<Clock::time_point> inputBack_;
};

}  // namespace app
