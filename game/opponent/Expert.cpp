// The expert opponent: the opponent in play deciding by the strategy from its own observation,
// never from the stock's hidden top card. Its turn keeps the described timing, texts and signs:
// only the answers to its three questions (pass or take at the offer, which pile, knock or which
// discard) come from the strategy. Its thinking is begun ahead of each decision where it can be and
// played over the frames before it, so no frame holds it whole.

#include "game/coach/ObservationOf.h"
#include "game/gameManagerScript.h"
#include "game/table/DealNumbering.h"
#include "game/ui/PlayOptions.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace game {

void gameManagerScript::UpdateExpertOpponentAccordingToPreferences() {
  opponentIsExpert = expertInEveryMatch ||
                     (services.preferences != nullptr && readMatchExpert(*services.preferences));
  if (expertMark != nullptr) {
    expertMark->setActive(opponentIsExpert);
  }
  if (!opponentIsExpert) {
    return;
  }
  // The offer's decision: at the deal's end when the opponent is offered the card first, else at
  // the main player's pass.
  BeginExpertThinking(mainPlayerPlaysFirst ? 1 : 0, mainPlayerPlaysFirst);
}

void gameManagerScript::BeginExpertThinking(int movesAhead, bool afterAPass) {
  strategy::Observation seen = observationOf(*this, Seat::Opponent);
  if (afterAPass) {
    seen.otherPassed.push_back(cardDealingOrder[DealNumbering::kFaceUpCard]);
  }
  expertThinking.begin(seen, decisionSeedOf(*this, Seat::Opponent, movesAhead),
                       expertSettingsFor(seen.phase));
  if (!expertThinkingRoutineIsRunning) {
    StartCoroutine(ExpertThinksAhead());
  }
}

// From the next frame on, a few samples a frame until the decision is thought over or taken.
platform::Routine gameManagerScript::ExpertThinksAhead() {
  expertThinkingRoutineIsRunning = true;
  do {
    co_await platform::WaitForNextFrame{};
  } while (expertThinking.advance());
  expertThinkingRoutineIsRunning = false;
}

strategy::Decision gameManagerScript::ExpertDecision() {
  const strategy::Observation seen = observationOf(*this, Seat::Opponent);
  const std::uint64_t seed = decisionSeedOf(*this, Seat::Opponent);
  const strategy::Decision decision =
      expertThinking.decide(seen, seed, expertSettingsFor(seen.phase));
  if (expertDecided) {
    expertDecided(seen, seed, decision);
  }
  return decision;
}

bool gameManagerScript::CheckIfExpertIsDrawingACardFromTheStockPile() {
  const strategy::Decision::Kind kind = ExpertDecision().kind;
  return kind == strategy::Decision::Kind::Pass || kind == strategy::Decision::Kind::DrawStock;
}

bool gameManagerScript::CheckIfExpertIsKnocking() {
  const strategy::Decision decision = ExpertDecision();
  if (decision.kind == strategy::Decision::Kind::Knock) {
    return true;
  }
  for (const int cardRef : listOfCardsInTheMainOpponentHandRef) {
    if (cardDealingOrder[cardRef] == decision.card) {
      refCardTheMainOpponentIsDiscarding = cardRef;
    }
  }
  return false;
}

}  // namespace game
