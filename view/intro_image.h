// Image2: the intro picture over the board, stretched alike, reporting clicks on it.
#pragma once

#include "view/stretched_picture.h"

class QMouseEvent;

namespace view {

class IntroImage : public StretchedPicture {
  Q_OBJECT

 public:
  explicit IntroImage(QWidget* parent = nullptr);

 signals:
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace view
