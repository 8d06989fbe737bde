#pragma once
// The program's record of the hands played in one run, kept across the scene loads that start
// every hand (each hand's table is gone once the next is dealt).
//
// A hand is recorded in the frame in which the hand-score menu's continue press stores its points:
// while that menu is open, the press changes the stored totals (a won hand) or asks for the next
// hand's scene (a draw, or a won hand that did not end the match). The record is the hand's own
// (game::dumpHand) with the stored totals before and after the press and whether the match is over.
// Each table is recorded once, whatever is pressed afterwards.
//
// The log keeps every hand's record (WholeRun, for a state file written at the end) or the last
// one's alone, so that a long run in a window or a browser holds no more than a short one; it
// counts every hand either way.

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

namespace platform {
class Engine;
class Preferences;
}  // namespace platform

namespace app {

class HandLog {
 public:
  enum class Keep { LastHand, WholeRun };

  explicit HandLog(Keep keep = Keep::LastHand) : keep(keep) {}

  // Once a frame, after its presses and routines and before a scene load it asked for.
  void observe(const platform::Engine& engine, const platform::Preferences& preferences);
  // A scene is about to be built: the next table is a new hand.
  void sceneLoading();

  // The records kept, oldest first: one object a hand of the whole run, or the last hand's alone.
  const nlohmann::json& hands() const { return records; }
  // The record of hand `number` (0 the run's first), which must be kept: any hand of a whole run,
  // else the last.
  const nlohmann::json& hand(int number) const;
  // Hands recorded in the run, kept or not.
  int size() const { return recordedCount; }
  // The game time at which the hand in play ended, while its points are not stored yet.
  std::optional<double> waitingSince() const { return recorded ? std::nullopt : endedAt; }
  // Tables whose hand-score menu has opened (each once), whatever was pressed afterwards.
  int menusOpened() const { return opened; }
  // The game time at which the hand in play ended, while its hand-score menu has not opened.
  std::optional<double> menuWaitingSince() const { return menuSeen ? std::nullopt : endedAt; }

 private:
  struct Totals {
    int scoreMP = 0;
    int scoreMO = 0;
    friend bool operator==(const Totals&, const Totals&) = default;
  };
  static Totals totalsOf(const platform::Preferences& preferences);
  // totalsOf, read again only when the store has changed.
  Totals totalsNow(const platform::Preferences& preferences);
  static nlohmann::json json(const Totals& totals);

  Keep keep;
  nlohmann::json records = nlohmann::json::array();
  int recordedCount = 0;
  // The stored totals as the last frame of this table left them.
  std::optional<Totals> seen;
  std::optional<double> endedAt;
  bool recorded = false;
  bool menuSeen = false;
  int opened = 0;
  Totals readTotals;
  std::uint64_t readRevision = 0;  // none: revisions start at 1
};

// The hands an --autoplay run has played: random counts a hand once its hand-score menu opens
// (whatever it presses next), the others once its points are stored.
inline int handsCounted(AutoplayPolicy policy, const HandLog& log) {
  return policy == AutoplayPolicy::Random ? log.menusOpened() : log.size();
}

}  // namespace app
