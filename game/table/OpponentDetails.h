#pragma once
// The record of one computer opponent of the roster.

#include <cstdint>
#include <string>
#include <utility>

namespace platform {
struct Picture;
}

namespace game {

struct OpponentDetails {
  std::int32_t opponentLevel;  // 1..10, drives the opponent's discards
  std::string name;
  std::int32_t starNumber;  // 1..3
  const platform::Picture* pic;

  OpponentDetails(std::int32_t newOpponentLevel, std::string newName, std::int32_t newStarNumber,
                  const platform::Picture* newPic)
      : opponentLevel(newOpponentLevel),
        name(std::move(newName)),
        starNumber(newStarNumber),
        pic(newPic) {}
};

}  // namespace game
