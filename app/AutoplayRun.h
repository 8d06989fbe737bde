#pragma once
// --autoplay headless: the run ends once the bot has played its hands, and watchdogs stop a run
// that no longer moves on, with exit code 1 and what got stuck:
// - greedy and level-N: a hand's points must be stored within a minute of its end (its menu opens
//   after at most a dozen seconds and the bot presses as soon as the menu is at rest);
// - random presses may leave a menu open or start a new game, but a hand's menu must open within
//   a minute of its end, and a new table or a counted hand must come within ten minutes.
// While another part holds the run open (a screenshot still to take), none of this applies.

#include "app/CommandLine.h"
#include "app/GameSession.h"

namespace app {

class AutoplayRun : public SessionPart {
 public:
  static constexpr double kPointsStoredWithin = 60.0;
  static constexpr double kRandomTableWithin = 600.0;

  AutoplayRun(AutoplayPolicy policy, int hands) : policy(policy), handsToPlay(hands) {}

  // The hands played so far (see handsCounted).
  int handsPlayed(const GameSession& session) const;
  bool allPlayed(const GameSession& session) const { return handsPlayed(session) >= handsToPlay; }

  Verdict beforeFrame(const GameSession& session) override;
  void sceneLoading(const GameSession& session) override;

 private:
  AutoplayPolicy policy;
  int handsToPlay;
  // Game time of the last new table or counted hand, for a random run that stops moving on.
  double movedOnAt = 0.0;
  int movedOnHands = 0;
};

}  // namespace app
