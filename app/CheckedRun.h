#pragma once
// --check as a part of the run: the table's checks after every frame (TableChecks.h), and every
// 0.1 s of play the texts on screen, each of whose characters must be in the embedded faces (a
// text shows far longer). The first fault ends the run with exit code 1.

#include <cstdint>

#include "app/GameSession.h"
#include "app/TableChecks.h"

namespace app {

class CheckedRun : public SessionPart {
 public:
  static constexpr std::int64_t kTextCheckFrames = 6;

  // `session` as the run starts, before its first scene.
  explicit CheckedRun(const GameSession& session);

  bool wantsFrame(const GameSession& session) const override;
  Verdict afterFrame(GameSession& session) override;
  int finish(GameSession& session, int code) override;

 private:
  TableChecks checks;
};

}  // namespace app
