// The intro: the trumpeters' frames over the board until a click, a key or the end of its piece.
#pragma once

#include "engine/intro.h"
#include "session/front_end.h"

namespace session {

class Intro {
 public:
  explicit Intro(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

  // The window is made: Timer3 starts the frames.
  void Start();
  bool On() const { return on_; }
  // Timer3: the next frame is chosen; after the last one the loop's frames follow at a slower
  // pace. Returns the breath the trumpeters draw before it shows: 0, or kIntroLoopPauseMs before
  // each return to the loop's first frame.
  int Tick();
  // The chosen frame drawn and shown.
  void ShowFrame();
  // The picture leaves the board and Timer3 stops.
  void End();

 private:
  FrontEnd& frontEnd_;
  int frame_ = engine::kIntroNoFrame;
  bool on_ = true;
};

}  // namespace session
