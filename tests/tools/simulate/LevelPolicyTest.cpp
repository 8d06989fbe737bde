#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "tests/app/program/TableViews.h"

namespace app {
namespace {

using test::face;
using test::faces;
using Kind = AutoplayMove::Kind;

TableView turn(const std::string& hand, const char* top, const char* button = nullptr) {
  return test::ownTurn(hand, top, button);
}

// Nothing melds: 66 points of deadwood, KC the highest unmatched card. The unseen stock card, an
// unmatched seven, would keep 66 + 7 - 10 = 63.
constexpr const char* kLoose = "2S 3S 9H 9D KC QD JC 7H 5C AD";
// Melded but for 2S 3D 4H 5D (14 points): no draw can lower the deadwood, so only ranks count.
constexpr const char* kLow = "AS AH AD 2C 3C 4C 2S 3D 4H 5D";

struct PileCase {
  const char* name;
  TableView view;
  Kind move;
};

class LevelPileChoice : public ::testing::TestWithParam<PileCase> {};

TEST_P(LevelPileChoice, AsTheOpponentChooses) {
  LevelPolicy policy(10, 1);
  EXPECT_EQ(policy.decide(GetParam().view).kind, GetParam().move);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPileChoice,
    ::testing::Values(
        // 4S melds 2S 3S 4S: 51 kept.
        PileCase{"TakesAMeldingCard", turn(kLoose, "4S"), Kind::DiscardTop},
        // 66 + 2 - 10 = 58, below the stock's 63.
        PileCase{"TakesACardWorthLessThanTheUnseenSeven", turn(kLoose, "2H"), Kind::DiscardTop},
        // 66 + 8 - 10 = 64.
        PileCase{"DrawsWhenTheUnseenSevenKeepsLess", turn(kLoose, "8S"), Kind::Stock},
        PileCase{"PassesTheOfferAlike", turn(kLoose, "8S", "PASS"), Kind::MainButton},
        PileCase{"TakesTheOfferAlike", turn(kLoose, "2H", "PASS"), Kind::DiscardTop},
        PileCase{"NeitherLowersTakesARankBelowSeven", turn(kLow, "6H"), Kind::DiscardTop},
        PileCase{"NeitherLowersDrawsOnASeven", turn(kLow, "7S"), Kind::Stock},
        PileCase{"KnocksAtTheFirstChance", turn("2S 3S 4S 9H 9D 9C 5C 6C 7C AD 2D", "KH", "KNOCK"),
                 Kind::MainButton}),
    [](const ::testing::TestParamInfo<PileCase>& info) { return std::string(info.param.name); });

// Eleven cards after a stock draw; each hand's highest unmatched card is the first named.
const char* const kElevens[] = {
    "KC 2S 3S 4S 9H 9D 9C QD 7H 5C AD", "QD 2S 3S 4S 9H 9D 9C JC 7H 5C AD",
    "JC 2S 3S 4S 9H 9D 9C TD 7H 5C AD", "TD 2S 3S 4S 9H 9D 9C 6D 7H 5C AD",
    "8D 2S 3S 4S 9H 9D 9C 6D 7H 5C AD", "7H 2S 3S 4S 9H 9D 9C 6D 3H 5C AD"};

// How often, over many seeds, each of a level's first six discards is not the highest unmatched.
std::vector<int> offRuleDiscards(int level) {
  std::vector<int> off(std::size(kElevens), 0);
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    LevelPolicy policy(level, seed);
    for (std::size_t i = 0; i < std::size(kElevens); ++i) {
      const TableView view = turn(kElevens[i], "KH");
      const AutoplayMove move = policy.decide(view);
      EXPECT_EQ(move.kind, Kind::OwnCard);
      EXPECT_NE(std::find(view.hand.begin(), view.hand.end(), move.faceNumber), view.hand.end());
      off[i] += move.faceNumber != view.hand[0];
    }
  }
  return off;
}

TEST(LevelPolicy, EveryLevelthDiscardIsRandom) {
  const std::vector<int> three = offRuleDiscards(3);
  for (std::size_t i = 0; i < three.size(); ++i) {
    if ((i + 1) % 3 == 0) {
      // Any of eleven cards: the highest comes up about one time in eleven.
      EXPECT_GT(three[i], 40) << "discard " << i + 1;
    } else {
      EXPECT_EQ(three[i], 0) << "discard " << i + 1;
    }
  }
  for (int off : offRuleDiscards(1)) EXPECT_GT(off, 40);
  for (int off : offRuleDiscards(10)) EXPECT_EQ(off, 0);
}

TEST(LevelPolicy, ALostPressRepeatsTheChoiceAndANewHandCountsAgain) {
  LevelPolicy policy(2, 5);
  const TableView first = turn(kElevens[0], "KH");
  EXPECT_EQ(policy.decide(first).faceNumber, face("KC"));
  EXPECT_EQ(policy.decide(first).faceNumber, face("KC"));
  // Still the second discard of the hand: random. Then a new hand starts at the first again.
  std::set<int> seen;
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    LevelPolicy fresh(2, seed);
    fresh.decide(first);
    fresh.decide(first);
    seen.insert(fresh.decide(turn(kElevens[1], "KH")).faceNumber);
    fresh.newHand();
    EXPECT_EQ(fresh.decide(turn(kElevens[2], "KH")).faceNumber, face("JC"));
  }
  EXPECT_GT(seen.size(), 3u);
}

TEST(LevelPolicy, NeverDiscardsTheCardItJustTook) {
  // 2H, taken, is the higher of the next hand's two unmatched cards: AC goes instead (at level 1,
  // any card but 2H).
  const char* const tookTwo = "2H 2S 3S 4S 9H 9D 9C AC 7H 7D 7C";
  std::set<int> seen;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    for (int level : {1, 10}) {
      LevelPolicy policy(level, seed);
      ASSERT_EQ(policy.decide(turn(kLoose, "2H")).kind, Kind::DiscardTop);
      const int discard = policy.decide(turn(tookTwo, "KH")).faceNumber;
      EXPECT_NE(discard, face("2H"));
      if (level == 10) {
        // The only other unmatched card.
        EXPECT_EQ(discard, face("AC"));
      }
      seen.insert(discard);
    }
  }
  EXPECT_GT(seen.size(), 3u);
}

}  // namespace
}  // namespace app
