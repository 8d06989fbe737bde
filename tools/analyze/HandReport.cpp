/*
 * Writes a finished report as JSON for programs or as aligned text for people, without evaluating
 * anything again. Both forms take cards as face numbers and turn them into codes through the same
 * game function, in the order the report holds them.
 */
#include "tools/analyze/HandReport.h"

#include "game/evaluation/CardCounts.h"
#include "game/table/CardCodes.h"

namespace analyze {

using game::cardCode;

namespace {

nlohmann::ordered_json codesJson(const game::CardList& cards) {
  // Made an array at once: a default JSON value with nothing pushed would print as null instead of
  // [].
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int c : cards) list.push_back(cardCode(c));
  return list;
}

std::string codesText(const game::CardList& cards) {
  std::string text;
  for (int c : cards) {
    if (!text.empty()) text += ' ';
    text += cardCode(c);
  }
  return text;
}

}  // namespace

// The argument counts melded cards, not cards held: an 11-card hand with ten melded is "GIN".
std::string_view knockTextFor(int meldedCards) {
  if (meldedCards == game::kCardsPerHand) return "GIN";
  if (meldedCards == game::kMaxCardsInHand) return "BIG GIN";
  return "KNOCK";
}

// Keys keep the order in which they are first set. The two optional ones start as null and are
// then overwritten, so every report has the same keys.
nlohmann::ordered_json toJson(const HandReport& report) {
  nlohmann::ordered_json json;
  json["hand"] = codesJson(report.hand);
  json["melds"] = nlohmann::ordered_json::array();
  for (const game::CardList& meld : report.melds) json["melds"].push_back(codesJson(meld));
  json["deadwood"] = report.deadwood;
  json["deadwoodCards"] = codesJson(report.deadwoodCards);
  json["highestDeadwood"] = nullptr;
  if (report.highestDeadwood >= 0) json["highestDeadwood"] = cardCode(report.highestDeadwood);
  json["canKnock"] = report.canKnock;
  json["knockText"] = nullptr;
  if (!report.knockText.empty()) json["knockText"] = report.knockText;
  return json;
}

// Both texts must already be valid UTF-8, or dumping the object throws.
nlohmann::ordered_json errorJson(std::string_view message, std::string_view input) {
  nlohmann::ordered_json json;
  json["error"] = message;
  json["input"] = input;
  return json;
}

std::string toText(const HandReport& report) {
  // Labels are padded to ten characters so that the values line up; "meld 1" takes four spaces for
  // the same width.
  std::string text = "hand      " + codesText(report.hand) + "\n";
  if (report.melds.empty()) text += "melds     none\n";
  for (std::size_t i = 0; i < report.melds.size(); ++i) {
    text += "meld " + std::to_string(i + 1) + "    " + codesText(report.melds[i]) + "\n";
  }
  // For example "deadwood  12 (QD 2S)": ten for the queen and two. With no deadwood cards the
  // brackets are left out.
  text += "deadwood  " + std::to_string(report.deadwood);
  if (!report.deadwoodCards.empty()) text += " (" + codesText(report.deadwoodCards) + ")";
  text += "\nhighest   ";
  // The test is for a negative number, as 0 is a card's face number.
  text +=
      report.highestDeadwood < 0 ? "none, every card is melded" : cardCode(report.highestDeadwood);
  text += "\nknock     ";
  text += report.canKnock ? "yes, " + report.knockText : std::string("no");
  text += "\n";
  return text;
}

}  // namespace analyze
