/*
 * Writes the game manager's state as JSON through a const reference, so taking a dump leaves the
 * game's own fields alone. dumpState gives the whole table in play and nests dumpScreenRects in
 * it, while dumpHand gives the record of a finished hand; both draw on the same small helpers for
 * moves, captions and card codes. Cards are held as references, positions in the deal, and codeOf
 * turns one into a readable code through cardDealingOrder. Much of dumpState keeps the bare
 * references, with the deal order beside them, whereas dumpHand writes codes. A thing that does
 * not exist mostly comes out as null.
 */
#include "game/table/StateDump.h"

#include <cmath>

#include "game/audio/MusicManager.h"
#include "game/gameManagerScript.h"
#include "game/scoring/Statistics.h"
#include "game/table/CardCodes.h"
#include "game/turn/TurnLine.h"
#include "game/ui/Captions.h"
#include "game/ui/GameSpeedClock.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

nlohmann::json listOf(const CardList& list) {
  // Starting from an explicit array makes an empty list come out as [], where a default json value
  // would be null.
  nlohmann::json out = nlohmann::json::array();
  for (int cardRef : list) out.push_back(cardRef);
  return out;
}

nlohmann::json positionOf(const platform::SceneObject& object) {
  // Three bare numbers in braces become a JSON array [x, y, z]; the library builds an object only
  // when each element is a pair led by a string.
  return {object.position.x, object.position.y, object.position.z};
}

nlohmann::json textOf(const platform::TextLabel* label) {
  // Null means there is no label; a label that exists but shows nothing gives an empty string, so
  // a reader can tell the two apart.
  return label != nullptr ? nlohmann::json(label->text) : nlohmann::json(nullptr);
}

// Looks at direct children only and takes the first that carries a label. A label on the object
// itself or deeper down is not found, and the result is then null.
nlohmann::json textOfChild(const platform::SceneObject* object) {
  if (object == nullptr) return nullptr;
  for (const platform::SceneObject* child : object->children()) {
    if (const auto* label = child->getComponent<platform::TextLabel>()) return label->text;
  }
  return nullptr;
}

bool shown(const platform::SceneObject* object) {
  return object != nullptr && object->activeInHierarchy();
}

// A card reference as its code ("7S"), null for none.
nlohmann::json codeOf(const gameManagerScript& manager, int cardRef) {
  // Covers both the -1 that stands for no card and a deck not yet shuffled, when cardDealingOrder
  // is still empty.
  if (cardRef < 0 || cardRef >= static_cast<int>(manager.cardDealingOrder.size())) {
    return nullptr;
  }
  // The reference says only where the card stood in the deal; the face number stored there makes
  // the code. With cardDealingOrder[3] == 17, reference 3 gets the code of face 17.
  return cardCode(manager.cardDealingOrder[cardRef]);
}

// Keys that do not apply to a move are left out, not written as null, so a reader must test for a
// key before using it.
nlohmann::json movesOf(const gameManagerScript& manager) {
  nlohmann::json moves = nlohmann::json::array();
  for (const MoveEvent& event : manager.moveLog.events) {
    nlohmann::json move = {{"t", event.t}, {"who", event.who}, {"what", event.what}};
    // Reference 0 is a real card, so the test is for -1 and not for zero.
    if (event.card >= 0) move["card"] = codeOf(manager, event.card);
    if (!event.pile.empty()) move["pile"] = event.pile;
    if (event.forced) move["forced"] = true;
    // The pile tops are written only along with the hand. Inside a decision -1 means an empty pile
    // and becomes null; in other events it is just the default and would say nothing.
    if (event.hand) {
      nlohmann::json hand = nlohmann::json::array();
      for (int cardRef : *event.hand) hand.push_back(codeOf(manager, cardRef));
      move["hand"] = std::move(hand);
      move["stockTop"] = codeOf(manager, event.stockTop);
      move["discardTop"] = codeOf(manager, event.discardTop);
    }
    // This and the next test ask whether the optional holds a value, not what it is, so a random
    // of false is still written.
    if (event.currentRound) move["currentRound"] = *event.currentRound;
    if (event.random) move["random"] = *event.random;
    moves.push_back(std::move(move));
  }
  return moves;
}

nlohmann::json captionsOfTheHand(const gameManagerScript& manager) {
  nlohmann::json captions = nlohmann::json::array();
  for (const Caption& caption : captionsOf(manager)) {
    captions.push_back({{"t", caption.t}, {"text", caption.text}});
  }
  return captions;
}

// Keeps one entry per card, in list order; a reference outside the deck gives null instead of
// being dropped, so positions still match the list.
nlohmann::json codesOf(const gameManagerScript& manager, const CardList& list) {
  nlohmann::json out = nlohmann::json::array();
  for (int cardRef : list) out.push_back(codeOf(manager, cardRef));
  return out;
}

