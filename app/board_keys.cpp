// Qt's key codes to the board's keys.
#include "app/board_keys.h"

#include <QKeyEvent>

namespace app {
namespace {

// X keycodes (evdev's numbers plus 8, as X11 and Wayland report them) of the letter keys, for a
// layout whose letters are not Latin: there the key at R gives К, at C С and at N Т.
constexpr quint32 kKeycodeR = 27;
constexpr quint32 kKeycodeC = 54;
constexpr quint32 kKeycodeN = 57;

// The letter a key stands for on the board: its own where the layout types Latin letters, so the
// letter printed on the key is the one that acts; otherwise the Latin letter of its place.
int BoardLetter(const QKeyEvent& event) {
  const int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  switch (event.nativeScanCode()) {
    case kKeycodeR:
      return Qt::Key_R;
    case kKeycodeC:
      return Qt::Key_C;
    case kKeycodeN:
      return Qt::Key_N;
    default:
      return key;
  }
}

std::optional<session::BoardKey> LetterKey(int letter, bool shift) {
  using session::BoardKey;
  switch (letter) {
    case Qt::Key_R:
      if (!shift) return BoardKey::ReadRow;
      break;
    case Qt::Key_C:
      if (!shift) return BoardKey::ReadColumn;
      break;
    case Qt::Key_N:
      return shift ? BoardKey::PreviousBall : BoardKey::NextBall;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<session::BoardKey> BoardKeyOf(const QKeyEvent& event) {
  // The keypad's arrows and Enter carry the keypad modifier and play like the others.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ShiftModifier) return LetterKey(BoardLetter(event), true);
  if (modifiers != Qt::NoModifier) return std::nullopt;
  using session::BoardKey;
  switch (event.key()) {
    case Qt::Key_Left:
      return BoardKey::Left;
    case Qt::Key_Right:
      return BoardKey::Right;
    case Qt::Key_Up:
      return BoardKey::Up;
    case Qt::Key_Down:
      return BoardKey::Down;
    case Qt::Key_Home:
      return BoardKey::RowStart;
    case Qt::Key_End:
      return BoardKey::RowEnd;
    case Qt::Key_PageUp:
      return BoardKey::TopRow;
    case Qt::Key_PageDown:
      return BoardKey::BottomRow;
    case Qt::Key_Escape:
      return BoardKey::Escape;
    case Qt::Key_F1:
      return BoardKey::Help;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event.isAutoRepeat()) return std::nullopt;
      return BoardKey::Activate;
    default:
      return LetterKey(BoardLetter(event), false);
  }
}

}  // namespace app
