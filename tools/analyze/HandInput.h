#pragma once
// The hands `analyze` reads: card codes from the command line or from one line of a batch, and
// the text an error object may quote.

#include <string>
#include <string_view>
#include <vector>

#include "game/evaluation/CardList.h"

namespace analyze {

struct ParsedHand {
  game::CardList cards;  // face numbers, in the order given
  std::string error;     // empty when the hand is usable
  bool ok() const { return error.empty(); }
};

// One to eleven distinct cards; otherwise the error names the first fault found.
ParsedHand parseHand(const std::vector<std::string>& codes);

// At most `maxCharacters` characters of `text` as valid UTF-8: each byte that does not belong to a
// well-formed character (overlong, truncated, surrogate, above U+10FFFF) becomes U+FFFD.
std::string quotable(std::string_view text, std::size_t maxCharacters = 80);

// The UTF-8 byte-order mark an editor may put at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace analyze
