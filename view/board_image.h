// Image1: the board picture, stretched, whose mouse releases go to the game while its input is on.
#pragma once

#include "view/stretched_picture.h"

class QMouseEvent;

namespace view {

class BoardImage : public StretchedPicture {
  Q_OBJECT

 public:
  explicit BoardImage(QWidget* parent = nullptr);

  // While input is off a release reaches no handler; releases queued during a blocking turn are
  // delivered after it and see the state of that moment.
  void SetInputEnabled(bool on) { inputEnabled_ = on; }
  bool InputEnabled() const { return inputEnabled_; }

 signals:
  // Any button counts; the position is in the control's own pixels.
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool inputEnabled_ = true;
};

}  // namespace view
