// The intro's frames.
#include "session/intro.h"

namespace session {

void Intro::Start() { frontEnd_.SetTimer(Timer::Timer3, true); }

int Intro::Tick() {
  ++frame_;
  if (frame_ != engine::kIntroFrameCount) return 0;
  frontEnd_.SetTimerInterval(Timer::Timer3, engine::kIntroLoopIntervalMs);
  // Replaces the count, one past the last frame, before ShowFrame can draw it.
  frame_ = engine::kIntroLoopFirstFrame;
  return engine::kIntroLoopPauseMs;
}

void Intro::ShowFrame() { frontEnd_.DrawIntroFrame(frame_); }

void Intro::End() {
  // A tick held back until after this finds On() false and picks no further frame.
  on_ = false;
  frontEnd_.HideIntro();
  frontEnd_.SetTimer(Timer::Timer3, false);
}

}  // namespace session
