#pragma once
// The one timed loop of everything that moves over time: card flights now, the menus' slide,
// scale and fade later. A move takes a step, waits, measures the time t since it began and goes on
// while its loop condition holds; each move keeps its own condition, kind of wait and ending:
//
//   card flight   while t < travel time, one step per frame; the caller snaps the card on landing
//   slide, scale  while t <= duration, one step per end of frame; the caller snaps the end value
//   fade          while its counter t / s is below s, one step per end of frame; no value is forced
//
// t is read from the running clock. A move that waits for the end of the frame also counts the
// frame it starts in, so its second step, at the end of that same frame, sees that frame's
// duration; a move that waits for the next frame counts from the moment it starts, so one started
// before the first frame (whose duration is still 0) lasts as long as any. A move whose condition
// fails at t = 0 takes no step and ends inside the call that starts it.

#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scheduler.h"

namespace game {

struct TimedMoveRule {
  enum class Wait { NextFrame, EndOfFrame };

  double duration = 0.0;  // seconds
  // The loop also runs at t = duration (the slide and the scale); otherwise it stops there.
  bool lastStepAtDuration = false;
  Wait wait = Wait::NextFrame;

  // Summed frame steps round, so the comparison allows the scheduler's tolerance.
  bool goesOn(double t) const {
    return lastStepAtDuration ? t <= duration + platform::Scheduler::kTimeTolerance
                              : t < duration - platform::Scheduler::kTimeTolerance;
  }
};

// Calls step(t) once per turn of the loop; run it as a child routine (co_await) so the caller's
// ending follows the last step.
template <typename Step>
platform::Routine TimedMove(const platform::Engine& engine, TimedMoveRule rule, Step step) {
  const bool endOfFrame = rule.wait == TimedMoveRule::Wait::EndOfFrame;
  const double startedAt = engine.time() - (endOfFrame ? engine.deltaTime() : 0.0);
  for (double t = 0.0; rule.goesOn(t); t = engine.time() - startedAt) {
    step(t);
    if (endOfFrame) {
      co_await platform::WaitForEndOfFrame{};
    } else {
      co_await platform::WaitForNextFrame{};
    }
  }
}

}  // namespace game
