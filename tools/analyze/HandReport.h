#pragma once
// What `analyze` tells about one hand, and its two forms: readable text and one JSON object.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/evaluation/CardList.h"

namespace analyze {

struct HandReport {
  game::CardList hand;                // face numbers, in hand order
  std::vector<game::CardList> melds;  // the non-empty meld lists, in order
  int deadwood = 0;
  game::CardList deadwoodCards;  // in hand order
  int highestDeadwood = -1;      // -1 when every card is melded
  bool canKnock = false;
  std::string knockText;  // the main button's text; empty when the hand cannot knock
};

// The main button's word for a knock: ten melded cards are a gin (the eleventh is discarded),
// eleven a big gin, anything else a plain knock.
std::string_view knockTextFor(int meldedCards);

nlohmann::ordered_json toJson(const HandReport& report);
nlohmann::ordered_json errorJson(std::string_view message, std::string_view input);
std::string toText(const HandReport& report);

}  // namespace analyze
