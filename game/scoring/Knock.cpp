// The end of a hand: the two knocks and the end-of-hand routine, which also ends a drawn hand.
// After a knock every card turns face up, both players' melds fly to two rows in the middle of the
// table, the loser's cards that fit the knocker's melds are laid off onto them, both deadwood
// counts show, the result is decided and announced, and the hand-score menu is scheduled.
//
// The knocker is the player whose melds receive the lay off, whether it wins or is undercut.

#include <algorithm>

#include "game/gameManagerScript.h"
#include "game/scoring/HandResult.h"
#include "game/scoring/LayOff.h"
#include "game/table/MoveInputArguments.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace game {

namespace {

// Cards of one meld stand this far apart in a row; each further meld starts one unit further on.
constexpr float kRowStep = 0.4f;
constexpr float kLaidOffTravelTime = 0.4f;

// The announcement steps: the knock word at once, then the lay off, then who won.
constexpr int kKnockWordStep = 0;
constexpr int kLayOffStep = 1;
constexpr int kWinnerStep = 2;

}  // namespace

// The button stays on screen until the end-of-hand routine's first wait is over and keeps its
// knock text; a second press finds the hand over and knocks no second time.
void gameManagerScript::ToDoWhenMainButtonIsAKnockButton() {
  if (!mainButtonIsAKnockButton || handIsFinished) {
    return;
  }
  StartCoroutine(DisplayCongratulationText(GetCorrectMainButtonText(selectedCombiForMP),
                                           kKnockWordStep, true));
  helpTextObject->setActive(false);
  helpTextContainerObject->setActive(false);
  SetAllClickAreasUnactive();
  handIsFinished = true;
  mainPlayerHasKnocked = true;
  sortButtonObject->setActive(false);
  PlaySound(soundClips[SoundClipNumbering::kKnock], SoundClipNumbering::kVolume);
  moveLog.record(move("MP", "knock"));
  // The pile may be empty: the card just taken may have been its only one.
  const std::size_t pileBefore = listOfCardsInTheDiscardPileRef.size();
  DiscardHighestCardNotSelectedIncombi(selectedCombiForMP, listOfCardsInTheMainPlayerHandRef);
  if (listOfCardsInTheDiscardPileRef.size() != pileBefore) {
    moveLog.record(move("MP", "discard", listOfCardsInTheDiscardPileRef.back(), "discard"));
  }
  StartCoroutine(ToDoLayOff(LayOffType::MainPlayerKnocked));
}

// Called on the opponent's eleven cards, right after their melds are chosen.
void gameManagerScript::ToDoWhenMainOpponentIsKnocking() {
  moveLog.record(opponentDecision("knock"));
  handIsFinished = true;
  sortButtonObject->setActive(false);
  helpTextObject->setActive(false);
  helpTextContainerObject->setActive(false);
  SetAllClickAreasUnactive();
  PlaySound(soundClips[SoundClipNumbering::kOpponentKnock], SoundClipNumbering::kVolume);
  StartCoroutine(DisplayCongratulationText(GetCorrectMainButtonText(selectedCombiForMO),
                                           kKnockWordStep, false));
  MoveEvent discard = opponentDecision("discard");
  const std::size_t pileBefore = listOfCardsInTheDiscardPileRef.size();
  DiscardHighestCardNotSelectedIncombi(selectedCombiForMO, listOfCardsInTheMainOpponentHandRef);
  if (listOfCardsInTheDiscardPileRef.size() != pileBefore) {
    discard.card = listOfCardsInTheDiscardPileRef.back();
    discard.pile = "discard";
    moveLog.record(discard);
  }
  StartCoroutine(ToDoLayOff(LayOffType::MainOpponentKnocked));
}

