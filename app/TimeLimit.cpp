/*
 * Lets the run end once the chosen clock reaches the limit, and under the real clock asks the
 * engine to wake for it.
 */
#include "app/TimeLimit.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace app {

Verdict TimeLimit::beforeFrame(const GameSession& session) {
  if (clock == Clock::Game) {
    const platform::Engine& engine = session.engine();
    // The tolerance absorbs rounding, and the frame test lets one frame run even at limit 0.
    return engine.time() + 1e-9 >= seconds && engine.frameCount() > 0 ? Verdict::mayEnd()
                                                                      : Verdict::goOn();
  }
  return realSeconds() >= seconds ? Verdict::mayEnd() : Verdict::goOn();
}

void TimeLimit::beforeRender(GameSession& session) {
  if (clock == Clock::Real) {
    platform::Engine& engine = session.engine();
    // Turns the real seconds left into game time: 3 left at time scale 2 mean waking 6 later.
    engine.wakeAt(engine.time() + std::max(0.0, seconds - realSeconds()) * engine.timeScale());
  }
}

double TimeLimit::realSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace app
