#pragma once
// Cards written as short codes ("7D", "TS" or "10S", "AH") for the evaluation tests. The deck used
// here gives every card the reference equal to its face number unless a test shuffles it: the
// evaluation starts with its values in face order.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/evaluation/HandEvaluation.h"
#include "game/table/CardCodes.h"
#include "game/table/CardNumbering.h"

namespace game::test {

inline int faceOf(std::string_view code) {
  const std::optional<int> face = parseCardCode(code);
  EXPECT_TRUE(face.has_value()) << "not a card code: " << code;
  return face.value_or(0);
}

inline std::string codeOf(int face) { return cardCode(face); }

inline std::vector<std::string> splitCodes(std::string_view text) { return splitCardCodes(text); }

// Card references of the listed cards in a deck where reference = face number.
inline CardList cards(std::string_view text) {
  CardList list;
  for (const std::string& code : splitCodes(text)) list.push_back(faceOf(code));
  return list;
}

// The list written back as codes, read through the cards' values so that a shuffled deck works
// too.
inline std::string codes(const CardList& list, const CardValues& values) {
  std::string text;
  for (int c : list) {
    if (!text.empty()) text += ' ';
    text += codeOf(CardNumbering::faceNumber(values[c].rank, values[c].color));
  }
  return text;
}

class EvaluationTest : public ::testing::Test {
 protected:
  std::string codes(const CardList& list) const { return test::codes(list, evaluation.cardValues); }
  // The non-empty entries of an array of lists, as codes.
  template <std::size_t N>
  std::vector<std::string> entries(const std::array<CardList, N>& lists) const {
    std::vector<std::string> result;
    for (const CardList& list : lists) {
      if (!list.empty()) result.push_back(codes(list));
    }
    return result;
  }
  // Main player's candidates and selection for a hand.
  void evaluateMainPlayer(std::string_view hand) {
    evaluation.listOfCardsInTheMainPlayerHandRef = cards(hand);
    evaluation.UpdateTestableSetListForMP();
    evaluation.UpdateTestableRunsListForMP();
    evaluation.GetSelectedCombiForMP();
  }

  HandEvaluation evaluation;
};

}  // namespace game::test
