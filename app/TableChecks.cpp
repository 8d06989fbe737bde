/*
 * Tests a running table by comparing what a frame left with what the frame before it left.
 * afterFrame finds the game manager, checks the card lists, the turn state, the player's hand
 * after a touch and the stored totals, then records this frame in `seen`, `totals` and
 * `lastObjectId` for the next call. The checks read those fields as the last frame left them, so
 * the recording has to come last. A breach goes to fail, which keeps the first one as text, and
 * from then on afterFrame only counts frames.
 */
#include "app/TableChecks.h"

#include <algorithm>
#include <array>

#include "app/ScriptedPointer.h"
#include "game/evaluation/CardCounts.h"
#include "game/gameManagerScript.h"
#include "game/scoring/HandResult.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace app {

namespace {

using game::GameStatus;

// A stored total that ends the match: the opponent at 100, the main player past it.
bool matchOver(int scoreMP, int scoreMO) { return scoreMO >= 100 || scoreMP > 100; }

// The pairs have a direction, and staying put passes. The states are compared once a frame, so two
// steps taken within one frame, such as kMainPlayerDraws through kMainPlayerDiscards to
// kOpponentsTurn, count as a forbidden jump.
bool stepAllowed(int from, int to) {
  static constexpr std::array<std::pair<int, int>, 7> steps{{
      {GameStatus::kFirstCardOffer, GameStatus::kMainPlayerDiscards},
      {GameStatus::kFirstCardOffer, GameStatus::kMainPlayerMustDrawFromStock},
      {GameStatus::kFirstCardOffer, GameStatus::kOpponentsTurn},
      {GameStatus::kMainPlayerMustDrawFromStock, GameStatus::kMainPlayerDiscards},
      {GameStatus::kMainPlayerDraws, GameStatus::kMainPlayerDiscards},
      {GameStatus::kMainPlayerDiscards, GameStatus::kOpponentsTurn},
      {GameStatus::kOpponentsTurn, GameStatus::kMainPlayerDraws},
  }};
  return from == to || std::find(steps.begin(), steps.end(), std::pair{from, to}) != steps.end();
}

bool shown(const platform::SceneObject* object) {
  return object != nullptr && object->activeInHierarchy();
}

// Puts the hand in one order, so that rearranging the same cards does not look like a change of
// hand.
std::vector<int> sorted(const game::CardList& cards) {
  std::vector<int> list(cards.begin(), cards.end());
  std::sort(list.begin(), list.end());
  return list;
}

std::string totalsText(int scoreMP, int scoreMO) {
  return std::to_string(scoreMP) + ":" + std::to_string(scoreMO);
}

// The music player and what hangs under it: the only objects kept from one scene to the next.
bool partOfTheMusicPlayer(const platform::SceneObject& object) {
  // The name is tested on the root but the survival on the object itself, so a child passes only
  // when both hold.
  const platform::SceneObject* root = &object;
  while (root->parent() != nullptr) {
    root = root->parent();
  }
  return object.survivesSceneLoads() && root->name == "MusicManager";
}

}  // namespace

TableChecks::TableChecks(std::uint32_t seed, const platform::Preferences& preferences)
    : seed(seed), totals(totalsOf(preferences)) {}

TableChecks::Totals TableChecks::totalsOf(const platform::Preferences& preferences) {
  return {preferences.getInt("scoreMP", 0), preferences.getInt("scoreMO", 0)};
}

void TableChecks::fail(const platform::Engine& engine, const std::string& what) {
  if (fault.empty()) {
    fault = "check failed in frame " + std::to_string(engine.frameCount()) + " (game time " +
            std::to_string(engine.time()) + " s, --seed " + std::to_string(seed) + "): " + what;
  }
}

