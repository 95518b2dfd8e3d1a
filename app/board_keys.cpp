// Qt's key codes to the board's keys.
#include "app/board_keys.h"

#include <QKeyEvent>

namespace app {

std::optional<session::BoardKey> BoardKeyOf(const QKeyEvent& event) {
  // The keypad's arrows and Enter carry the keypad modifier and play like the others.
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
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
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event.isAutoRepeat()) return std::nullopt;
      return BoardKey::Activate;
    default:
      return std::nullopt;
  }
}

}  // namespace app
