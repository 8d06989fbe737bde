#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "game/evaluation/HandEvaluation.h"
#include "game/table/CardNumbering.h"

namespace game {
namespace {

struct FaceCase {
  int face;
  int rank;
  int color;
  int points;
};

TEST(CardNumberingTest, FaceNumberGivesRankSuitAndPoints) {
  const FaceCase cases[] = {
      {0, 1, 0, 1},     // ace of clubs
      {8, 9, 0, 9},     // nine of clubs
      {9, 10, 0, 10},   // ten of clubs
      {10, 11, 0, 10},  // jack of clubs
      {12, 13, 0, 10},  // king of clubs
      {13, 1, 1, 1},    // ace of diamonds
      {38, 13, 2, 10},  // king of spades
      {44, 6, 3, 6},    // six of hearts
      {51, 13, 3, 10},  // king of hearts
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(CardNumbering::rank(c.face), c.rank);
    EXPECT_EQ(CardNumbering::color(c.face), c.color);
    EXPECT_EQ(CardNumbering::points(c.rank), c.points);
    EXPECT_EQ(CardNumbering::faceNumber(c.rank, c.color), c.face);
  }
}

TEST(CardNumberingTest, ValuesInFaceOrderHoldEveryCardOnce) {
  const CardValues values = CardNumbering::valuesInFaceOrder();
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < kNumberOfCards; ++i) {
    const CardValue& v = values[i];
    EXPECT_EQ(CardNumbering::faceNumber(v.rank, v.color), i);
    EXPECT_EQ(v.cardPoints, v.rank < 10 ? v.rank : 10);
    seen.insert({v.rank, v.color});
  }
  EXPECT_EQ(seen.size(), 52u);
  // A fresh evaluation starts from this deck.
  EXPECT_EQ(HandEvaluation{}.cardValues, values);
}

TEST(CardNumberingTest, ValueOfAFace) {
  EXPECT_EQ(CardNumbering::value(51), (CardValue{13, 3, 10}));
  EXPECT_EQ(CardNumbering::value(26), (CardValue{1, 2, 1}));
}

}  // namespace
}  // namespace game
