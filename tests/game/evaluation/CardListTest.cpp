/*
 * Checks a fixed-capacity card list through its edits, its limit of twelve and its equality,
 * reading the contents back as a vector so that order and length are compared together.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "game/evaluation/CardList.h"

namespace game {
namespace {

std::vector<int> items(const CardList& list) { return {list.begin(), list.end()}; }

TEST(CardListTest, InsertEraseAndRemoveKeepTheOtherCardsInOrder) {
  CardList list{10, 20, 30};
  list.insert(0, 5);
  list.insert(2, 15);
  list.insert(list.size(), 40);
  EXPECT_EQ(items(list), (std::vector<int>{5, 10, 15, 20, 30, 40}));
  // erase takes a position, here that of card 10, while remove below takes a card and reports
  // whether it was found.
  list.erase(1);
  EXPECT_EQ(items(list), (std::vector<int>{5, 15, 20, 30, 40}));
  list.push_back(20);
  EXPECT_TRUE(list.remove(20));  // the first occurrence only
  EXPECT_EQ(items(list), (std::vector<int>{5, 15, 30, 40, 20}));
  EXPECT_FALSE(list.remove(99));
  EXPECT_EQ(list.indexOf(40), 3);
  EXPECT_TRUE(list.contains(5));
  EXPECT_FALSE(list.contains(10));
  EXPECT_EQ(list.front(), 5);
  EXPECT_EQ(list.back(), 20);
}

TEST(CardListTest, HoldsTwelveCardsAndRefusesAThirteenth) {
  CardList list;
  for (int c = 0; c < CardList::kCapacity; ++c) list.push_back(c);
  EXPECT_EQ(list.size(), 12);
  // Both ways of adding must throw when full and leave the size at twelve.
  EXPECT_THROW(list.push_back(12), std::length_error);
  EXPECT_THROW(list.insert(0, 12), std::length_error);
  EXPECT_EQ(list.size(), 12);
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
}

TEST(CardListTest, EqualityComparesTheListedCardsOnly) {
  CardList a{1, 2, 3};
  CardList b{1, 2, 3, 4};
  EXPECT_NE(a, b);
  // Position 3 holds card 4, so both lists now read 1, 2, 3.
  b.erase(3);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, (CardList{3, 2, 1}));
}

}  // namespace
}  // namespace game
