/*
 * Turns each finished hand into one JSON record by watching the table frame by frame. observe
 * compares the stored totals with `seen`, the baseline it left in the frame before, and takes a
 * difference, or a pending scene load, as the press that closes a decided hand. sceneLoading
 * clears the flags of the table, so it has to run between two tables, or the second would count as
 * already recorded.
 */
#include "app/HandLog.h"

#include "app/ScriptedPointer.h"
#include "game/gameManagerScript.h"
#include "game/table/StateDump.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace app {

HandLog::Totals HandLog::totalsOf(const platform::Preferences& preferences) {
  return {preferences.getInt("scoreMP", 0), preferences.getInt("scoreMO", 0)};
}

HandLog::Totals HandLog::totalsNow(const platform::Preferences& preferences) {
  if (preferences.revision() != readRevision) {
    readTotals = totalsOf(preferences);
    readRevision = preferences.revision();
  }
  return readTotals;
}

nlohmann::json HandLog::json(const Totals& totals) {
  return {{"scoreMP", totals.scoreMP}, {"scoreMO", totals.scoreMO}};
}

void HandLog::observe(const platform::Engine& engine, const platform::Preferences& preferences) {
  const game::gameManagerScript* manager = tableOf(engine);
  if (manager == nullptr) {
    return;
  }
  const Totals now = totalsNow(preferences);
  if (manager->handIsFinished && !endedAt) {
    endedAt = engine.time();
  }
  // The continue button lies in the hand-score menu, which opens once the result is decided; any
  // other store (a new game started while the menu is closed) is not a hand's.
  const bool menuOpen =
      manager->handScoreMenu != nullptr && manager->handScoreMenu->activeInHierarchy();
  const bool decided =
      manager->handIsFinished && manager->handResult != game::HandResult::NotDecided;
  if (decided && menuOpen && !menuSeen) {
    menuSeen = true;
    ++opened;
  }
  // A table's first frame has no `seen` and can only set the baseline. Totals going from 40/25 to
  // 62/25 record a won hand; a draw leaves them equal and is caught by the pending load alone.
  if (decided && menuOpen && !recorded && seen && (now != *seen || engine.sceneLoadPending())) {
    nlohmann::json hand = game::dumpHand(*manager);
    hand["totalsBefore"] = json(*seen);
    hand["totalsAfter"] = json(now);
    hand["matchOver"] = manager->CheckIfOnePlayerHaveReached100Points();
    if (keep == Keep::LastHand) {
      records.clear();
    }
    records.push_back(std::move(hand));
    ++recordedCount;
    recorded = true;
  }
  // Updated with the menu closed too, so a store made then becomes the baseline instead of a
  // hand's points.
  seen = now;
}

const nlohmann::json& HandLog::hand(int number) const {
  // With 5 hands recorded and one kept, firstKept is 4 and hand 4 is index 0. A number below
  // firstKept wraps to a huge index, and at() throws.
  const int firstKept = recordedCount - static_cast<int>(records.size());
  return records.at(static_cast<std::size_t>(number - firstKept));
}

void HandLog::sceneLoading() {
  seen.reset();
  endedAt.reset();
  recorded = false;
  menuSeen = false;
}

}  // namespace app