// Waits once, for the knock's discard to be on its way; everything after happens in one frame.
platform::Routine gameManagerScript::ToDoLayOff(LayOffType layOffType) {
  co_await platform::WaitForSeconds{cardSpeed};
  ShowAllCards();
  // This evaluates both final hands once more: the melds now describe the hands after the discard.
  SortMOCards();
  DesactivateAllSceneObjects();
  if (layOffType == LayOffType::MainPlayerKnocked) {
    UpdateListOfFinalSelectedCombiToLayOff();
    MoveAllCardsToTheMiddleFortheFinalSelectedCombiList(finalSelectedCombiListMP, layOffMPSpotRef);
    MoveCardAdded(layOffMPSpotRef);
    MoveAllCardsToTheMiddleFortheFinalSelectedCombiList(finalSelectedCombiListMO, layOffMOSpotRef);
  } else if (layOffType == LayOffType::MainOpponentKnocked) {
    UpdateListOfFinalSelectedCombiToLayOff();
    MoveAllCardsToTheMiddleFortheFinalSelectedCombiList(finalSelectedCombiListMO, layOffMOSpotRef);
    MoveCardAdded(layOffMOSpotRef);
    MoveAllCardsToTheMiddleFortheFinalSelectedCombiList(finalSelectedCombiListMP, layOffMPSpotRef);
  }
  // Both counts leave out the laid-off cards, which now lie in the knocker's melds.
  ActivateDeadwoodMO();
  DisplayDeadwoodPoints();

  const bool laidOff = !listOfAddedCardsFromOnePLayerToTheOther.empty();
  if (layOffType == LayOffType::Draw) {
    StartCoroutine(DisplayCongratulationText("IT'S A DRAW!", kKnockWordStep, true));
    StartCoroutine(OpenHandScoreMenuAfterXSeconds(true));
  } else if (layOffType == LayOffType::MainPlayerKnocked) {
    UpdateHandResultAndBonusType(true);
    if (laidOff) {
      StartCoroutine(DisplayCongratulationText("LAY OFF", kLayOffStep, false));
    }
    if (handResult == HandResult::MainOpponentWins) {
      StartCoroutine(DisplayCongratulationText("UNDERCUT", kWinnerStep, false));
    } else if (handResult == HandResult::MainPlayerWins) {
      StartCoroutine(DisplayCongratulationText("WIN", kWinnerStep, true));
    }
    StartCoroutine(OpenHandScoreMenuAfterXSeconds(false));
  } else if (layOffType == LayOffType::MainOpponentKnocked) {
    UpdateHandResultAndBonusType(false);
    if (laidOff) {
      StartCoroutine(DisplayCongratulationText("LAY OFF", kLayOffStep, true));
    }
    if (handResult == HandResult::MainOpponentWins) {
      StartCoroutine(DisplayCongratulationText("WIN", kWinnerStep, false));
    } else if (handResult == HandResult::MainPlayerWins) {
      // Told apart from the opponent's "UNDERCUT" by its trailing blank.
      StartCoroutine(DisplayCongratulationText("UNDERCUT ", kWinnerStep, true));
    }
    StartCoroutine(OpenHandScoreMenuAfterXSeconds(false));
  }
}

void gameManagerScript::UpdateListOfFinalSelectedCombiToLayOff() {
  if (mainPlayerHasKnocked) {
    CheckedIfAFinalSelectedCombiCanBeCompleted(
        finalSelectedCombiListMP, listOfCardsInTheMainOpponentHandRef, selectedCombiForMO);
  } else {
    CheckedIfAFinalSelectedCombiCanBeCompleted(
        finalSelectedCombiListMO, listOfCardsInTheMainPlayerHandRef, selectedCombiForMP);
  }
}

