#include "game/table/StateDump.h"

#include "game/gameManagerScript.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

nlohmann::json listOf(const CardList& list) {
  nlohmann::json out = nlohmann::json::array();
  for (int cardRef : list) out.push_back(cardRef);
  return out;
}

nlohmann::json positionOf(const platform::SceneObject& object) {
  return {object.position.x, object.position.y, object.position.z};
}

nlohmann::json textOf(const platform::TextLabel* label) {
  return label != nullptr ? nlohmann::json(label->text) : nlohmann::json(nullptr);
}

nlohmann::json textOfChild(const platform::SceneObject* object) {
  if (object == nullptr) return nullptr;
  for (const platform::SceneObject* child : object->children()) {
    if (const auto* label = child->getComponent<platform::TextLabel>()) return label->text;
  }
  return nullptr;
}

}  // namespace

nlohmann::json dumpState(const gameManagerScript& manager) {
  nlohmann::json state;
  state["cardDealingOrder"] = manager.cardDealingOrder;
  state["listOfCardsInTheMainPlayerHandRef"] = listOf(manager.listOfCardsInTheMainPlayerHandRef);
  state["listOfCardsInTheMainOpponentHandRef"] =
      listOf(manager.listOfCardsInTheMainOpponentHandRef);
  state["listOfCardsInStockPile"] = manager.listOfCardsInStockPile;
  state["listOfCardsInTheDiscardPileRef"] = manager.listOfCardsInTheDiscardPileRef;
  state["gameStatus"] = manager.gameStatus;
  state["lastCardRefDrawn"] = manager.lastCardRefDrawn;
  state["mainPlayerPlaysFirst"] = manager.mainPlayerPlaysFirst;
  state["anAnimationIsRunning"] = manager.anAnimationIsRunning;
  state["cardIsBeingMovedOneAtATime"] = manager.cardIsBeingMovedOneAtATime;
  state["cardArdBeingDealedAtTheStart"] = manager.cardArdBeingDealedAtTheStart;
  state["setHelpTextActiveRoutineIsRunning"] = manager.setHelpTextActiveRoutineIsRunning;
  state["gameIsPaused"] = manager.gameIsPaused;
  state["handIsFinished"] = manager.handIsFinished;
  state["cardsAreSortedByRank"] = manager.cardsAreSortedByRank;
  state["numberOfSpotsTomoveToTheLeftForMP"] = manager.numberOfSpotsTomoveToTheLeftForMP;
  state["selectedCombiForMP"] = listOf(manager.selectedCombiForMP);
  state["selectedCombiForMO"] = listOf(manager.selectedCombiForMO);
  state["opponentChosen"] = manager.opponentChosen;
  state["cameraSize"] = manager.cameraSize;

  nlohmann::json cards = nlohmann::json::array();
  for (const CardsDetails& card : manager.listOfAllShuffledCards) {
    cards.push_back({{"cardRef", card.cardRef},
                     {"name", card.cardObject != nullptr ? card.cardObject->name : ""},
                     {"rank", card.rank},
                     {"color", card.color},
                     {"cardPoints", card.cardPoints},
                     {"spotRef", card.spotRef},
                     {"spotType", card.spotType},
                     {"cardVisible", card.cardVisible},
                     {"clickable", card.clickable},
                     {"position", card.cardObject != nullptr ? positionOf(*card.cardObject)
                                                             : nlohmann::json(nullptr)}});
  }
  state["cards"] = std::move(cards);

  nlohmann::json spots = nlohmann::json::array();
  for (const SpotsDetails& spot : manager.listOfAllSpots) {
    spots.push_back(positionOf(*spot.spotObject));
  }
  state["spots"] = std::move(spots);

  state["mainButtonActive"] =
      manager.mainButtonRef != nullptr && manager.mainButtonRef->activeSelf();
  state["labels"] = {
      {"mainButtonRef", textOfChild(manager.mainButtonRef)},
      {"helpTextObject", manager.helpTextObject != nullptr
                             ? textOf(manager.helpTextObject->getComponent<platform::TextLabel>())
                             : nlohmann::json(nullptr)},
      {"deadwoodScoreText", textOf(manager.deadwoodScoreText)},
      {"deadwoodMOScoreText", textOf(manager.deadwoodMOScoreText)},
      {"opponentNameTextMainScreen", textOf(manager.opponentNameTextMainScreen)},
      {"mainPlayerScoreOnMainScreen", textOf(manager.mainPlayerScoreOnMainScreen)},
      {"mainOpponentScoreOnMainScreen", textOf(manager.mainOpponentScoreOnMainScreen)},
      {"passMPText", textOf(manager.passMPText)},
      {"passMOText", textOf(manager.passMOText)},
  };
  return state;
}

}  // namespace game
