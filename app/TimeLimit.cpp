#include "app/TimeLimit.h"

#include "platform/scene/Engine.h"

namespace app {

Verdict TimeLimit::beforeFrame(const GameSession& session) {
  if (clock == Clock::Game) {
    const platform::Engine& engine = session.engine();
    return engine.time() + 1e-9 >= seconds && engine.frameCount() > 0 ? Verdict::mayEnd()
                                                                      : Verdict::goOn();
  }
  const double real =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return real >= seconds ? Verdict::mayEnd() : Verdict::goOn();
}

}  // namespace app
