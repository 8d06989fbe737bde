#include "tools/analyze/CardCodes.h"

#include <array>
#include <cctype>

#include "game/evaluation/CandidateArrays.h"
#include "game/table/CardNumbering.h"

namespace analyze {

namespace {

constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "CDSH";

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

std::optional<int> parseCardCode(std::string_view code) {
  if (code.size() < 2 || code.size() > 3) return std::nullopt;
  const std::string_view rankPart = code.substr(0, code.size() - 1);
  int rank = 0;
  if (rankPart == "10") {
    rank = 10;
  } else if (rankPart.size() == 1 && kRanks.find(upper(rankPart[0])) != std::string_view::npos) {
    rank = static_cast<int>(kRanks.find(upper(rankPart[0]))) + 1;
  } else {
    return std::nullopt;
  }
  const std::size_t color = kSuits.find(upper(code.back()));
  if (color == std::string_view::npos) return std::nullopt;
  return game::CardNumbering::faceNumber(rank, static_cast<int>(color));
}

std::string cardCode(int faceNumber) {
  return {kRanks[game::CardNumbering::rank(faceNumber) - 1],
          kSuits[game::CardNumbering::color(faceNumber)]};
}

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
  std::array<bool, game::CardNumbering::kNumberOfCards> seen{};
  for (const std::string& code : codes) {
    const std::optional<int> face = parseCardCode(code);
    if (!face) {
      parsed.error =
          "unknown card code \"" + code + "\" (ranks A 2-9 T or 10 J Q K, suits C D S H)";
      break;
    }
    if (seen[*face]) {
      parsed.error = "card " + cardCode(*face) + " is given twice";
      break;
    }
    seen[*face] = true;
    parsed.cards.push_back(*face);
  }
  if (!parsed.ok()) parsed.cards.clear();
  return parsed;
}

std::vector<std::string> splitCodes(std::string_view line) {
  std::vector<std::string> codes;
  std::string current;
  for (char c : line) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
      if (!current.empty()) codes.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) codes.push_back(std::move(current));
  return codes;
}

}  // namespace analyze
