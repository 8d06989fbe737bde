/*
 * Turns card codes into reports by way of one game evaluation that is kept and refilled for each
 * hand. Both entry points parse first, and just the hands that parse without error reach the
 * evaluation. A single hand stops at its error, while a batch answers it in place and carries on.
 */
#include "tools/analyze/HandAnalyzer.h"

#include <istream>
#include <ostream>

#include "game/evaluation/CardCounts.h"
#include "game/table/CardCodes.h"
#include "platform/text/PrintableText.h"
#include "tools/analyze/HandInput.h"

namespace analyze {

HandReport HandAnalyzer::analyze(const game::CardList& hand) {
  // Both hands are replaced before the update, since the evaluation still holds the previous hand
  // of a batch. Everything read below depends on that update.
  evaluation.listOfCardsInTheMainPlayerHandRef = hand;
  evaluation.listOfCardsInTheMainOpponentHandRef.clear();
  evaluation.UpdateSelectedCombiGeneral();

  HandReport report;
  report.hand = hand;
  // The evaluation's list can hold empty entries; skipping them keeps the melds numbered without
  // gaps.
  for (const game::CardList& meld : evaluation.finalSelectedCombiListMP) {
    if (!meld.empty()) report.melds.push_back(meld);
  }
  // One flat list of the melded cards, so its size is the number of cards melded.
  const game::CardList& selected = evaluation.selectedCombiForMP;
  report.deadwood = evaluation.GetDeadwoodPointsForMP();
  report.deadwoodCards =
      game::HandEvaluation::GetCardRefThatAreNotInSelectedCombiList(selected, hand);
  report.highestDeadwood =
      evaluation.GetRefOfTheHighestCardInCardListNotSelectedInCombi(selected, hand);
  // An 11-card hand is one just after a draw: the game's knock test drops its highest deadwood
  // card first. A smaller hand already stands as it would after its discard.
  report.canKnock = hand.size() == game::kMaxCardsInHand
                        ? evaluation.CheckIfAPlayerCanKnock(selected, hand)
                        : report.deadwood <= kMostDeadwoodToKnock;
  // Without a knock the text stays empty, which the JSON form shows as null.
  if (report.canKnock) report.knockText = knockTextFor(selected.size());
  return report;
}

int HandAnalyzer::runOne(const std::vector<std::string>& codes, bool json, std::ostream& out,
                         std::ostream& err) {
  const ParsedHand parsed = parseHand(codes);
  if (!parsed.ok()) {
    // The codes come from the command line: a terminal's control codes are shown escaped.
    err << "analyze: " << platform::printable(parsed.error, 200) << "\n";
    return kExitBadHand;
  }
  const HandReport report = analyze(parsed.cards);
  if (json) {
    out << toJson(report).dump() << "\n";
  } else {
    out << toText(report);
  }
  return 0;
}

// One bad line makes the final status kExitBadHand, and later good lines do not reset it.
int HandAnalyzer::runBatch(std::istream& in, std::ostream& out) {
  int status = 0;
  bool firstLine = true;
  // The flag is cleared in the loop header so that a blank first line, which takes the continue,
  // clears it too.
  for (std::string line; std::getline(in, line); firstLine = false) {
    if (firstLine && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    const std::vector<std::string> codes = game::splitCardCodes(line);
    if (codes.empty()) continue;
    const ParsedHand parsed = parseHand(codes);
    if (parsed.ok()) {
      out << toJson(analyze(parsed.cards)).dump() << "\n";
    } else {
      // The JSON library's dump throws on text that is not UTF-8, so the raw line goes through
      // quotable first.
      out << errorJson(parsed.error, quotable(line)).dump() << "\n";
      status = kExitBadHand;
    }
  }
  return status;
}

}  // namespace analyze