// Only the loser's deadwood is laid off, never a card of its own melds. The laid-off cards stay in
// the loser's hand list; lying in the knocker's melds too, they leave the loser's deadwood count.
void gameManagerScript::CheckedIfAFinalSelectedCombiCanBeCompleted(
    FinalSelectedCombiList& finalSelectedCombiOfSupposedWinner, const CardList& handOfSupposedLoser,
    const CardList& selectedCombiListOfSupposedLoser) {
  const CardList deadwood = GetCardRefThatAreNotInSelectedCombiList(
      selectedCombiListOfSupposedLoser, handOfSupposedLoser);
  const LaidOff laidOff =
      layOffOnTheKnockersMelds(cardValues, finalSelectedCombiOfSupposedWinner, deadwood);
  listOfAddedCardsFromOnePLayerToTheOther.insert(listOfAddedCardsFromOnePLayerToTheOther.end(),
                                                 laidOff.onSequences.begin(),
                                                 laidOff.onSequences.end());
  laidOffCards.insert(laidOffCards.end(), laidOff.all.begin(), laidOff.all.end());
}

bool gameManagerScript::CheckIfFinalSelectedCombiIsARun(
    const FinalSelectedCombiList& finalSelectedCombi, int finalSelectedCombiChecked) const {
  return isSameRankGroup(cardValues, finalSelectedCombi[finalSelectedCombiChecked]);
}

// The n-th card walked, counting across the three lists, stands 0.4 n + m right of the spot, m
// being its list. A card laid off on a sequence keeps its place and flies later (MoveCardAdded); a
// fourth card laid off on a group flies now, at the end of its group.
void gameManagerScript::MoveAllCardsToTheMiddleFortheFinalSelectedCombiList(
    const FinalSelectedCombiList& finalSelectedCombi, int spotToMoveTheCardTo) {
  int walked = 0;
  for (int m = 0; m < static_cast<int>(finalSelectedCombi.size()); ++m) {
    for (int cardRef : finalSelectedCombi[m]) {
      const float offset = kRowStep * static_cast<float>(walked) + static_cast<float>(m);
      ++walked;
      const auto& added = listOfAddedCardsFromOnePLayerToTheOther;
      if (std::find(added.begin(), added.end(), cardRef) != added.end()) {
        listOfShiftToLayOffForAddedCards.push_back(offset);
        continue;
      }
      StartCoroutine(MoveInput(cardRef, spotToMoveTheCardTo, moveInputCurve, kOneAtATime,
                               kKeepItsFace, kNotLastCardDealt, cardSpeed, kMPIsPlaying, offset));
    }
  }
}

// The i-th laid-off card and the i-th reserved place belong together: both follow the knocker's
// lists in order, with at most one card per sequence.
void gameManagerScript::MoveCardAdded(int spotToMoveTheCardTo) {
  for (std::size_t i = 0; i < listOfAddedCardsFromOnePLayerToTheOther.size(); ++i) {
    StartCoroutine(MoveInput(listOfAddedCardsFromOnePLayerToTheOther[i], spotToMoveTheCardTo,
                             moveInputCurve, kOneAtATime, kKeepItsFace, kNotLastCardDealt,
                             kLaidOffTravelTime, kMPIsPlaying,
                             listOfShiftToLayOffForAddedCards[i]));
  }
}

// The knocker's row, laid-off cards included, and the other player's melds.
int gameManagerScript::GetNumberOfCardsInAllFinalSelectCombiList() const {
  const FinalSelectedCombiList& knockers =
      mainPlayerHasKnocked ? finalSelectedCombiListMP : finalSelectedCombiListMO;
  int count = mainPlayerHasKnocked ? selectedCombiForMO.size() : selectedCombiForMP.size();
  for (const CardList& meld : knockers) count += meld.size();
  return count;
}

void gameManagerScript::ShowAllCards() {
  for (int cardRef = 0; cardRef < totalNumberOfCards; ++cardRef) {
    ApplySpriteToACard(cardRef);
  }
}

void gameManagerScript::ActivateDeadwoodMO() {
  deadwoodMOContainer->setActive(true);
  DisplayDeadwoodMOPoints();
}

}  // namespace game
