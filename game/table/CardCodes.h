#pragma once
// Card codes: a rank (A, 2..9, T or 10, J, Q, K) followed by a suit (C, D, S, H), in either case,
// naming a face number. Codes are written back with T for ten and in upper case, so every code has
// two characters. Used by the tools, the tests and the benchmarks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The face number of a code, none when it names no card.
std::optional<int> parseCardCode(std::string_view code);
std::string cardCode(int faceNumber);
// Codes separated by blanks or commas.
std::vector<std::string> splitCardCodes(std::string_view line);

}  // namespace game
