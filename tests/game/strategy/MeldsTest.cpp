// The strategy's quick meld search against the game's own evaluation, and the quick knock test
// against the game's.

#include <random>

#include <gtest/gtest.h>

#include "game/evaluation/HandEvaluation.h"
#include "game/strategy/Melds.h"
#include "game/strategy/Playout.h"
#include "game/strategy/Rules.h"
#include "game/table/CardCodes.h"

namespace strategy {
namespace {

Cards cardsOf(std::string_view codes) {
  Cards cards = 0;
  for (const std::string& code : game::splitCardCodes(codes))
    cards |= bitOf(*game::parseCardCode(code));
  return cards;
}

int gameDeadwood(const std::vector<int>& hand) {
  game::HandEvaluation evaluation;
  for (int face : hand) evaluation.listOfCardsInTheMainOpponentHandRef.push_back(face);
  evaluation.UpdateTestableSetListForMO();
  evaluation.UpdateTestableRunsListForMO();
  evaluation.GetSelectedCombiForMO();
  return evaluation.GetDeadwoodPointsForMO();
}

TEST(Melds, KnownHands) {
  struct Case {
    const char* hand;
    int deadwood;
  };
  for (const Case& c : {
           Case{"", 0},
           Case{"KS", 10},
           Case{"AC 2C 3C", 0},
           Case{"AC 2C 4C", 7},
           // A card in both a sequence and a group goes where it saves the most.
           Case{"5H 6H 7H 7C 7D", 11},
           Case{"5H 6H 7H 7C 7D 7S", 0},
           // Four of a rank: the group of four, or three of them and a sequence.
           Case{"9C 9D 9S 9H TH JH", 0},
           Case{"QC QD QS QH KH AH 2H", 13},
           Case{"AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC", 0},
           Case{"JC QC KC AC", 1},
       }) {
    EXPECT_EQ(deadwoodOf(cardsOf(c.hand)), c.deadwood) << c.hand;
  }
}

// The quick search must agree with the game's evaluation, or the strategy would misjudge hands:
// random hands of ten and eleven cards.
TEST(Melds, AgreeWithTheGamesEvaluation) {
  std::mt19937 random(7);
  std::vector<int> deck(52);
  for (int i = 0; i < 52; ++i) deck[i] = i;
  for (int round = 0; round < 3000; ++round) {
    std::shuffle(deck.begin(), deck.end(), random);
    const int size = 10 + round % 2;
    const std::vector<int> hand(deck.begin(), deck.begin() + size);
    Cards cards = 0;
    for (int face : hand) cards |= bitOf(face);
    const Melding melding = bestMelding(cards);
    ASSERT_EQ(melding.deadwood, gameDeadwood(hand)) << "round " << round;
    ASSERT_EQ(pointsOf(cards & ~melding.melded), melding.deadwood);
    if (size == 11) {
      int discard = -1;
      const KnockTest game = knockTestOf(hand);
      ASSERT_EQ(mayKnock(cards, &discard), game.allowed) << "round " << round;
      if (game.allowed && game.discard >= 0) {
        EXPECT_EQ(pointsOfBit(discard), pointsOfFace(game.discard));
      }
    }
  }
}

TEST(Melds, KnockPointsCountLayOffsGinAndUndercut) {
  struct Case {
    const char* name;
    const char* knocker;
    const char* defender;
    int points;
  };
  for (const Case& c : {
           // 4D goes on the knocker's sequence; 8 left against 3.
           Case{"LayOff", "AC 2C 3C 5D 6D 7D 8S 8H 8C 3S", "4D KC KD KS 9H 9S 9D 2S 3H 3D", 5},
           Case{"Gin", "AC 2C 3C 4C 5D 6D 7D 8S 8H 8C", "KC KD KS QH QS QD 2S 3H 4S 5S", 39},
           Case{"Undercut", "AC 2C 3C 5D 6D 7D 8S 8H 8C 9S", "KC KD KS QH QS QD 2S 3H AH AS", -27},
       }) {
    EXPECT_EQ(knockPoints(cardsOf(c.knocker), cardsOf(c.defender)), c.points) << c.name;
  }
}

}  // namespace
}  // namespace strategy