// Empty slots are dropped, so a meld's place in the output need not be its slot: slots empty, A,
// empty, B come out as [A, B].
nlohmann::json meldsOf(const gameManagerScript& manager, const FinalSelectedCombiList& melds) {
  nlohmann::json out = nlohmann::json::array();
  for (const CardList& meld : melds) {
    if (!meld.empty()) out.push_back(codesOf(manager, meld));
  }
  return out;
}

bool isGroup(const gameManagerScript& manager, const CardList& meld) {
  // Two cards are enough to decide, since a group shares one rank and a sequence has a different
  // rank on each card: 7, 7, 7 is a group and 5, 6, 7 is not. The size test comes first because it
  // guards the reads of meld[0] and meld[1].
  return meld.size() >= 2 && manager.listOfAllShuffledCards[meld[0]].rank ==
                                 manager.listOfAllShuffledCards[meld[1]].rank;
}

nlohmann::json mainButtonOf(const gameManagerScript& manager) {
  const platform::SceneObject* button = manager.mainButtonRef;
  // Without a button the whole entry is null; with a button that lacks a RectTransform only x and
  // y are.
  if (button == nullptr) return nullptr;
  const auto* rect = button->getComponent<platform::RectTransform>();
  return {{"text", textOfChild(button)},
          {"x", rect != nullptr ? nlohmann::json(rect->anchoredPosition.x) : nullptr},
          {"y", rect != nullptr ? nlohmann::json(rect->anchoredPosition.y) : nullptr},
          {"visible", shown(button)}};
}

// Hundredths of a pixel are plenty, and keep the numbers short.
nlohmann::json rectOf(const platform::RectF& rect) {
  // Widening to double before rounding matters: 12.3456 becomes 1235 and then 12.35, which prints
  // short, while the nearest float to 12.35 would print a tail of stray digits.
  const auto rounded = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
  return {rounded(rect.x), rounded(rect.y), rounded(rect.w), rounded(rect.h)};
}

