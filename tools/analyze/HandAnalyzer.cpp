#include "tools/analyze/HandAnalyzer.h"

#include <istream>
#include <ostream>

#include "game/table/CardNumbering.h"
#include "tools/analyze/CardCodes.h"

namespace analyze {

HandAnalyzer::HandAnalyzer() {
  evaluation.listOfAllShuffledCards = game::CardNumbering::recordsInFaceOrder();
}

HandReport HandAnalyzer::analyze(const game::CardList& hand) {
  evaluation.listOfCardsInTheMainPlayerHandRef = hand;
  evaluation.listOfCardsInTheMainOpponentHandRef.clear();
  evaluation.UpdateSelectedCombiGeneral();

  HandReport report;
  report.hand = hand;
  for (const game::CardList& meld : evaluation.finalSelectedCombiListMP) {
    if (!meld.empty()) report.melds.push_back(meld);
  }
  const game::CardList& selected = evaluation.selectedCombiForMP;
  report.deadwood = evaluation.GetDeadwoodPointsForMP();
  report.deadwoodCards =
      game::HandEvaluation::GetCardRefThatAreNotInSelectedCombiList(selected, hand);
  report.highestDeadwood =
      evaluation.GetRefOfTheHighestCardInCardListNotSelectedInCombi(selected, hand);
  report.canKnock = evaluation.CheckIfAPlayerCanKnock(selected, hand);
  if (report.canKnock) report.knockText = knockTextFor(selected.size());
  return report;
}

int HandAnalyzer::runOne(const std::vector<std::string>& codes, bool json, std::ostream& out,
                         std::ostream& err) {
  const ParsedHand parsed = parseHand(codes);
  if (!parsed.ok()) {
    err << "analyze: " << parsed.error << "\n";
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

int HandAnalyzer::runBatch(std::istream& in, std::ostream& out) {
  int status = 0;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> codes = splitCodes(line);
    if (codes.empty()) continue;
    const ParsedHand parsed = parseHand(codes);
    if (parsed.ok()) {
      out << toJson(analyze(parsed.cards)).dump() << "\n";
    } else {
      out << errorJson(parsed.error, line).dump() << "\n";
      status = kExitBadHand;
    }
  }
  return status;
}

}  // namespace analyze
