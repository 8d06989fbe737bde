// The lay-off rules on the knocker's melds: a sequence takes the loser's card one rank below it,
// else the one above, and one card at most; a group takes the fourth card of its rank; sequences
// are served before groups, and a card that fits two sequences goes on the first only.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scoring/LayOff.h"
#include "tests/game/evaluation/EvaluationTestSupport.h"

namespace game::test {
namespace {

// One lay-off, with cards written as codes. Both the order of the melds and the order of cards
// inside each meld count, since the results are compared as text.
struct LayOffCase {
  const char* name;
  std::vector<const char*> knockersMelds;
  // The order here does not set the priority: with "8S 2S" against 3S to 7S, the 2S goes on
  // although 8S comes first.
  const char* losersDeadwood;
  std::vector<const char*> meldsAfter;
  const char* onSequences;
  // Sequence cards come first, then group cards, whatever the order of the melds: the queens lead
  // their list, yet QS ends "8H 5D QS".
  const char* all;
};

void PrintTo(const LayOffCase& c, std::ostream* os) { *os << c.name; }

// A card leaves the choice once it is laid off. With "TS 6S", 3S 4S 5S takes 6S, so 7S 8S 9S finds
// no card below it and takes TS.
const LayOffCase kCases[] = {
    {"TheCardBelowIsPreferred", {"3S 4S 5S 6S 7S"}, "8S 2S", {"2S 3S 4S 5S 6S 7S"}, "2S", "2S"},
    {"TheCardAboveWhenNoneBelow", {"3S 4S 5S"}, "9H 6S", {"3S 4S 5S 6S"}, "6S", "6S"},
    {"OneCardPerSequence", {"3S 4S 5S"}, "AS 2S", {"2S 3S 4S 5S"}, "2S", "2S"},
    {"AnotherSuitDoesNotFit", {"3S 4S 5S"}, "2H 6C", {"3S 4S 5S"}, "", ""},
    {"AGroupTakesItsFourthCard", {"7D 7H 7C"}, "KH 7S", {"7D 7H 7C 7S"}, "", "7S"},
    {"AGroupOfFourTakesNothing", {"7D 7H 7C 7S"}, "6S 8S", {"7D 7H 7C 7S"}, "", ""},
    {"TheSequenceBeforeTheGroup",
     {"7D 7H 7C", "4S 5S 6S"},
     "7S",
     {"7D 7H 7C", "4S 5S 6S 7S"},
     "7S",
     "7S"},
    {"ACardBetweenTwoSequencesGoesOnTheFirst",
     {"3S 4S 5S", "7S 8S 9S"},
     "6S",
     {"3S 4S 5S 6S", "7S 8S 9S"},
     "6S",
     "6S"},
    {"TheSecondSequenceThenTakesItsCardAbove",
     {"3S 4S 5S", "7S 8S 9S"},
     "TS 6S",
     {"3S 4S 5S 6S", "7S 8S 9S TS"},
     "6S TS",
     "6S TS"},
    {"SequencesThenGroupsInListOrder",
     {"QH QD QC", "9H TH JH", "2D 3D 4D"},
     "QS 8H 5D",
     {"QH QD QC QS", "8H 9H TH JH", "2D 3D 4D 5D"},
     "8H 5D",
     "8H 5D QS"},
    {"TheWorkedExample",
     {"3S 4S 5S 6S 7S", "7D 7H 7C"},
     "2S 8S JH 3C",
     {"2S 3S 4S 5S 6S 7S", "7D 7H 7C"},
     "2S",
     "2S"},
};

class LayOff : public ::testing::TestWithParam<LayOffCase> {};

TEST_P(LayOff, FollowsTheRules) {
  const LayOffCase& c = GetParam();
  const CardValues values = CardNumbering::valuesInFaceOrder();
  FinalSelectedCombiList melds;
  // Melds fill the slots from the first; slots beyond the case's melds stay empty.
  for (std::size_t i = 0; i < c.knockersMelds.size(); ++i) melds[i] = cards(c.knockersMelds[i]);

  // The call extends the melds in place, so they are read back only after it.
  const LaidOff laidOff = layOffOnTheKnockersMelds(values, melds, cards(c.losersDeadwood));

  std::vector<std::string> after;
  for (const CardList& meld : melds) {
    // Unused slots are skipped, so the result lines up with the case's shorter list.
    if (!meld.empty()) after.push_back(codes(meld, values));
  }
  EXPECT_EQ(after, std::vector<std::string>(c.meldsAfter.begin(), c.meldsAfter.end()));
  // The results are plain vectors of card numbers, copied into a CardList because codes() is given
  // one.
  const auto asCodes = [&](const std::vector<int>& list) {
    CardList cardList;
    for (int card : list) cardList.push_back(card);
    return codes(cardList, values);
  };
  EXPECT_EQ(asCodes(laidOff.onSequences), c.onSequences);
  EXPECT_EQ(asCodes(laidOff.all), c.all);
}

INSTANTIATE_TEST_SUITE_P(Rules, LayOff, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
