// The card codes shared by the tools, the tests and the benchmarks.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/table/CardCodes.h"
#include "game/table/CardNumbering.h"

namespace game {
namespace {

TEST(CardCodesTest, ReadsRanksAndSuitsInEitherCase) {
  struct Case {
    const char* code;
    int rank;
    int color;
  };
  // The colours run 0 clubs, 1 diamonds, 2 spades, 3 hearts. Ten may be written T or 10, so "TS"
  // and "10S" name the same face.
  const Case cases[] = {{"7D", 7, 1},  {"7d", 7, 1},  {"AC", 1, 0},   {"ah", 1, 3},
                        {"TS", 10, 2}, {"ts", 10, 2}, {"10S", 10, 2}, {"10h", 10, 3},
                        {"JH", 11, 3}, {"qc", 12, 0}, {"Kd", 13, 1},  {"2s", 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(parseCardCode(c.code), CardNumbering::faceNumber(c.rank, c.color)) << c.code;
  }
}

TEST(CardCodesTest, RefusesWhatNamesNoCard) {
  // The bytes above 0x7f check characters outside ASCII. The literal "\xad" "D" is split because a
  // hex escape would otherwise take the D as another digit.
  for (const char* code : {"", "7", "D", "1D", "0S", "11D", "7X", "D7", "TDX", "10", "1OD", "AA",
                           "\xad"
                           "D",
                           "7\xc4"}) {
    EXPECT_EQ(parseCardCode(code), std::nullopt) << code;
  }
}

// Ten is written as T, which keeps the length at two; the longer "10" is accepted only when
// reading.
TEST(CardCodesTest, WritesEveryCardAsTwoCharactersThatReadBack) {
  for (int face = 0; face < kNumberOfCards; ++face) {
    const std::string code = cardCode(face);
    EXPECT_EQ(code.size(), 2u);
    EXPECT_EQ(parseCardCode(code), face) << code;
  }
  EXPECT_EQ(cardCode(CardNumbering::faceNumber(10, 1)), "TD");
  EXPECT_EQ(cardCode(CardNumbering::faceNumber(1, 3)), "AH");
}

// Runs of separators and a trailing comma yield no empty entries, and the codes keep their
// spelling.
TEST(CardCodesTest, SplitsOnBlanksAndCommas) {
  EXPECT_EQ(splitCardCodes(" 7D, 3S\tKC  10h,"),
            (std::vector<std::string>{"7D", "3S", "KC", "10h"}));
  EXPECT_TRUE(splitCardCodes("  \t ").empty());
}

}  // namespace
}  // namespace game