void TableChecks::afterFrame(platform::Engine& engine, const platform::Preferences& preferences) {
  ++frames;
  if (!fault.empty()) {
    return;
  }
  const game::gameManagerScript* manager = tableOf(engine);
  const Totals now = totalsOf(preferences);
  if (manager == nullptr) {
    // Without a table the totals are taken over unchecked, and the empty `seen` makes the next
    // table skip the leftovers check.
    totals = now;
    seen.reset();
    return;
  }
  const std::uint64_t table = manager->object().id();
  const bool newTable = !seen || seen->table != table;
  if (newTable && seen) {
    checkLeftovers(engine);
  }
  checkCards(engine);

  const int status = manager->gameStatus;
  if (status < GameStatus::kMainPlayerMustDrawFromStock || status > GameStatus::kOpponentsTurn) {
    fail(engine, "the turn state holds " + std::to_string(status));
  } else if (newTable) {
    if (status != GameStatus::kFirstCardOffer || manager->handIsFinished) {
      fail(engine, "a new table starts in turn state " + std::to_string(status));
    }
  } else if (seen->handIsFinished) {
    // A finished hand has to stay finished, in the same turn state, until another table replaces
    // it.
    if (!manager->handIsFinished || status != seen->gameStatus) {
      fail(engine, "the turn state moved from " + std::to_string(seen->gameStatus) + " to " +
                       std::to_string(status) + " after the hand ended");
    }
  } else if (!stepAllowed(seen->gameStatus, status)) {
    fail(engine, "the turn state moved from " + std::to_string(seen->gameStatus) + " to " +
                     std::to_string(status));
  }

  std::vector<int> hand = sorted(manager->listOfCardsInTheMainPlayerHandRef);
  // Presses that begin on an active button are left out, as a menu may act while the table is
  // blocked. Whether touches were blocked is read from the last frame, the state the touch met.
  const bool touch = engine.pointer().wentDown() && !engine.ui().pressBeganOnActiveButton();
  if (touch && !newTable && seen->touchesBlocked) {
    // The automatic draw after a double pass is the only move of the main player's hand that a
    // routine makes.
    const bool autoDraw = seen->gameStatus == GameStatus::kMainPlayerMustDrawFromStock;
    if (!autoDraw && hand != seen->mainPlayerHand) {
      fail(engine, std::string("a touch acted while ") +
                       (seen->handIsFinished ? "the hand was over"
                                             : "a card flew or a menu paused the game") +
                       " (turn state " + std::to_string(seen->gameStatus) + " to " +
                       std::to_string(status) + ", main player's hand of " +
                       std::to_string(seen->mainPlayerHand.size()) + " to " +
                       std::to_string(hand.size()) + " cards)");
    }
  }

  checkTotals(engine, now, newTable);
  // Cleared after checkTotals: a continue press may store its points in the very frame that brings
  // the new table, and that must still be judged by the old table's flag.
  if (newTable) {
    stored = false;
  }

  Seen next;
  next.table = table;
  next.gameStatus = status;
  next.handIsFinished = manager->handIsFinished;
  next.touchesBlocked =
      manager->anAnimationIsRunning || manager->gameIsPaused || manager->handIsFinished;
  next.mainPlayerHand = std::move(hand);
  const game::HandResult result = manager->handResult;
  // Points can be due only while the score menu is up after a hand with a winner and none were
  // stored yet. With another result continueAdds stays empty, and a changed total is a fault
  // unless it is a permitted reset to 0.
  if (shown(manager->handScoreMenu) && manager->handIsFinished && !stored &&
      (result == game::HandResult::MainPlayerWins ||
       result == game::HandResult::MainOpponentWins)) {
    next.continueAdds.emplace(result == game::HandResult::MainPlayerWins,
                              manager->calculateTotalHandScoreInt());
  }
  next.zeroAllowed = shown(manager->newGameMenu) || shown(manager->winningMenu);
  seen = std::move(next);
  totals = now;
  engine.forEachObject([&](const platform::SceneObject& object) {
    lastObjectId = std::max(lastObjectId, object.id());
  });
}

