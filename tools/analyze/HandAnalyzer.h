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

class HandAnalyzer {
 public:
  HandAnalyzer();

  HandReport analyze(const game::CardList& hand);

  // One hand from the command line, as text or JSON on `out`; a fault goes to `err`.
  int runOne(const std::vector<std::string>& codes, bool json, std::ostream& out,
             std::ostream& err);
  // One JSON object per non-blank input line; a line that cannot be read gets an object with
  // an "error" key and the run goes on.
  int runBatch(std::istream& in, std::ostream& out);

 private:
  game::HandEvaluation evaluation;
};

}  // namespace analyze
