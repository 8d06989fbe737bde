// The analyze tool's card codes, its report in text and JSON, and its two modes.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/table/CardNumbering.h"
#include "tools/analyze/CardCodes.h"
#include "tools/analyze/HandAnalyzer.h"

namespace analyze {
namespace {

using game::CardNumbering;

TEST(CardCodesTest, ReadsRanksAndSuitsInEitherCase) {
  struct Case {
    const char* code;
    int rank;
    int color;
  };
  const Case cases[] = {{"7D", 7, 1},  {"7d", 7, 1},  {"AC", 1, 0},   {"ah", 1, 3},
                        {"TS", 10, 2}, {"ts", 10, 2}, {"10S", 10, 2}, {"10h", 10, 3},
                        {"JH", 11, 3}, {"qc", 12, 0}, {"Kd", 13, 1},  {"2s", 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(parseCardCode(c.code), CardNumbering::faceNumber(c.rank, c.color)) << c.code;
  }
}

TEST(CardCodesTest, RefusesWhatNamesNoCard) {
  for (const char* code : {"", "7", "D", "1D", "0S", "11D", "7X", "D7", "TDX", "10", "1OD", "AA"}) {
    EXPECT_EQ(parseCardCode(code), std::nullopt) << code;
  }
}

TEST(CardCodesTest, WritesEveryCardAsTwoCharactersThatReadBack) {
  for (int face = 0; face < 52; ++face) {
    const std::string code = cardCode(face);
    EXPECT_EQ(code.size(), 2u);
    EXPECT_EQ(parseCardCode(code), face) << code;
  }
  EXPECT_EQ(cardCode(CardNumbering::faceNumber(10, 1)), "TD");
  EXPECT_EQ(cardCode(CardNumbering::faceNumber(1, 3)), "AH");
}

TEST(CardCodesTest, SplitsOnBlanksAndCommas) {
  EXPECT_EQ(splitCodes(" 7D, 3S\tKC  10h,"), (std::vector<std::string>{"7D", "3S", "KC", "10h"}));
  EXPECT_TRUE(splitCodes("  \t ").empty());
}

TEST(CardCodesTest, HandFaultsAreNamed) {
  struct Case {
    const char* hand;
    const char* error;
  };
  const Case cases[] = {
      {"7D 3S ZZ KC", "unknown card code \"ZZ\" (ranks A 2-9 T or 10 J Q K, suits C D S H)"},
      {"7D 3S 7d", "card 7D is given twice"},
      {"TD 3S 10D", "card TD is given twice"},
      {"AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC", "12 cards given; a hand holds at most 11"},
      {"", "no cards given"},
  };
  for (const Case& c : cases) {
    const ParsedHand parsed = parseHand(splitCodes(c.hand));
    EXPECT_FALSE(parsed.ok()) << c.hand;
    EXPECT_EQ(parsed.error, c.error);
    EXPECT_TRUE(parsed.cards.empty());
  }
  const ParsedHand eleven = parseHand(splitCodes("AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC"));
  EXPECT_TRUE(eleven.ok());
  EXPECT_EQ(eleven.cards.size(), 11);
  EXPECT_EQ(eleven.cards[9], CardNumbering::faceNumber(10, 0));
}

std::string jsonOf(const char* hand) {
  HandAnalyzer analyzer;
  return toJson(analyzer.analyze(parseHand(splitCodes(hand)).cards)).dump();
}

TEST(HandReportTest, JsonOfTheWorkedExamples) {
  EXPECT_EQ(jsonOf("7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S"),
            R"({"hand":["7D","3S","KC","7H","5S","2H","6S","7C","9D","4S","7S"],)"
            R"("melds":[["3S","4S","5S","6S","7S"],["7D","7H","7C"]],"deadwood":21,)"
            R"("deadwoodCards":["KC","2H","9D"],"highestDeadwood":"KC","canKnock":false,)"
            R"("knockText":null})");
  EXPECT_EQ(jsonOf("7D 3S KC 7H 5S AH 6S 7C 9D 4S 7S"),
            R"({"hand":["7D","3S","KC","7H","5S","AH","6S","7C","9D","4S","7S"],)"
            R"("melds":[["3S","4S","5S","6S","7S"],["7D","7H","7C"]],"deadwood":20,)"
            R"("deadwoodCards":["KC","AH","9D"],"highestDeadwood":"KC","canKnock":true,)"
            R"("knockText":"KNOCK"})");
}

TEST(HandReportTest, KnockTextFollowsTheNumberOfMeldedCards) {
  struct Case {
    const char* hand;
    const char* knockText;
  };
  const Case cases[] = {
      {"AS 2S 3S 4C 5C 6C 7D 8D 9D TD KH", "GIN"},
      {"AS 2S 3S 4C 5C 6C 7D 8D 9D TD JD", "BIG GIN"},
      {"AS 2S 3S 4C 5C 6C 7D 8D 9D AH KH", "KNOCK"},
  };
  for (const Case& c : cases) {
    const nlohmann::json json = nlohmann::json::parse(jsonOf(c.hand));
    EXPECT_TRUE(json["canKnock"].get<bool>()) << c.hand;
    EXPECT_EQ(json["knockText"], c.knockText) << c.hand;
  }
  const nlohmann::json bigGin = nlohmann::json::parse(jsonOf("AS 2S 3S 4C 5C 6C 7D 8D 9D TD JD"));
  EXPECT_TRUE(bigGin["highestDeadwood"].is_null());
  EXPECT_TRUE(bigGin["deadwoodCards"].empty());
  EXPECT_EQ(knockTextFor(9), "KNOCK");
  EXPECT_EQ(knockTextFor(0), "KNOCK");
}

TEST(HandReportTest, TextNamesMeldsDeadwoodAndKnock) {
  HandAnalyzer analyzer;
  EXPECT_EQ(
      toText(analyzer.analyze(parseHand(splitCodes("7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S")).cards)),
      "hand      7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S\n"
      "meld 1    3S 4S 5S 6S 7S\n"
      "meld 2    7D 7H 7C\n"
      "deadwood  21 (KC 2H 9D)\n"
      "highest   KC\n"
      "knock     no\n");
  EXPECT_EQ(
      toText(analyzer.analyze(parseHand(splitCodes("AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH")).cards)),
      "hand      AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH\n"
      "meld 1    AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH\n"
      "deadwood  0\n"
      "highest   none, every card is melded\n"
      "knock     yes, BIG GIN\n");
  EXPECT_EQ(toText(analyzer.analyze(parseHand(splitCodes("KS QD 5H")).cards)),
            "hand      KS QD 5H\n"
            "melds     none\n"
            "deadwood  25 (KS QD 5H)\n"
            "highest   KS\n"
            "knock     no\n");
}

TEST(HandAnalyzerTest, OneHandReportsAFaultAndExitsWithTwo) {
  HandAnalyzer analyzer;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(analyzer.runOne({"7D", "3S", "7D"}, false, out, err), kExitBadHand);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "analyze: card 7D is given twice\n");

  std::ostringstream jsonOut;
  EXPECT_EQ(analyzer.runOne({"qs", "ks", "as", "js"}, true, jsonOut, err), 0);
  const nlohmann::json json = nlohmann::json::parse(jsonOut.str());
  EXPECT_EQ(json["melds"], nlohmann::json::parse(R"([["JS","QS","KS"]])"));  // no ace above king
  EXPECT_EQ(json["deadwood"], 1);
}

TEST(HandAnalyzerTest, BatchWritesOneObjectPerHandAndGoesOnAfterAFault) {
  HandAnalyzer analyzer;
  std::istringstream in(
      "7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S\n"
      "\n"
      "7D 3S XX\n"
      "AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC\n"
      "5h 6h 7h\n");
  std::ostringstream out;
  EXPECT_EQ(analyzer.runBatch(in, out), kExitBadHand);
  std::vector<nlohmann::json> objects;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects[0]["deadwood"], 21);
  EXPECT_EQ(objects[1]["error"],
            "unknown card code \"XX\" (ranks A 2-9 T or 10 J Q K, suits C D S H)");
  EXPECT_EQ(objects[1]["input"], "7D 3S XX");
  EXPECT_EQ(objects[2]["error"], "12 cards given; a hand holds at most 11");
  EXPECT_EQ(objects[3]["melds"], nlohmann::json::parse(R"([["5H","6H","7H"]])"));
  EXPECT_FALSE(objects[3].contains("error"));

  std::istringstream good("AS 2S 3S\n4D 4C 4H\n");
  std::ostringstream goodOut;
  EXPECT_EQ(analyzer.runBatch(good, goodOut), 0);
}

}  // namespace
}  // namespace analyze