// Counts how often a card turns up in the four lists: 0 means it was lost, 2 that it is there
// twice. Needs a table in play, since the result of tableOf is dereferenced at once.
void TableChecks::checkCards(const platform::Engine& engine) {
  const game::gameManagerScript& manager = *tableOf(engine);
  std::array<int, game::kNumberOfCards> lists{};
  std::array<bool, game::kNumberOfCards> inHand{};
  auto count = [&](auto& cards, const char* name, bool hand) {
    for (int c : cards) {
      // Stops before a bad reference can index outside the two arrays.
      if (c < 0 || c >= game::kNumberOfCards) {
        fail(engine, std::string(name) + " holds card reference " + std::to_string(c));
        return;
      }
      ++lists[c];
      inHand[c] = inHand[c] || hand;
    }
  };
  count(manager.listOfCardsInTheMainPlayerHandRef, "the main player's hand", true);
  count(manager.listOfCardsInTheMainOpponentHandRef, "the opponent's hand", true);
  count(manager.listOfCardsInStockPile, "the stock pile", false);
  count(manager.listOfCardsInTheDiscardPileRef, "the discard pile", false);
  for (int c = 0; c < game::kNumberOfCards && fault.empty(); ++c) {
    if (lists[c] != 1) {
      fail(engine, "card " + std::to_string(c) + " is in " + std::to_string(lists[c]) +
                       " of the hand and pile lists");
    }
  }
  const int mp = manager.listOfCardsInTheMainPlayerHandRef.size();
  const int mo = manager.listOfCardsInTheMainOpponentHandRef.size();
  using game::kCardsPerHand;
  using game::kMaxCardsInHand;
  // With 10 and 11 cards the sum is 21 and passes; 11 and 11 make 22 and fail.
  if (mp < kCardsPerHand || mp > kMaxCardsInHand || mo < kCardsPerHand || mo > kMaxCardsInHand ||
      mp + mo > kCardsPerHand + kMaxCardsInHand) {
    fail(engine, "the hands hold " + std::to_string(mp) + " and " + std::to_string(mo) + " cards");
  }
  // A meld row is the cards laid on the two lay-off spots at the end of a hand.
  const int cards = static_cast<int>(manager.listOfAllShuffledCards.size());
  for (int c = 0; c < cards && fault.empty(); ++c) {
    const int spot = manager.listOfAllShuffledCards[c].spotRef;
    if ((spot == manager.layOffMPSpotRef || spot == manager.layOffMOSpotRef) && !inHand[c]) {
      fail(engine, "card " + std::to_string(c) + " of a meld row is in no hand");
    }
  }
}

void TableChecks::checkTotals(const platform::Engine& engine, const Totals& now, bool newTable) {
  const bool endedMatch = matchOver(totals.scoreMP, totals.scoreMO);
  const std::string change = "the stored totals went from " +
                             totalsText(totals.scoreMP, totals.scoreMO) + " to " +
                             totalsText(now.scoreMP, now.scoreMO);
  // Comes before the equality test below, because totals left unchanged are a fault here: after
  // 104:60 a new table must show 0:0, not 104:60.
  if (newTable && endedMatch && now != Totals{}) {
    fail(engine, change + " at the start of the table after a match end");
    return;
  }
  if (now == totals) {
    return;
  }
  if (now == Totals{} && ((seen && seen->zeroAllowed) || (newTable && endedMatch))) {
    return;
  }
  if (seen && seen->continueAdds && !stored) {
    // With 40:30 stored and 25 due to the main player, only 65:30 passes. Setting `stored` then
    // makes a second addition at this table a fault.
    Totals expected = totals;
    (seen->continueAdds->first ? expected.scoreMP : expected.scoreMO) += seen->continueAdds->second;
    if (now == expected) {
      stored = true;
      return;
    }
    fail(engine, change + " where the hand score shown was " +
                     std::to_string(seen->continueAdds->second) + " to " +
                     (seen->continueAdds->first ? "the main player" : "the opponent"));
    return;
  }
  fail(engine, change + " without a continue press or a new game");
}

void TableChecks::checkLeftovers(platform::Engine& engine) {
  engine.forEachObject([&](const platform::SceneObject& object) {
    // Relies on newer objects having higher ids: with 120 the highest id of the last frame, an
    // object numbered 118 belongs to the old scene.
    if (object.id() <= lastObjectId && !partOfTheMusicPlayer(object)) {
      fail(engine, "object \"" + object.name + "\" of the last scene is still there");
    }
  });
  platform::Scheduler& scheduler = engine.scheduler();
  // Adds up the routines owned by components that still exist; the rest of the scheduler's have
  // lost their owner. With 5 scheduled and 3 owned, 2 are reported.
  std::size_t owned = 0;
  engine.forEachObject([&](const platform::SceneObject& object) {
    for (const auto& component : object.components()) {
      owned += scheduler.countOwnedBy(component.get());
    }
  });
  if (owned != scheduler.size()) {
    fail(engine, "routines left from the last scene: " + std::to_string(scheduler.size() - owned));
  }
}

}  // namespace app
