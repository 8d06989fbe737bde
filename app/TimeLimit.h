#pragma once
// --seconds: the run may end once the game time (headless) or the real time since the first frame
// (a window) has reached the limit. The frame at the limit still runs, so a screenshot asked for
// at that time is taken. A window that sleeps while the table stands still wakes for the limit.

#include <chrono>

#include "app/GameSession.h"

namespace app {

class TimeLimit : public SessionPart {
 public:
  enum class Clock { Game, Real };
  TimeLimit(double seconds, Clock clock)
      : seconds(seconds), clock(clock), started(std::chrono::steady_clock::now()) {}

  Verdict beforeFrame(const GameSession& session) override;
  void beforeRender(GameSession& session) override;

 private:
  double seconds;
  double realSeconds() const;

  Clock clock;
  std::chrono::steady_clock::time_point started;
};

}  // namespace app
