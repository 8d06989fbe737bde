#pragma once
// The record of one card. Plain data: every other part of the game reaches a card through its
// index, the card reference, into the manager's list of the 52 records.

#include <cstdint>

namespace platform {
class SceneObject;
struct Picture;
}  // namespace platform

namespace game {

struct CardsDetails {
  std::int32_t rank;   // 1 ace .. 10, 11 jack, 12 queen, 13 king
  std::int32_t color;  // 0 clubs, 1 diamonds, 2 spades, 3 hearts
  platform::SceneObject* cardObject;
  const platform::Picture* cardSprite;
  bool cardVisible;
  std::int32_t spotRef;  // the spot the card lies on or flies to
  std::int32_t spotType;
  std::int32_t cardRef;     // its own index in the list of records
  std::int32_t cardPoints;  // deadwood value, 1..10
  bool clickable;

  CardsDetails(std::int32_t newRank, std::int32_t newColor, platform::SceneObject* newCardObject,
               const platform::Picture* newCardSprite, bool newCardVisible, std::int32_t newSpotRef,
               std::int32_t newSpotType, std::int32_t newCardRef, std::int32_t newCardPoints,
               bool newClickable)
      : rank(newRank),
        color(newColor),
        cardObject(newCardObject),
        cardSprite(newCardSprite),
        cardVisible(newCardVisible),
        spotRef(newSpotRef),
        spotType(newSpotType),
        cardRef(newCardRef),
        cardPoints(newCardPoints),
        clickable(newClickable) {}
};

}  // namespace game
