#pragma once
// Card codes: a rank (A, 2..9, T or 10, J, Q, K) followed by a suit (C, D, S, H), in either case.
// Codes are written back with T for ten and in upper case, so every code has two characters.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/evaluation/CardList.h"

namespace analyze {

// The face number of a code, none when it names no card.
std::optional<int> parseCardCode(std::string_view code);
std::string cardCode(int faceNumber);

struct ParsedHand {
  game::CardList cards;  // face numbers, in the order given
  std::string error;     // empty when the hand is usable
  bool ok() const { return error.empty(); }
};

// One to eleven distinct cards; otherwise the error names the first fault found.
ParsedHand parseHand(const std::vector<std::string>& codes);
// Codes separated by blanks or commas.
std::vector<std::string> splitCodes(std::string_view line);

}  // namespace analyze
