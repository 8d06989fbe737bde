/*
 * Translates card codes to face numbers and back through the same two tables, so both directions
 * agree. Splitting a line checks nothing: a bad code shows only when it is parsed.
 */
#include "game/table/CardCodes.h"

#include "game/table/CardNumbering.h"

namespace game {

namespace {

constexpr std::string_view kRanks = "A23456789TJQK";
// The order must match the color numbers of CardNumbering: C 0, D 1, S 2, H 3.
constexpr std::string_view kSuits = "CDSH";

// ASCII only, whatever the locale: a byte of a multi-byte character is never a letter here.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<int> parseCardCode(std::string_view code) {
  if (code.size() < 2 || code.size() > 3) return std::nullopt;
  const std::string_view rankPart = code.substr(0, code.size() - 1);
  int rank = 0;
  // The only two-character rank; a lone "1" is not in kRanks and is refused.
  if (rankPart == "10") {
    rank = 10;
  } else if (rankPart.size() == 1 && kRanks.find(upper(rankPart[0])) != std::string_view::npos) {
    rank = static_cast<int>(kRanks.find(upper(rankPart[0]))) + 1;
  } else {
    return std::nullopt;
  }
  const std::size_t color = kSuits.find(upper(code.back()));
  if (color == std::string_view::npos) return std::nullopt;
  // "10h" has rank 10 and color 3, so 3 * 13 + 10 - 1 = 48.
  return CardNumbering::faceNumber(rank, static_cast<int>(color));
}

// Needs a face number in 0..51 to stay inside both tables; 48 gives "TH".
std::string cardCode(int faceNumber) {
  return {kRanks[CardNumbering::rank(faceNumber) - 1], kSuits[CardNumbering::color(faceNumber)]};
}

std::vector<std::string> splitCardCodes(std::string_view line) {
  std::vector<std::string> codes;
  std::string current;
  for (char c : line) {
    if (isBlank(c) || c == ',') {
      // Separators in a row, as in "AC, 2D", add no empty code.
      if (!current.empty()) codes.push_back(std::move(current));
      // A moved-from string has no guaranteed content, so it is emptied before the next code.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) codes.push_back(std::move(current));
  return codes;
}

}  // namespace game
