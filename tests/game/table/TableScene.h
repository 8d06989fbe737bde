#pragma once
// The real "_game" scene, headless, with the real assets and a bundle of test services: an
// in-memory preference store, a random source (seeded, or replaying exact draws), a mixer that
// records every sound request and an advert provider that records every call.
//
// A fixed deal is made by replaying the draws of the shuffle. The shuffle only reaches permutations
// that are one cycle through all 52 cards, so singleCycleOrder() completes the faces a test fixes
// for some card references into such a permutation, and shuffleDraws() gives the draws that make
// the game's shuffle produce it.

#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/Assets.h"
#include "content/scene/GameScene.h"
#include "game/gameManagerScript.h"
#include "platform/audio/AudioMixer.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/services/RecordingAdProvider.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/evaluation/EvaluationTestSupport.h"

namespace game::test {

// Built once per test binary: the pictures and sounds take a noticeable part of a second.
inline const content::Assets& sharedAssets() {
  static const content::Assets assets = content::buildAssets();
  return assets;
}

// The draws that make the shuffle (swap position e with a draw over 0..e-1, e from 51 down to 1)
// end in `order`, which must be a single cycle.
inline std::vector<int> shuffleDraws(const std::vector<int>& order) {
  std::vector<int> deck(order.size());
  std::iota(deck.begin(), deck.end(), 0);
  std::vector<int> draws;
  for (int e = static_cast<int>(deck.size()) - 1; e >= 1; --e) {
    int a = 0;
    while (a < e && deck[a] != order[e]) ++a;
    EXPECT_LT(a, e) << "the order is not reachable by the shuffle at position " << e;
    draws.push_back(a);
    std::swap(deck[e], deck[a]);
  }
  return draws;
}

// A single-cycle order of the 52 face numbers giving card reference r the face fixed[r]. Following
// card -> face from a face nobody is fixed to leads through fixed cards to a free card reference;
// those chains are joined end to start into one cycle.
inline std::vector<int> singleCycleOrder(const std::map<int, int>& fixed) {
  constexpr int n = kNumberOfCards;
  std::vector<int> order(n, -1);
  std::set<int> usedFaces;
  for (const auto& [cardRef, face] : fixed) {
    order[cardRef] = face;
    usedFaces.insert(face);
  }
  std::vector<std::pair<int, int>> chains;  // (first face, last card reference)
  for (int face = 0; face < n; ++face) {
    if (usedFaces.count(face) != 0) continue;
    int at = face;
    while (order[at] != -1) at = order[at];
    chains.emplace_back(face, at);
  }
  std::size_t chained = chains.size();
  for (const auto& [first, last] : chains) {
    for (int at = first; at != last; at = order[at]) ++chained;
  }
  // A fixed card given its own face, or fixed cards passing faces round among themselves, close a
  // cycle of their own: no shuffle deals that.
  EXPECT_EQ(chained, 52u) << "the fixed faces close a cycle; order the cards differently";
  for (std::size_t k = 0; k < chains.size(); ++k) {
    order[chains[k].second] = chains[(k + 1) % chains.size()].first;
  }
  return order;
}

// The faces of "7D 3S ..." given to card references first, first + 1, ...
inline void fixFaces(std::map<int, int>& fixed, int first, std::string_view codes) {
  for (const std::string& code : splitCodes(codes)) fixed[first++] = faceOf(code);
}

class TableScene {
 public:
  explicit TableScene(platform::ScreenSize screen = {1280, 720},
                      double frameStep = platform::HeadlessBackend::kDefaultFrameStep)
      : harness(screen, frameStep) {
    harness.log().quiet = true;
    // Playback moves on with game time, so a clip ends as it would in a window.
    harness.backend().setMixer(&mixer);
    content::registerGameScene(harness.engine(), sharedAssets(), services(), {}, &handStart);
  }

  platform::Services services() { return {&preferences, &random, &mixer, &adverts, &urls}; }

  // Who is offered the first card, without a random draw.
  void storeWhoPlaysFirst(bool mainPlayerFirst) {
    // The start inverts the stored value.
    preferences.setInt("mainPlayerPlaysFirst", mainPlayerFirst ? 0 : 1);
  }
  // The shuffle gives exactly this order (the first player must be stored).
  void deal(const std::vector<int>& order) {
    random.setSource(std::make_unique<platform::ReplaySource>(shuffleDraws(order)));
  }

  void load() { ASSERT_TRUE(harness.loadScene(game::kGameSceneName)); }

  gameManagerScript& manager() {
    auto* found = harness.engine().findComponent<gameManagerScript>();
    EXPECT_NE(found, nullptr);
    return *found;
  }

  // Until the face-up card has landed and the main player's sorted hand has flown to its spots.
  void finishDeal() {
    ASSERT_TRUE(harness.runUntil([this] { return !manager().cardArdBeingDealedAtTheStart; }, 600));
    harness.advanceSeconds(manager().cardSpeed + 0.05);
  }

  std::string handCodes(const CardList& hand) { return codes(hand, manager().cardValues); }

  platform::Vec3 spotPosition(int spotRef) {
    return manager().listOfAllSpots[spotRef].spotObject->position;
  }
  platform::Vec3 cardPosition(int cardRef) {
    return manager().listOfAllShuffledCards[cardRef].cardObject->position;
  }

  // Declared before the harness, so the engine and its audio source go first.
  platform::Preferences preferences;
  // How the next load deals: afresh unless a test says the hand is a resumed one.
  HandStart handStart;
  platform::Random random{7u};
  platform::AudioMixer mixer;
  platform::RecordingAdProvider adverts;
  platform::RecordingUrlOpener urls;
  platform::TestHarness harness;
};

}  // namespace game::test
