#include <set>
#include <utility>

#include <gtest/gtest.h>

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

TEST(CardNumberingTest, RecordsInFaceOrderHoldEveryCardOnceWithTheStartValues) {
  const auto records = CardNumbering::recordsInFaceOrder();
  ASSERT_EQ(records.size(), 52u);
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 52; ++i) {
    const CardsDetails& r = records[i];
    EXPECT_EQ(r.cardRef, i);
    EXPECT_EQ(CardNumbering::faceNumber(r.rank, r.color), i);
    EXPECT_EQ(r.cardPoints, r.rank < 10 ? r.rank : 10);
    EXPECT_EQ(r.spotRef, 22);
    EXPECT_EQ(r.spotType, 2);
    EXPECT_FALSE(r.cardVisible);
    EXPECT_TRUE(r.clickable);
    EXPECT_EQ(r.cardObject, nullptr);
    seen.insert({r.rank, r.color});
  }
  EXPECT_EQ(seen.size(), 52u);
}

TEST(CardNumberingTest, RecordKeepsItsReferenceApartFromItsFace) {
  const CardsDetails r = CardNumbering::record(7, 51);
  EXPECT_EQ(r.cardRef, 7);
  EXPECT_EQ(r.rank, 13);
  EXPECT_EQ(r.color, 3);
  EXPECT_EQ(r.cardPoints, 10);
}

}  // namespace
}  // namespace game
