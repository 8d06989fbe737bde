#pragma once
// Evaluates hands given as card codes, one at a time or one per line of a stream. The hand is the
// main player's, the opponent's hand is empty, and every card's reference is its face number.

#include <iosfwd>
#include <string>
#include <vector>

#include "game/evaluation/HandEvaluation.h"
#include "tools/analyze/HandReport.h"

namespace analyze {

// Exit status when a hand could not be read.
inline constexpr int kExitBadHand = 2;
// The most deadwood a hand may keep after its discard when its player knocks.
inline constexpr int kMostDeadwoodToKnock = 10;

class HandAnalyzer {
 public:
  // An 11-card hand gets the game's knock test (its highest deadwood card is discarded first); a
  // smaller hand is taken as it stands after its discard.
  HandReport analyze(const game::CardList& hand);

  // One hand from the command line, as text or JSON on `out`; a fault goes to `err`.
  int runOne(const std::vector<std::string>& codes, bool json, std::ostream& out,
             std::ostream& err);
  // One JSON object per non-blank input line; a line that cannot be read, also one that is not
  // UTF-8, gets an object with an "error" key and the first 80 characters of the line as "input",
  // and the run goes on. A byte-order mark at the start is skipped.
  int runBatch(std::istream& in, std::ostream& out);

 private:
  game::HandEvaluation evaluation;
};

}  // namespace analyze
