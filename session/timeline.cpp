// Playing a turn's steps on the window's clock, and the commands that wait for their end.
#include "session/timeline.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace session {

void Timeline::Add(std::function<void()> step) { steps_.push_back({0, std::move(step), nullptr}); }

void Timeline::Add(std::function<void()> step, const engine::GameState& shown) {
  steps_.push_back({0, std::move(step), std::make_shared<const engine::GameState>(shown)});
}

void Timeline::AddWait(int milliseconds, const engine::GameState& shown) {
  steps_.push_back({milliseconds, nullptr, std::make_shared<const engine::GameState>(shown)});
}

void Timeline::Play() {
  if (playing_ || waiting_) return;
  playing_ = true;
  for (;;) {
    if (!steps_.empty()) {
      Step step = std::move(steps_.front());
      steps_.pop_front();
      if (step.shown) shown_ = std::move(step.shown);
      if (step.waitMs > 0) {
        // The clock may answer at once (a test's): the rest is then played from inside this call.
        waiting_ = true;
        playing_ = false;
        frontEnd_.Wait(step.waitMs);
        return;
      }
      RunShowingErrors(step.run);
      continue;
    }
    shown_.reset();
    if (commands_.empty()) break;
    const Queued command = std::move(commands_.front());
    commands_.pop_front();
    RunShowingErrors(command.run);
  }
  playing_ = false;
}

void Timeline::ClockTick() {
  if (!waiting_) return;
  waiting_ = false;
  Play();
}

void Timeline::Command(std::function<void()> command, std::optional<Timer> tick) {
  if (!waiting_) {
    // At once, as the handler it is: an error goes to the caller, what it drew is played first.
    try {
      command();
    } catch (...) {
      Play();
      throw;
    }
    Play();
    return;
  }
  if (tick &&
      std::any_of(commands_.begin(), commands_.end(), [&](const Queued& queued) { return queued.tick == tick; }))
    return;
  commands_.push_back({std::move(command), tick});
}

void Timeline::Clear() {
  steps_.clear();
  commands_.clear();
  shown_.reset();
  waiting_ = false;
}

void Timeline::RunShowingErrors(const std::function<void()>& run) {
  if (!run) return;
  try {
    run();
  } catch (...) {
    frontEnd_.ShowError(std::current_exception());
  }
}

}  // namespace session
