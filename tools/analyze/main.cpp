// analyze: the melds, deadwood and knock of a gin rummy hand, by the game's own evaluation.
//   analyze 7D 3S KC 7H 5S AH 6S 7C 9D 4S 7S
//   analyze --json 7D 3S KC ...
//   analyze --batch < hands.txt       (one hand per line, one JSON object per line)

#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/analyze/HandAnalyzer.h"

int main(int argc, char** argv) {
  CLI::App app{
      "Evaluates a gin rummy hand as the game does: melds, deadwood, highest deadwood card and "
      "the knock.\nCards: rank A 2-9 T or 10 J Q K, suit C D S H, either case; 1 to 11 cards, "
      "evaluated in the order given. Codes are printed with T for ten.\nKnock: 11 cards are a "
      "hand just after a draw and get the game's knock test (the highest deadwood card is "
      "discarded, then at most 10 deadwood may remain); 10 cards or fewer are taken as they stand "
      "after the discard (at most 10 deadwood, no further card dropped).\nJSON keys: hand, melds, "
      "deadwood, deadwoodCards, highestDeadwood (null when every card is melded), canKnock, "
      "knockText (\"KNOCK\", \"GIN\" or \"BIG GIN\"; null when the hand cannot knock).\nExit "
      "status 2 when a hand cannot be read (unknown code, repeated card, more than 11 cards)."};
  std::vector<std::string> codes;
  bool json = false;
  bool batch = false;
  app.add_option("cards", codes, "the hand, e.g. 7D 3S KC 7H 5S AH 6S 7C 9D 4S 7S");
  app.add_flag("--json", json, "print one JSON object");
  app.add_flag("--batch", batch,
               "read one hand per line from standard input and print one JSON object per line; "
               "blank lines are skipped, a line that cannot be read gets an object with \"error\" "
               "and its first 80 characters as \"input\"");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return analyze::kExitBadHand;
  }

  std::ios::sync_with_stdio(false);
  analyze::HandAnalyzer analyzer;
  if (batch) {
    if (!codes.empty()) {
      std::cerr << "analyze: --batch reads the hands from standard input; give no cards\n";
      return analyze::kExitBadHand;
    }
    return analyzer.runBatch(std::cin, std::cout);
  }
  return analyzer.runOne(codes, json, std::cout, std::cerr);
}