// Climbs from the parent, so an object does not count as being under itself; the climb ends at the
// root, whose parent is null.
bool isUnder(const platform::SceneObject& object, const platform::SceneObject& ancestor) {
  for (const platform::SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

}  // namespace

nlohmann::json dumpScreenRects(const gameManagerScript& manager) {
  const platform::Engine& engine = manager.engine();
  const auto width = static_cast<float>(engine.screenWidth());
  const auto height = static_cast<float>(engine.screenHeight());
  const auto onScreen = [&](const platform::RectF& r) {
    // Partial overlap counts as on screen, merely touching an edge does not: with x = -50 and w =
    // 50 the card ends at 0 and is left out, with x = -49 one pixel shows and it is kept.
    return r.x < width && r.y < height && r.x + r.w > 0.0f && r.y + r.h > 0.0f;
  };

  nlohmann::json cards = nlohmann::json::object();
  for (const CardsDetails& card : manager.listOfAllShuffledCards) {
    const platform::SceneObject* object = card.cardObject;
    if (object == nullptr || !object->activeInHierarchy()) continue;
    const auto* picture = object->getComponent<platform::PictureRenderer>();
    if (picture == nullptr || picture->picture == nullptr) continue;
    if (const auto dest = platform::pictureDest(engine, *picture); dest && onScreen(*dest)) {
      // get<std::string>() throws on null, so every cardRef must lie within cardDealingOrder. The
      // deal ensures this by filling both from the same index. Codes can serve as keys because the
      // shuffle only swaps, leaving each face in the deck once.
      cards[codeOf(manager, card.cardRef).get<std::string>()] = rectOf(*dest);
    }
  }

  // The pop-ups share the dimming image's canvas.
  std::vector<const platform::SceneObject*> popUps;
  // With no dimming image, or one without a parent, popUps stays empty; panels is then an empty
  // object and the buttons are still listed.
  if (const platform::SceneObject* dimming = manager.menuBackground;
      dimming != nullptr && dimming->parent() != nullptr) {
    for (const platform::SceneObject* child : dimming->parent()->children()) {
      if (child != dimming && child->activeInHierarchy()) popUps.push_back(child);
    }
  }
  nlohmann::json panels = nlohmann::json::object();
  for (const platform::SceneObject* popUp : popUps) {
    // A pop-up for which no rectangle can be worked out gets no panel, yet it stays in popUps. The
    // button pass below has to allow for that.
    if (const auto dest = platform::uiDest(engine, *popUp)) {
      panels[popUp->name] = {{"rect", rectOf(*dest)}, {"buttons", nlohmann::json::array()}};
    }
  }

  nlohmann::json buttons = nlohmann::json::object();
  engine.forEachComponent<platform::Button>([&](const platform::Button& button) {
    const platform::SceneObject& object = button.object();
    // A button waiting to be removed can still be active, so it is ruled out separately.
    if (!object.activeInHierarchy() || object.isPendingRemoval()) return;
    const auto dest = platform::uiDest(engine, object);
    if (!dest) return;
    buttons[object.name] = rectOf(*dest);
    for (const platform::SceneObject* popUp : popUps) {
      // The contains test is needed because operator[] would create a missing panel, giving a
      // pop-up without a rectangle an entry after all. Pop-ups are siblings, so a button can lie
      // under one of them at most.
      if (isUnder(object, *popUp) && panels.contains(popUp->name)) {
        panels[popUp->name]["buttons"].push_back(object.name);
      }
    }
  });
  return {
      {"cards", std::move(cards)}, {"buttons", std::move(buttons)}, {"panels", std::move(panels)}};
}

nlohmann::json dumpHand(const gameManagerScript& manager) {
  const bool draw = manager.handResult == HandResult::Draw;
  // The flag alone cannot tell an opponent's knock from no knock at all, so this value counts only
  // when the hand is not a draw.
  const char* knocker = manager.mainPlayerHasKnocked ? "MP" : "MO";
  nlohmann::json hand;
  hand["knocker"] = draw ? nlohmann::json(nullptr) : nlohmann::json(knocker);
  hand["handMP"] = codesOf(manager, manager.listOfCardsInTheMainPlayerHandRef);
  hand["handMO"] = codesOf(manager, manager.listOfCardsInTheMainOpponentHandRef);

  // The knock's discard is the knocker's next discard in the log; a big gin has none.
  hand["discarded"] = nullptr;
  const std::vector<MoveEvent>& events = manager.moveLog.events;
  // Finds the knocker's knock, then the first discard by the same player after it, passing over
  // whatever lies between. For MP draw, MP knock, MP discard it reports that last card. If no
  // discard follows, the null set above stays, and a draw skips the search altogether.
  for (auto knock = events.begin(); !draw && knock != events.end(); ++knock) {
    if (knock->what == "knock" && knock->who == knocker) {
      for (auto next = knock + 1; next != events.end(); ++next) {
        if (next->what == "discard" && next->who == knocker) {
          hand["discarded"] = codeOf(manager, next->card);
          break;
        }
      }
      break;
    }
  }

  nlohmann::json laidOff = nlohmann::json::array();
  if (draw) {
    hand["meldsMP"] = nlohmann::json::array();
    hand["meldsMO"] = nlohmann::json::array();
  } else {
    hand["meldsMP"] = meldsOf(manager, manager.finalSelectedCombiListMP);
    hand["meldsMO"] = meldsOf(manager, manager.finalSelectedCombiListMO);
    // The sequences' lay-offs come first, as listed; then each group's, which are the loser's
    // cards that stand in the knocker's groups.
    for (int cardRef : manager.listOfAddedCardsFromOnePLayerToTheOther) {
      laidOff.push_back(codeOf(manager, cardRef));
    }
    const bool mainPlayerKnocked = manager.mainPlayerHasKnocked;
    const FinalSelectedCombiList& knockersMelds =
        mainPlayerKnocked ? manager.finalSelectedCombiListMP : manager.finalSelectedCombiListMO;
    const CardList& losersHand = mainPlayerKnocked ? manager.listOfCardsInTheMainOpponentHandRef
                                                   : manager.listOfCardsInTheMainPlayerHandRef;
    for (const CardList& meld : knockersMelds) {
      // Sequences are passed over here because their lay-offs were already written from the list
      // above.
      if (!isGroup(manager, meld)) continue;
      for (int cardRef : meld) {
        // A meld does not mark which cards were added, so the owner is found by looking in the
        // loser's hand list, which must therefore still hold the laid-off cards. If the knocker's
        // group is references 2, 5, 8 and 14 and the loser's list holds 14, only 14 is written.
        if (losersHand.contains(cardRef)) laidOff.push_back(codeOf(manager, cardRef));
      }
    }
  }
  hand["laidOff"] = std::move(laidOff);
  hand["deadwoodMP"] = manager.GetDeadwoodPointsForMP();
  hand["deadwoodMO"] = manager.GetDeadwoodPointsForMO();
  // Written as the enumerator's number, so reordering HandResult or BonusType values would change
  // the meaning of records already saved.
  hand["handResult"] = static_cast<int>(manager.handResult);
  hand["bonusType"] = static_cast<int>(manager.bonusType);
  hand["handScore"] = manager.calculateTotalHandScoreInt();
  hand["moves"] = movesOf(manager);
  hand["captions"] = captionsOfTheHand(manager);
  return hand;
}

nlohmann::json dumpState(const gameManagerScript& manager) {
  nlohmann::json state;
  // Entry i is the face number of card reference i, which is what a reader needs to translate the
  // bare references in the lists that follow.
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
  // The main player's cards as shown, left to right, and whether that order is the player's own.
  state["handOrder"] = codesOf(manager, manager.cardsAsShown());
  state["arrangedByHand"] = manager.arrangedByHand;
  state["selectedCombiForMP"] = listOf(manager.selectedCombiForMP);
  state["selectedCombiForMO"] = listOf(manager.selectedCombiForMO);
  state["opponentChosen"] = manager.opponentChosen;
  const bool onRoster =
      manager.opponentChosen >= 0 &&
      manager.opponentChosen < static_cast<int>(manager.listOfAllOpponents.size());
  // The level is asked for only when opponentChosen is an index into the roster: with ten
  // opponents 0 to 9 pass, while -1 or 10 gives null.
  state["opponentLevel"] = onRoster ? nlohmann::json(manager.opponentLevel()) : nullptr;
  state["refCardTheMainOpponentIsDiscarding"] = manager.refCardTheMainOpponentIsDiscarding;
  state["cameraSize"] = manager.cameraSize;

  nlohmann::json cards = nlohmann::json::array();
  for (const CardsDetails& card : manager.listOfAllShuffledCards) {
    // A card without a scene object keeps its entry, with an empty name and a null position, so
    // the array still has one entry per record.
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
    // An entry carries no number of its own: its index is the spot reference, so entry 22 is the
    // stock pile. Each record is built from a freshly instantiated object, hence no null test.
    spots.push_back(positionOf(*spot.spotObject));
  }
  state["spots"] = std::move(spots);

  state["mainButtonActive"] =
      manager.mainButtonRef != nullptr && manager.mainButtonRef->activeSelf();
  // These are texts alone, whether or not the label is showing; helpText and mainButton below pair
  // the text with its visibility.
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

  const platform::TextLabel* help =
      manager.helpTextObject != nullptr
          ? manager.helpTextObject->getComponent<platform::TextLabel>()
          : nullptr;
  state["helpText"] = {{"text", textOf(help)}, {"visible", shown(manager.helpTextObject)}};
  nlohmann::json lit = nlohmann::json::array();
  for (std::size_t i = 0; i < manager.clickAreas.size(); ++i) {
    // Records the index of each lit area, so with only the first and third lit the result is [0,
    // 2].
    if (shown(manager.clickAreas[i])) lit.push_back(i);
  }
  state["clickAreasLit"] = std::move(lit);
  // The main player's outline is tested first and wins if both are lit; null means neither is.
  state["outlineLit"] = shown(manager.outlinesForPic[0])   ? nlohmann::json("MP")
                        : shown(manager.outlinesForPic[1]) ? nlohmann::json("MO")
                                                           : nlohmann::json(nullptr);
  state["mainButton"] = mainButtonOf(manager);
  state["stockLabel"] = textOf(manager.stockPileCountText);
  state["moves"] = movesOf(manager);
  state["captions"] = captionsOfTheHand(manager);
  const TurnLine* turnLine = manager.engine().findComponent<TurnLine>();
  state["turnLine"] = turnLine != nullptr ? nlohmann::json(turnLine->line().text) : nullptr;
  const GameSpeedClock* clock = manager.engine().findComponent<GameSpeedClock>();
  state["gameSpeed"] =
      clock != nullptr ? nlohmann::json(gameSpeedName(clock->speed())) : nlohmann::json(nullptr);
  // Without preferences the statistics key is missing altogether, unlike turnLine and gameSpeed,
  // which stay present as null.
  if (manager.services.preferences != nullptr) {
    state["statistics"] = dumpStatistics(*manager.services.preferences, manager.listOfAllOpponents);
  }
  // Every effect and song of the run so far, kept by the music player, which outlives the hands.
  nlohmann::json sounds = nlohmann::json::array();
  // With no music player the list stays an empty array, so soundsPlayed can be read as a list
  // either way.
  if (const MusicManager* music = MusicManager::instance) {
    for (const SoundPlayed& sound : music->soundsPlayed()) {
      // The volume as it was asked for (0.1, not the float's 0.10000000149).
      const double volume = std::round(static_cast<double>(sound.volume) * 1e6) / 1e6;
      sounds.push_back({{"t", sound.time}, {"name", sound.name}, {"volume", volume}});
    }
  }
  state["soundsPlayed"] = std::move(sounds);
  state["screenRects"] = dumpScreenRects(manager);
  return state;
}

}  // namespace game
