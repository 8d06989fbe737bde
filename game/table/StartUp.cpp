// The start of a hand: the scene-start sequence of the game manager, who plays first, the shuffled
// deck, the 52 cards and the deal lists, and the two operations that show a card's face or back.

#include <numeric>
#include <string>
#include <utility>

#include "game/audio/AudioSourceComponent.h"
#include "game/audio/SettingMenu.h"
#include "game/gameManagerScript.h"
#include "game/table/CardNumbering.h"
#include "game/table/DealNumbering.h"
#include "game/table/cardManagerScript.h"
#include "game/ui/AdvertComponent.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PictureRenderer.h"

namespace game {

gameManagerScript::gameManagerScript(const platform::Services& services) : services(services) {}

void gameManagerScript::onCreate() {
  if (platform::SceneObject* mainCanvas = engine().find("MainCanvas")) {
    settingMenuScript = mainCanvas->getComponent<SettingMenu>();
  }
}

void gameManagerScript::onSceneStart() {
  // Where the game's stream stands before this hand's first draw: the strategy's streams are
  // seeded from it, so a hand dealt again decides again the same.
  handRandomStart = services.random->state();
  // 1. Tunables and state, whatever the scene holds.
  waitBeforeCardBeingAutomaticallyDrawnFromStockPile = 0.5f;
  totalNumberOfSpots = SpotNumbering::kNumberOfSpots;
  totalNumberOfCards = kNumberOfCards;
  anAnimationIsRunning = false;
  setHelpTextActiveRoutineIsRunning = false;
  cardIsBeingMovedOneAtATime = false;
  cardArdBeingDealedAtTheStart = false;
  cardsAreSortedByRank = true;
  gameIsPaused = false;
  handIsFinished = false;
  mainPlayerHasKnocked = false;
  cardInterspacePercentage = 0.8f;
  bordersExpressedInMultipleOfCardSizeX = 4.0f;
  lastCardRefDrawn = -1;
  gameStatus = GameStatus::kFirstCardOffer;
  currentRound = 1;
  opponentSpeed = 0.5f;
  cardSpeed = 0.3f;
  handScoreMenuOpenningSpeed = 3.0f;
  congratsTextAppearingTime = 3.0f;

  // 2, 3. Empty lists for the evaluation and the lay-off.
  DeclareListArray();
  listOfRefsOfSpadesInHandMO.clear();
  listOfRefsOfClubsInHandMO.clear();
  listOfRefsOfHeartsInHandMO.clear();
  listOfRefsOfDiamondsInHandMO.clear();
  listOfRefsOfSpadesInHandMP.clear();
  listOfRefsOfClubsInHandMP.clear();
  listOfRefsOfHeartsInHandMP.clear();
  listOfRefsOfDiamondsInHandMP.clear();
  listOfShiftToLayOffForAddedCards.clear();
  listOfAddedCardsFromOnePLayerToTheOther.clear();
  validatedCombiMP = ValidatedCombi{};
  validatedCombiMO = ValidatedCombi{};
  selectedCombiForMP.clear();
  selectedCombiForMO.clear();

  // 4.
  audioForSound = &getComponent<AudioSourceComponent>()->source;
  // 5 to 16: the roster, who plays first, the world, the cards, spots and background, the hidden
  // main button, the deal lists, the spots' places and the start of the deal.
  CreateOpponentDetailsList();
  UpdateMainPlayerPlaysFirstAtTheStart();
  UpdateCameraSize();
  InstantiatateListOfAllShuffledCards();
  DeclareCardManagerScriptAndUpdateCardRefOntheScript();
  InstantiatateListOfAllSpots();
  InstantiatateBackgroundRef();
  InstantiatateMainButtonRef();
  PutCardsInAllTheLists();
  PutSpotsInAllTheLists();
  SetPositionForAllSpots();
  MoveAllCardsAtTheStart();
  // 17. The chosen opponent and the match totals on screen.
  UpdateUIAndOpponentChosenAccordingToPreferences();
  // Whether the match is the expert's: after the totals, which may have just begun a new match.
  UpdateExpertOpponentAccordingToPreferences();
  // 18. An interstitial for later; it is shown when a new game starts or a match ends.
  getComponent<AdvertComponent>()->prepareInterstitial();
}

void gameManagerScript::DeclareListArray() {
  ClearArrayOfList(testableSetsListMP);
  ClearArrayOfList(testableSetsListMO);
  ClearArrayOfList(testableRunsListMP);
  ClearArrayOfList(testableRunsListMO);
  ClearArrayOfList(repeatedRanksListMP);
  ClearArrayOfList(repeatedRanksListMO);
  ClearArrayOfList(allTestableCombiMP);
  ClearArrayOfList(allTestableCombiMO);
  ClearArrayOfList(finalSelectedCombiListMP);
  ClearArrayOfList(finalSelectedCombiListMO);
}

// The stored value is who plays first in the hand now starting, so the first turn alternates from
// hand to hand dealt, from one run of the app to the next; any stored value but 0 counts as 1. A
// resumed hand is no new deal: it is dealt again from the value its own deal found.
void gameManagerScript::UpdateMainPlayerPlaysFirstAtTheStart() {
  platform::Preferences& preferences = *services.preferences;
  const bool resumed = handStart != nullptr && handStart->resumed;
  const bool stored = resumed ? handStart->storedFirstPlayer.has_value()
                              : preferences.hasKey("mainPlayerPlaysFirst");
  if (stored) {
    const int value =
        resumed ? *handStart->storedFirstPlayer : preferences.getInt("mainPlayerPlaysFirst");
    if (value != 0) {
      preferences.setInt("mainPlayerPlaysFirst", 0);
      mainPlayerPlaysFirst = false;
    } else {
      preferences.setInt("mainPlayerPlaysFirst", 1);
      mainPlayerPlaysFirst = true;
    }
  } else {
    const int first = services.random->range(0, 2);
    preferences.setInt("mainPlayerPlaysFirst", first);
    mainPlayerPlaysFirst = first == 1;
  }
  ActivateOutlinesForPic(mainPlayerPlaysFirst);
}

void gameManagerScript::InstantiatateListOfAllShuffledCards() {
  listOfAllShuffledCards.clear();
  CreateAShuffleArray();
  for (int i = 0; i < totalNumberOfCards; ++i) {
    platform::SceneObject& card = engine().instantiate(cardTemplate.build, cardFolder);
    listOfAllShuffledCards.emplace_back(-1, -1, &card, cardSprite[0], false, stockPileSpotRef,
                                        SpotType::kStockPile, i, -1, true);
    CardsDetails& record = listOfAllShuffledCards[i];
    DefineCardDetailsAccordingToDealingOrder(cardDealingOrder[i], record,
                                             cardSprite[cardDealingOrder[i]]);
    cardValues[i] = {record.rank, record.color, record.cardPoints};
    // On the stock pile, one unit nearer the camera than its spot.
    card.position = {-cardXSize, 0.0f, -1.0f};
    card.name = "cardRef" + std::to_string(i);
  }
}

// Sattolo's variant of the Fisher-Yates shuffle: position e never swaps with itself, so the result
// is one cycle through all 52 positions and no card reference gets its own face number.
void gameManagerScript::CreateAShuffleArray() {
  cardDealingOrder.assign(totalNumberOfCards, 0);
  std::iota(cardDealingOrder.begin(), cardDealingOrder.end(), 0);
  for (int e = totalNumberOfCards - 1; e >= 1; --e) {
    const int a = services.random->range(0, e);
    std::swap(cardDealingOrder[e], cardDealingOrder[a]);
  }
}

void gameManagerScript::DefineCardDetailsAccordingToDealingOrder(
    int spriteNumber, CardsDetails& cardDetailsRef, const platform::Picture* cardSprite) {
  cardDetailsRef.rank = CardNumbering::rank(spriteNumber);
  cardDetailsRef.color = CardNumbering::color(spriteNumber);
  cardDetailsRef.cardSprite = cardSprite;
  cardDetailsRef.cardPoints = CardNumbering::points(cardDetailsRef.rank);
}

void gameManagerScript::DeclareCardManagerScriptAndUpdateCardRefOntheScript() {
  cardManagerScript.fill(nullptr);
  for (int i = 0; i < totalNumberOfCards; ++i) {
    cardManagerScript[i] =
        listOfAllShuffledCards[i].cardObject->getComponent<game::cardManagerScript>();
    cardManagerScript[i]->cardRef = i;
  }
}

// The split is by card reference alone; the shuffled face numbers make the hands random.
void gameManagerScript::PutCardsInAllTheLists() {
  listOfCardsInTheMainPlayerHandRef.clear();
  listOfCardsInTheMainOpponentHandRef.clear();
  listOfCardsInStockPile.clear();
  listOfCardsInTheDiscardPileRef.clear();
  for (int i = 0; i < totalNumberOfCards; ++i) {
    if (i < DealNumbering::kFirstMainOpponentCard) {
      listOfCardsInTheMainPlayerHandRef.push_back(i);
    } else if (i < DealNumbering::kFirstStockPileCard) {
      listOfCardsInTheMainOpponentHandRef.push_back(i);
    } else if (i < DealNumbering::kFaceUpCard) {
      listOfCardsInStockPile.push_back(i);
    } else {
      listOfCardsInTheDiscardPileRef.push_back(i);
    }
  }
}

void gameManagerScript::ApplySpriteToACard(int cardRef) {
  CardsDetails& card = listOfAllShuffledCards[cardRef];
  card.cardObject->getComponent<platform::PictureRenderer>()->picture = card.cardSprite;
  card.cardVisible = true;
}

void gameManagerScript::HideCardSprite(int cardRef) {
  CardsDetails& card = listOfAllShuffledCards[cardRef];
  card.cardObject->getComponent<platform::PictureRenderer>()->picture = cardBackSprite;
  card.cardVisible = false;
}

}  // namespace game
