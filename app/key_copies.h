// With a screen reader listening to the keys, the toolkit's accessibility bridge takes each key as
// it reaches the window, asks the reader about it, and posts a copy of it once the reader answers,
// in the order the keys came. The copy has lost the key's timestamp, so a key pressed during a turn
// cannot be told by its time when its copy arrives after the turn: it is told by its original
// instead. A key whose original reached the window before board input came back, but whose copy
// arrives after that, was pressed during the turn (or after the key that started it) and is dropped,
// as it would have been by its timestamp without a screen reader. Without one no copies exist and
// nothing here drops a key.
#pragma once

#include <cstdint>
#include <deque>

class QKeyEvent;

namespace app {

class KeyCopies {
 public:
  // What the bridge's copy keeps of a key press, enough to pair it with its original.
  struct Key {
    int code = 0;
    unsigned modifiers = 0;
    std::uint32_t scanCode = 0;
    bool autoRepeat = false;
    friend bool operator==(const Key&, const Key&) = default;
  };

  // Board input switched on or off; input coming back on ends a turn.
  void SetInput(bool on);
  // A board key as the platform hands it to the window, before the bridge can take it.
  void OriginalArrived(const Key& key);
  // The same key reached the board itself: the bridge let it through, and no copy of it will come.
  void OriginalWentOn(const Key& key);
  // A copy of a board key delivered to the board: true when board input came back between its
  // original and now. A copy that pairs with no original is played.
  bool CopyIsStale(const Key& key);

 private:
  // Originals still waiting for their copies; a key the reader keeps for itself never gets one and
  // is passed over when a later key's copy comes.
  static constexpr std::size_t kMostWaiting = 64;

  struct Waiting {
    Key key;
    std::uint64_t inputBacks;
  };
  std::deque<Waiting> waiting_;
  std::uint64_t inputBacks_ = 0;
  bool inputOn_ = true;
};

// The parts of a key event that its copy keeps.
KeyCopies::Key CopiedKeyOf(const QKeyEvent& event);

}  // namespace app
