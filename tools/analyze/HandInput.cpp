/*
 * Turns card codes into a hand of distinct face numbers or a message naming the first fault, and
 * turns arbitrary bytes into valid UTF-8. The two meet in the message for an unknown code, which
 * quotes input that may hold any bytes.
 */
#include "tools/analyze/HandInput.h"

#include <array>

#include "game/evaluation/CardCounts.h"
#include "game/table/CardCodes.h"

namespace analyze {

namespace {

// Three bytes long, so the result can have more bytes than the input.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed character at `pos`, 0 when its first byte starts none.
std::size_t characterLength(std::string_view text, std::size_t pos) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  char32_t value = 0;
  // The smallest value that needs this length. C0 AF decodes to 0x2F, below 0x80, so it is
  // overlong and refused.
  char32_t lowest = 0;
  if (lead >= 0xC0 && lead < 0xE0) {
    length = 2;
    value = lead & 0x1Fu;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    value = lead & 0x0Fu;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    value = lead & 0x07u;
    lowest = 0x10000;
  } else {
    return 0;
  }
  // Must come before the loop, which reads the following bytes unchecked.
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0u) != 0x80u) return 0;
    // Each following byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    value = value << 6 | (byte(pos + i) & 0x3Fu);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < lowest || surrogate || value > 0x10FFFF) return 0;
  return length;
}

}  // namespace

ParsedHand parseHand(const std::vector<std::string>& codes) {
  ParsedHand parsed;
  if (codes.empty()) {
    parsed.error = "no cards given";
    return parsed;
  }
  if (codes.size() > static_cast<std::size_t>(game::kMaxCardsInHand)) {
    parsed.error = std::to_string(codes.size()) + " cards given; a hand holds at most 11";
    return parsed;
  }
  // Indexed by face number, not by spelling, so "TD" and "10D" count as the same card.
  std::array<bool, game::kNumberOfCards> seen{};
  for (const std::string& code : codes) {
    const std::optional<int> face = game::parseCardCode(code);
    if (!face) {
      parsed.error =
          "unknown card code \"" + quotable(code) + "\" (ranks A 2-9 T or 10 J Q K, suits C D S H)";
      break;
    }
    if (seen[*face]) {
      parsed.error = "card " + game::cardCode(*face) + " is given twice";
      break;
    }
    seen[*face] = true;
    parsed.cards.push_back(*face);
  }
  // A fault midway leaves no partial hand behind.
  if (!parsed.ok()) parsed.cards.clear();
  return parsed;
}

std::string quotable(std::string_view text, std::size_t maxCharacters) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t characters = 0; pos < text.size() && characters < maxCharacters; ++characters) {
    const std::size_t length = characterLength(text, pos);
    // Only one byte is skipped, so reading resumes at the next one: a cut-off E2 82 becomes two
    // replacements, each counting towards the limit.
    if (length == 0) {
      out += kReplacement;
      ++pos;
    } else {
      out += text.substr(pos, length);
      pos += length;
    }
  }
  return out;
}

}  // namespace analyze
