// What a turn shows, in the order the engine drew it, played on the window's clock: the engine
// runs its turn to the end at once, and the frames, sounds, switches and the record entry it asked
// for follow here at the designed pace, while the window goes on answering. Whatever the player
// asks for while a frame is on its wait is handled once the timeline has played out, as the
// design's blocked thread would have handled it after the turn.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/state.h"
#include "session/front_end.h"

namespace session {

class Timeline {
 public:
  explicit Timeline(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

  // A step, run when the timeline reaches it. With `shown`, the game as the engine held it when it
  // asked for the step: the picture shows that game from then on.
  void Add(std::function<void()> step);
  void Add(std::function<void()> step, const engine::GameState& shown);
  // A wait on the window's clock after the frame drawn before it, which shows the game `shown`.
  void AddWait(int milliseconds, const engine::GameState& shown);

  // Runs the steps up to the next wait, or to the end and then the commands that waited for it,
  // in the order they came (each may start a timeline of its own, which plays first). Inside a
  // step or a command (a modal dialog's own event loop) it leaves the playing to the outer call.
  void Play();
  // The window's clock: the wait is over, the timeline goes on.
  void ClockTick();

  // A command of the player's or a timer's tick: run at once, unless the timeline is on a wait;
  // then it runs once the timeline has played out. A timer that falls due again before then ticks
  // once, as a timer does after a long handler.
  void Command(std::function<void()> command, std::optional<Timer> tick = std::nullopt);
  bool Waiting() const { return waiting_; }

  // The game as the picture shows it while the timeline plays; null once it has played out, when
  // the picture shows the game as it is.
  const engine::GameState* Shown() const { return shown_.get(); }

  // The window closes: nothing more is played or run.
  void Clear();

 private:
  struct Step {
    int waitMs = 0;
    std::function<void()> run;
    std::shared_ptr<const engine::GameState> shown;
  };
  struct Queued {
    std::function<void()> run;
    std::optional<Timer> tick;
  };
  // A step or a waiting command that fails is shown in the error box and the rest goes on: the
  // turn must still give the board back its input.
  void RunShowingErrors(const std::function<void()>& run);

  FrontEnd& frontEnd_;
  std::deque<Step> steps_;
  std::deque<Queued> commands_;
  std::shared_ptr<const engine::GameState> shown_;
  bool waiting_ = false;
  bool playing_ = false;
};

}  // namespace session
