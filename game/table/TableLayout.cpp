// The table fitted to the screen: the visible world is always 12.8 card widths across (eleven hand
// spots 0.8 card apart plus four cards of margin), whatever the screen's shape, so a taller screen
// only moves the two hands apart. Then the 26 spots, their numbers, types and places, and the
// background at the size of the view. Computed once per hand from the screen size at its start.

#include <string>

#include "game/gameManagerScript.h"
#include "game/table/spotManagerScript.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"

namespace game {

void gameManagerScript::UpdateCameraSize() {
  const float p = cardInterspacePercentage;
  const float b = bordersExpressedInMultipleOfCardSizeX;
  screenRatio =
      static_cast<float>(engine().screenHeight()) / static_cast<float>(engine().screenWidth());
  const platform::Vec2 cardSize =
      cardTemplate.object->getComponent<platform::RectTransform>()->sizeDelta;
  cardXSize = cardSize.x;
  cardYSize = cardSize.y;
  screenTotalWidth =
      cardXSize * static_cast<float>(SpotNumbering::kSpotsPerHand) * p + cardXSize * b;
  screenTotalHeight = screenRatio * screenTotalWidth;
  cameraSize = screenTotalHeight * 0.5f;
  engine().mainCamera()->orthographicSize = cameraSize;
}

void gameManagerScript::InstantiatateListOfAllSpots() {
  listOfAllSpots.clear();
  for (int i = 0; i < totalNumberOfSpots; ++i) {
    platform::SceneObject& spot = engine().instantiate(spotTemplate.build, spotFolder);
    listOfAllSpots.emplace_back(&spot);
    spot.name = "spotRef" + std::to_string(i);
    if (auto* component = spot.getComponent<spotManagerScript>()) {
      component->spotRef = i;
    }
  }
}

void gameManagerScript::InstantiatateBackgroundRef() {
  backgroundRef = &engine().instantiate(backgroundTemplate.build, backCanvas);
  SetSizeForBackgroundRef();
  backgroundRef->name = "backgroundRef";
}

void gameManagerScript::SetSizeForBackgroundRef() {
  backgroundRef->getComponent<platform::RectTransform>()->sizeDelta = {screenTotalWidth,
                                                                       screenTotalHeight};
}

void gameManagerScript::PutSpotsInAllTheLists() {
  listOfSpotsOfTheMainPlayerRef.clear();
  listOfSpotsOfTheMainOpponentRef.clear();
  for (int spotRef = 0; spotRef < totalNumberOfSpots; ++spotRef) {
    if (spotRef <= SpotNumbering::kLastMainPlayerSpot) {
      listOfSpotsOfTheMainPlayerRef.push_back(spotRef);
    } else if (spotRef <= SpotNumbering::kLastMainOpponentSpot) {
      listOfSpotsOfTheMainOpponentRef.push_back(spotRef);
    } else if (spotRef == SpotNumbering::kStockPile) {
      stockPileSpotRef = spotRef;
    } else if (spotRef == SpotNumbering::kDiscardPile) {
      discardPileSpotRef = spotRef;
    } else if (spotRef == SpotNumbering::kLayOffMP) {
      layOffMPSpotRef = spotRef;
    } else if (spotRef == SpotNumbering::kLayOffMO) {
      layOffMOSpotRef = spotRef;
    }
  }
}

void gameManagerScript::SetPositionForAllSpots() {
  SetPositionForSpots(false, listOfSpotsOfTheMainOpponentRef);
  SetPositionForSpots(true, listOfSpotsOfTheMainPlayerRef);
  SetPositionForTheDiscardPileSpot();
  SetPositionForTheStockPileSpot();
  SetPositionForTheLayOffSpotForMO();
  SetPositionForTheLayOffSpotForMP();
}

// The row's card tops lie 0.4 world units inside the edge of the view. Each spot is 0.1 nearer the
// camera than the one on its left, so the card on the right is drawn over its neighbour.
void gameManagerScript::SetPositionForSpots(bool mainPlayerSpotsBeingPositionned,
                                            const std::vector<int>& listOfSpotsRef) {
  const float w = cardXSize;
  const float r = screenTotalHeight * 0.5f - 0.4f - cardYSize * 0.5f;
  const int n = static_cast<int>(listOfSpotsRef.size());
  float y = r;
  if (mainPlayerSpotsBeingPositionned) {
    startPosXMP.assign(n, 0.0f);
    y = -r;
  }
  for (int i = 0; i < n; ++i) {
    const float x = w * cardInterspacePercentage * static_cast<float>(i) -
                    w * bordersExpressedInMultipleOfCardSizeX;
    listOfAllSpots[listOfSpotsRef[i]].spotObject->position = {x, y, static_cast<float>(i) * -0.1f};
    if (mainPlayerSpotsBeingPositionned) {
      startPosXMP[i] = x;
    }
  }
}

void gameManagerScript::SetPositionForTheDiscardPileSpot() {
  listOfAllSpots[discardPileSpotRef].spotObject->position = {cardXSize, 0.0f, 0.0f};
}

void gameManagerScript::SetPositionForTheStockPileSpot() {
  listOfAllSpots[stockPileSpotRef].spotObject->position = {-cardXSize, 0.0f, 0.0f};
}

// The lay-off spots lie one world unit (not one card) above and below the centre line.
void gameManagerScript::SetPositionForTheLayOffSpotForMO() {
  listOfAllSpots[layOffMOSpotRef].spotObject->position = {-4.0f * cardXSize, 1.0f, 0.0f};
}

void gameManagerScript::SetPositionForTheLayOffSpotForMP() {
  listOfAllSpots[layOffMPSpotRef].spotObject->position = {-4.0f * cardXSize, -1.0f, 0.0f};
}

int gameManagerScript::GiveSpotType(int spotRef) {
  if (spotRef >= SpotNumbering::kFirstMainPlayerSpot &&
      spotRef <= SpotNumbering::kLastMainPlayerSpot) {
    return SpotType::kMainPlayerHand;
  }
  if (spotRef >= SpotNumbering::kFirstMainOpponentSpot &&
      spotRef <= SpotNumbering::kLastMainOpponentSpot) {
    return SpotType::kMainOpponentHand;
  }
  if (spotRef == SpotNumbering::kStockPile) return SpotType::kStockPile;
  if (spotRef == SpotNumbering::kDiscardPile) return SpotType::kDiscardPile;
  return SpotType::kOther;
}

}  // namespace game
