/*
 * Decides before each frame whether an autoplay run goes on, may end or has failed. Progress is a
 * new hand count or a loading scene, and either one restarts the clock in movedOnAt. The time
 * limits then turn a stuck run into a failure with a message.
 */
#include "app/AutoplayRun.h"

#include <sstream>

#include "platform/scene/Engine.h"

namespace app {

int AutoplayRun::handsPlayed(const GameSession& session) const {
  return handsCounted(policy, session.hands());
}

void AutoplayRun::sceneLoading(const GameSession& session) { movedOnAt = session.engine().time(); }

Verdict AutoplayRun::beforeFrame(const GameSession& session) {
  if (session.held()) {
    return Verdict::goOn();
  }
  if (allPlayed(session)) {
    return Verdict::mayEnd();
  }
  const double now = session.engine().time();
  const HandLog& log = session.hands();
  // Only a change in the count moves the clock, so movedOnAt keeps the time of the last progress.
  if (handsPlayed(session) != movedOnHands) {
    movedOnHands = handsPlayed(session);
    movedOnAt = now;
  }
  std::ostringstream why;
  why << "autoplay: ";
  if (policy == AutoplayPolicy::Random) {
    if (const std::optional<double> ended = log.menuWaitingSince();
        ended && now >= *ended + kPointsStoredWithin) {
      why << "a hand ended at " << *ended << " s and its hand-score menu did not open within "
          << kPointsStoredWithin << " s";
      return Verdict::fail(1, why.str());
    }
    if (now >= movedOnAt + kRandomTableWithin) {
      why << "random presses have played no hand and dealt no table since " << movedOnAt << " s";
      return Verdict::fail(1, why.str());
    }
  } else if (const std::optional<double> ended = log.waitingSince();
             ended && now >= *ended + kPointsStoredWithin) {
    // The unfinished hand is not in the log yet: with 4 hands stored, the message names hand 5.
    why << "hand " << log.size() + 1 << " ended at " << *ended
        << " s and its points were not stored within " << kPointsStoredWithin << " s";
    return Verdict::fail(1, why.str());
  }
  return Verdict::goOn();
}

}  // namespace app
