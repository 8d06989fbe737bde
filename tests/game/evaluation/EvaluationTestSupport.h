#pragma once
// Cards written as short codes ("7D", "TS" or "10S", "AH") for the evaluation tests. The deck used
// here gives every card the reference equal to its face number unless a test shuffles it.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/evaluation/HandEvaluation.h"
#include "game/table/CardNumbering.h"

namespace game::test {

inline int faceOf(std::string_view code) {
  const std::string_view ranks = "A23456789TJQK";
  const std::string_view suits = "CDSH";
  const std::string_view rankPart = code.substr(0, code.size() - 1);
  const int rank = rankPart == "10" ? 10 : static_cast<int>(ranks.find(rankPart[0])) + 1;
  const int color = static_cast<int>(suits.find(code.back()));
  return CardNumbering::faceNumber(rank, color);
}

inline std::string codeOf(int face) {
  const std::string_view ranks = "A23456789TJQK";
  const std::string_view suits = "CDSH";
  return {ranks[CardNumbering::rank(face) - 1], suits[CardNumbering::color(face)]};
}

inline std::vector<std::string> splitCodes(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> codes;
  for (std::string code; in >> code;) codes.push_back(code);
  return codes;
}

// Card references of the listed cards in a deck where reference = face number.
inline CardList cards(std::string_view text) {
  CardList list;
  for (const std::string& code : splitCodes(text)) list.push_back(faceOf(code));
  return list;
}

// The list written back as codes, read through the records so that a shuffled deck works too.
inline std::string codes(const CardList& list, const std::vector<CardsDetails>& records) {
  std::string text;
  for (int c : list) {
    if (!text.empty()) text += ' ';
    text += codeOf(CardNumbering::faceNumber(records[c].rank, records[c].color));
  }
  return text;
}

class EvaluationTest : public ::testing::Test {
 protected:
  EvaluationTest() { evaluation.listOfAllShuffledCards = CardNumbering::recordsInFaceOrder(); }

  std::string codes(const CardList& list) const {
    return test::codes(list, evaluation.listOfAllShuffledCards);
  }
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
