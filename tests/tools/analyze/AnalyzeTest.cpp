// The analyze tool's hand input, its report in text and JSON, and its two modes.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/table/CardCodes.h"
#include "game/table/CardNumbering.h"
#include "tools/analyze/HandAnalyzer.h"
#include "tools/analyze/HandInput.h"

namespace analyze {
namespace {

using game::CardNumbering;
using game::splitCardCodes;

// Expects one complete JSON object on each line. A blank or malformed line makes the parser throw,
// which fails the calling test.
std::vector<nlohmann::json> objectsOf(const std::string& output) {
  std::vector<nlohmann::json> objects;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  return objects;
}

TEST(HandInputTest, HandFaultsAreNamed) {
  struct Case {
    const char* hand;
    const char* error;
  };
  // Cards are compared after decoding, not as typed: 7d repeats 7D and 10D repeats TD, and the
  // message uses the short upper-case code.
  const Case cases[] = {
      {"7D 3S ZZ KC", "unknown card code \"ZZ\" (ranks A 2-9 T or 10 J Q K, suits C D S H)"},
      {"7D 3S 7d", "card 7D is given twice"},
      {"TD 3S 10D", "card TD is given twice"},
      {"AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC", "12 cards given; a hand holds at most 11"},
      {"", "no cards given"},
  };
  for (const Case& c : cases) {
    const ParsedHand parsed = parseHand(splitCardCodes(c.hand));
    EXPECT_FALSE(parsed.ok()) << c.hand;
    EXPECT_EQ(parsed.error, c.error);
    // Valid codes read before the fault are not handed out either.
    EXPECT_TRUE(parsed.cards.empty());
  }
  // Eleven is the largest hand accepted, one less than the failing case above. Cards keep their
  // input order, so index 9 holds the tenth code, TC: rank 10 in suit 0, clubs.
  const ParsedHand eleven = parseHand(splitCardCodes("AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC"));
  EXPECT_TRUE(eleven.ok());
  EXPECT_EQ(eleven.cards.size(), 11);
  EXPECT_EQ(eleven.cards[9], CardNumbering::faceNumber(10, 0));
}

// For valid hands: it doesn't look at ok(), and a faulty hand would be analyzed as one with no
// cards.
std::string jsonOf(const char* hand) {
  HandAnalyzer analyzer;
  return toJson(analyzer.analyze(parseHand(splitCardCodes(hand)).cards)).dump();
}

TEST(HandReportTest, JsonOfTheWorkedExamples) {
  // The dump is compared as text, so the order of the keys is checked too. The 7S fits the run or
  // the set of sevens with the same deadwood, and the expected text fixes it in the run. Deadwood
  // is 10 + 2 + 9 = 21; without the king 11 remain, one too many to knock.
  EXPECT_EQ(jsonOf("7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S"),
            R"({"hand":["7D","3S","KC","7H","5S","2H","6S","7C","9D","4S","7S"],)"
            R"("melds":[["3S","4S","5S","6S","7S"],["7D","7H","7C"]],"deadwood":21,)"
            R"("deadwoodCards":["KC","2H","9D"],"highestDeadwood":"KC","canKnock":false,)"
            R"("knockText":null})");
  // With the ace in place of the two the deadwood is 10 + 1 + 9 = 20, and dropping the king leaves
  // 10, which is just enough.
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
  // The three hands meld 10, 11 and 9 of their cards. In the last, AH and KH are left over, and
  // dropping the king leaves 1.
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
  // With all eleven cards melded there is no highest deadwood card, so the key is present with a
  // null value and the list is empty.
  const nlohmann::json bigGin = nlohmann::json::parse(jsonOf("AS 2S 3S 4C 5C 6C 7D 8D 9D TD JD"));
  EXPECT_TRUE(bigGin["highestDeadwood"].is_null());
  EXPECT_TRUE(bigGin["deadwoodCards"].empty());
  EXPECT_EQ(knockTextFor(9), "KNOCK");
  EXPECT_EQ(knockTextFor(0), "KNOCK");
}

TEST(HandReportTest, TextNamesMeldsDeadwoodAndKnock) {
  HandAnalyzer analyzer;
  // Labels are padded to ten columns, and the deadwood cards appear in the order of the hand, not
  // by value.
  EXPECT_EQ(
      toText(analyzer.analyze(parseHand(splitCardCodes("7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S")).cards)),
      "hand      7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S\n"
      "meld 1    3S 4S 5S 6S 7S\n"
      "meld 2    7D 7H 7C\n"
      "deadwood  21 (KC 2H 9D)\n"
      "highest   KC\n"
      "knock     no\n");
  // A run of eleven stays one meld. With no deadwood the brackets are left out.
  EXPECT_EQ(
      toText(analyzer.analyze(parseHand(splitCardCodes("AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH")).cards)),
      "hand      AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH\n"
      "meld 1    AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH\n"
      "deadwood  0\n"
      "highest   none, every card is melded\n"
      "knock     yes, BIG GIN\n");
  // KS and QD both count 10, and KS is the one reported. The total is 10 + 10 + 5 = 25.
  EXPECT_EQ(toText(analyzer.analyze(parseHand(splitCardCodes("KS QD 5H")).cards)),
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
  // The third argument chooses JSON over text. On a fault the message goes to err and out stays
  // empty.
  EXPECT_EQ(analyzer.runOne({"7D", "3S", "7D"}, false, out, err), kExitBadHand);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "analyze: card 7D is given twice\n");
  // Emptied so that the next comparison sees its own message alone.
  err.str("");
  EXPECT_EQ(analyzer.runOne({"7D", "\x1b]0;t\x07"}, false, out, err), kExitBadHand);
  EXPECT_EQ(err.str(),
            "analyze: unknown card code \"\\u001B]0;t\\u0007\" (ranks A 2-9 T or 10 J Q K, "
            "suits C D S H)\n");

  std::ostringstream jsonOut;
  // Lower-case codes are accepted, and the run comes out in rank order although the cards were
  // given out of order. The ace left over counts 1.
  EXPECT_EQ(analyzer.runOne({"qs", "ks", "as", "js"}, true, jsonOut, err), 0);
  const nlohmann::json json = nlohmann::json::parse(jsonOut.str());
  EXPECT_EQ(json["melds"], nlohmann::json::parse(R"([["JS","QS","KS"]])"));  // no ace above king
  EXPECT_EQ(json["deadwood"], 1);
}

TEST(HandAnalyzerTest, BatchWritesOneObjectPerHandAndGoesOnAfterAFault) {
  HandAnalyzer analyzer;
  // Five lines give four objects because the empty one is skipped, so from there on an object's
  // index is one behind its line's.
  std::istringstream in(
      "7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S\n"
      "\n"
      "7D 3S XX\n"
      "AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC\n"
      "5h 6h 7h\n");
  std::ostringstream out;
  // The last line is a good hand, yet the result is still the fault code: a fault earlier in the
  // batch is remembered to the end.
  EXPECT_EQ(analyzer.runBatch(in, out), kExitBadHand);
  const std::vector<nlohmann::json> objects = objectsOf(out.str());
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

TEST(HandAnalyzerTest, BatchGoesOnAfterALineThatIsNotUtf8) {
  HandAnalyzer analyzer;
  // The byte-order mark has to be dropped before the codes are split, or the first code would be
  // unknown. The lone byte on the second line must be replaced before it goes into JSON, which has
  // to be valid UTF-8.
  std::istringstream in(
      "\xEF\xBB\xBF"  // byte-order mark
      "5h 6h 7h\n"
      "\xad\n"
      "7D \xC3\xA9 8D\n"
      "AS 2S 3S\n");
  std::ostringstream out;
  EXPECT_EQ(analyzer.runBatch(in, out), kExitBadHand);
  const std::vector<nlohmann::json> objects = objectsOf(out.str());
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects[0]["melds"], nlohmann::json::parse(R"([["5H","6H","7H"]])"));
  EXPECT_EQ(objects[1]["error"],
            "unknown card code \"\uFFFD\" (ranks A 2-9 T or 10 J Q K, suits C D S H)");
  EXPECT_EQ(objects[1]["input"], "\uFFFD");
  EXPECT_EQ(objects[2]["input"], "7D \u00E9 8D");  // valid UTF-8 is quoted as it is
  // The line after the two faults is analyzed as usual: three spades in a run, nothing left over.
  EXPECT_EQ(objects[3]["deadwood"], 0);
}

TEST(HandAnalyzerTest, AnErrorQuotesTheFirst80CharactersOfItsLine) {
  HandAnalyzer analyzer;
  const std::string codes = "7D XX " + std::string(200, '\xff');
  std::istringstream in(codes + "\n" + std::string(100, 'Q') + "\n");
  std::ostringstream out;
  analyzer.runBatch(in, out);
  const std::vector<nlohmann::json> objects = objectsOf(out.str());
  ASSERT_EQ(objects.size(), 2u);
  std::string expected = "7D XX ";
  // The first six characters are kept as they are, so 74 of the 200 bad bytes fit into the limit
  // of 80. Each counts as one character, though its replacement takes three bytes.
  for (int i = 0; i < 74; ++i) expected += "\uFFFD";
  EXPECT_EQ(objects[0]["input"].get<std::string>(), nlohmann::json(expected).get<std::string>());
  EXPECT_EQ(objects[1]["input"], std::string(80, 'Q'));
  // The second line is a single code of 100 letters. The message quotes that code too, and no more
  // than 80 of its letters may appear there.
  EXPECT_EQ(objects[1]["error"].get<std::string>().find(std::string(81, 'Q')), std::string::npos);
}

TEST(HandInputTest, QuotableKeepsCharactersAndReplacesEachBadByte) {
  struct Case {
    const char* text;
    const char* quoted;
  };
  // There is one replacement for each bad byte, not one for each broken sequence: two for the
  // overlong form, three for the surrogate. Literals are split before an A because the hex escape
  // would otherwise take it as another digit.
  const Case cases[] = {
      {"\xE2\x99\xA0 \xF0\x9F\x82\xA1", "\xE2\x99\xA0 \xF0\x9F\x82\xA1"},  // a spade, a card
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                            // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},            // surrogate
      {"\xF4\x90\x80\x80"
       "A",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "A"},                                       // above U+10FFFF
      {"7\xE2\x82", "7\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(quotable(c.text), c.quoted) << c.text;
  // Characters are counted, not bytes.
  EXPECT_EQ(quotable("\xE2\x99\xA0\xE2\x99\xA5X", 2), "\xE2\x99\xA0\xE2\x99\xA5");
}

// A 10-card hand stands as it would after its discard; an 11-card hand drops its highest
// deadwood card first, as the game's knock test does.
TEST(HandAnalyzerTest, KnockRuleFollowsTheNumberOfCards) {
  struct Case {
    const char* hand;
    bool canKnock;
  };
  // The first four hands sit on both sides of the limit of 10. The loose cards 1 + 2 + 3 + 4 make
  // 10 and pass, while a five in place of the four makes 11 and fails.
  const Case cases[] = {
      {"AS 2S 3S 4C 5C 6C AH 2H 3D 4H", true},      // 10 deadwood
      {"AS 2S 3S 4C 5C 6C AH 2H 3D 5D", false},     // 11 deadwood, no card dropped
      {"AS 2S 3S 4C 5C 6C AH 2H 3D 4H KH", true},   // 20 less KH
      {"AS 2S 3S 4C 5C 6C AH 2H 3D 5D KH", false},  // 21 less KH
      {"AS 2S 3S 4C 5C 6C 7D 8D 9D TD", true},      // gin
  };
  for (const Case& c : cases) {
    const nlohmann::json json = nlohmann::json::parse(jsonOf(c.hand));
    EXPECT_EQ(json["canKnock"].get<bool>(), c.canKnock) << c.hand;
  }
  // Ten melded cards are GIN even with no card left to drop; BIG GIN takes eleven.
  const nlohmann::json gin = nlohmann::json::parse(jsonOf("AS 2S 3S 4C 5C 6C 7D 8D 9D TD"));
  EXPECT_EQ(gin["knockText"], "GIN");
}

}  // namespace
}  // namespace analyze
