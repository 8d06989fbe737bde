/*
 * Turns the state of the card table into pointer presses, at most one a frame. Autoplay::pressNow
 * first calls still, which refreshes lastView and tells whether anything changed; a policy then
 * picks an AutoplayMove from that view, and pointOf finds the screen point for it. A finished hand
 * goes to menuPress instead, and unrestricted random play to randomPress, which keeps its own
 * clock. The policies know cards by face number while the table's lists hold references, so viewOf
 * and pointOf translate through cardDealingOrder.
 */
#include "app/Autoplay.h"

#include <algorithm>

#include "game/coach/HandReview.h"
#include "game/coach/ObservationOf.h"
#include "game/evaluation/CardCounts.h"
#include "game/gameManagerScript.h"
#include "platform/input/PressPoint.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace app {

namespace {

bool shown(const platform::SceneObject* object) {
  return object != nullptr && object->activeInHierarchy();
}

// Only direct children are searched, and the first one with a label decides; without one the text
// is empty.
std::string buttonText(const platform::SceneObject& button) {
  for (const platform::SceneObject* child : button.children()) {
    if (const auto* label = child->getComponent<platform::TextLabel>()) {
      return label->text;
    }
  }
  return {};
}

// Takes the list by value, so the caller's hand stays whole while one discard after another is
// tried.
std::vector<int> without(std::vector<int> faces, int face) {
  faces.erase(std::remove(faces.begin(), faces.end(), face), faces.end());
  return faces;
}

}  // namespace

// ---- Deadwood

void DeadwoodCounter::evaluate(const std::vector<int>& faces) {
  // The update calls take no hand: they work on this list, so it has to be refilled before they
  // run. The evaluation is shared by all the counter's methods and describes the hand evaluated
  // last.
  evaluation.listOfCardsInTheMainOpponentHandRef.clear();
  for (int face : faces) {
    evaluation.listOfCardsInTheMainOpponentHandRef.push_back(face);
  }
  evaluation.UpdateTestableSetListForMO();
  evaluation.UpdateTestableRunsListForMO();
  evaluation.GetSelectedCombiForMO();
}

int DeadwoodCounter::deadwoodOf(const std::vector<int>& faces) {
  evaluate(faces);
  return evaluation.GetDeadwoodPointsForMO();
}

// Each card of the hand is tried as the discard: the rest is evaluated, then the taken card is
// added as a trial. A ten-card hand gives ten trials of ten cards each. The taken card itself is
// never tried as the discard.
int DeadwoodCounter::deadwoodAfterTaking(const std::vector<int>& hand, int card) {
  int best = -1;
  for (int discard : hand) {
    evaluate(without(hand, discard));
    const int kept = evaluation.withCardAddedToMO(card).GetDeadwoodPointsForMO();
    if (best < 0 || kept < best) {
      best = kept;
    }
  }
  return best;
}

int DeadwoodCounter::highestUnmatched(const std::vector<int>& hand, int keep) {
  evaluate(hand);
  const game::CardValues& values = evaluation.cardValues;
  // Compares strictly, so an equal card later in the hand does not replace an earlier one. Of two
  // ten-point cards with ranks 12 and 13, the 13 counts as higher.
  auto higher = [&](int a, int b) {
    return values[a].cardPoints != values[b].cardPoints
               ? values[a].cardPoints > values[b].cardPoints
               : values[a].rank > values[b].rank;
  };
  int unmatched = -1;
  // Tracks the best card regardless of melds, as the fallback for a hand whose other cards are all
  // melded. It stays -1 only if the hand holds nothing but the kept card.
  int any = -1;
  for (int face : hand) {
    if (face == keep) {
      continue;
    }
    if (any < 0 || higher(face, any)) {
      any = face;
    }
    if (!evaluation.selectedCombiForMO.contains(face) &&
        (unmatched < 0 || higher(face, unmatched))) {
      unmatched = face;
    }
  }
  return unmatched >= 0 ? unmatched : any;
}

// ---- Policies

AutoplayMove GreedyPolicy::decide(const TableView& view) {
  using Kind = AutoplayMove::Kind;
  // The main button serves two purposes, told apart by its text alone: PASS declines the offered
  // card, and anything else is treated as a knock.
  const bool offer = view.mainButtonShown && view.mainButtonText == "PASS";
  if (view.mainButtonShown && !offer) {
    return {Kind::MainButton};  // a knock text: knock at the first chance
  }
  if (view.hand.size() > game::kCardsPerHand) {
    return {Kind::OwnCard,
            counter.highestUnmatched(view.hand, justTaken >= 0 ? justTaken : view.justTaken)};
  }
  // Ten cards: the turn's discard has been made (a press that was lost is simply made again).
  justTaken = -1;
  // The gain must be strict: with 30 points now, a best result of 24 takes the card, while 30
  // leaves it and passes or draws.
  if (view.discardTop >= 0 &&
      counter.deadwoodAfterTaking(view.hand, view.discardTop) < counter.deadwoodOf(view.hand)) {
    justTaken = view.discardTop;
    return {Kind::DiscardTop};
  }
  return {offer ? Kind::MainButton : Kind::Stock};
}

void LevelPolicy::newHand() {
  currentRound = 1;
  justTaken = -1;
  // Forgetting the last hand makes the next discard a fresh choice, counted from round 1, even if
  // the same cards came up again.
  discardChosenFor.clear();
}

void LevelPolicy::evaluate(const std::vector<int>& hand) {
  evaluation.listOfCardsInTheMainOpponentHandRef.clear();
  for (int face : hand) {
    evaluation.listOfCardsInTheMainOpponentHandRef.push_back(face);
  }
  evaluation.UpdateTestableSetListForMO();
  evaluation.UpdateTestableRunsListForMO();
  evaluation.GetSelectedCombiForMO();
}

bool LevelPolicy::takesTheDiscard(const std::vector<int>& hand, int top) {
  evaluate(hand);
  const int base = evaluation.GetDeadwoodPointsForMO();
  // The unseen seven melds nothing: the trial discards it or the highest unmatched card, whichever
  // is worth more.
  const int h = evaluation.GetRefOfTheHighestCardInCardListNotSelectedInCombi(
      evaluation.selectedCombiForMO, evaluation.listOfCardsInTheMainOpponentHandRef);
  const int highest = h < 0 ? 0 : evaluation.cardValues[h].cardPoints;
  // Models drawing a seven and throwing away the costlier of it and the highest unmatched card.
  // With base 25 and a highest card of 10 this is 25 + 7 - 10 = 22; with a highest of 5 the seven
  // itself goes and the score stays 25. It can therefore never exceed base.
  const int scoreS = base + kUnseenStockPoints - std::max(kUnseenStockPoints, highest);
  const int scoreD = evaluation.withCardAddedToMO(top).trialScoreForMO();
  // With base 25 and scoreS 22, a scoreD of 21 takes the discard and 22 does not. The rank rule
  // below is reached only when neither score is under base.
  if (scoreS < base || scoreD < base) {
    return scoreD < scoreS;
  }
  return evaluation.cardValues[top].rank < kUnseenStockRank;
}

int LevelPolicy::randomCardOf(const std::vector<int>& cards) {
  int c = -1;
  // Draws again until the card is not the one just taken, so the list must hold at least one other
  // card or the loop would not end.
  do {
    c = cards[random.range(0, static_cast<int>(cards.size()))];
  } while (c == justTaken);
  return c;
}

int LevelPolicy::chooseDiscard(const std::vector<int>& hand) {
  evaluate(hand);
  const game::CardList& melded = evaluation.selectedCombiForMO;
  const game::CardList& cards = evaluation.listOfCardsInTheMainOpponentHandRef;
  const game::CardList unmatchedList =
      game::HandEvaluation::GetCardRefThatAreNotInSelectedCombiList(melded, cards);
  const std::vector<int> unmatched(unmatchedList.begin(), unmatchedList.end());
  // At level 3 the discards numbered 3, 6, 9 and so on are random; at level 1 each of them is. The
  // count goes up before either kind of choice returns, so both kinds advance it.
  const bool randomTurn = currentRound % level == 0;
  ++currentRound;
  if (randomTurn) {
    return randomCardOf(hand);
  }
  const int h = evaluation.GetRefOfTheHighestCardInCardListNotSelectedInCombi(melded, cards);
  if (h != justTaken) {
    return h;
  }
  // randomCardOf passes over the taken card, so a list with nothing else in it cannot be given to
  // it; the whole hand is used instead.
  if (unmatched.empty() || (unmatched.size() == 1 && unmatched[0] == justTaken)) {
    return randomCardOf(hand);
  }
  return randomCardOf(unmatched);
}

AutoplayMove LevelPolicy::decide(const TableView& view) {
  using Kind = AutoplayMove::Kind;
  const bool offer = view.mainButtonShown && view.mainButtonText == "PASS";
  if (view.mainButtonShown && !offer) {
    return {Kind::MainButton};
  }
  if (view.hand.size() > game::kCardsPerHand) {
    if (justTaken < 0) {
      justTaken = view.justTaken;
    }
    // Choosing advances currentRound and may use up a random number. Asking again for the same
    // hand must do neither, or a repeated press could aim at another card and shift which later
    // discards are random.
    if (view.hand != discardChosenFor) {
      discardChosenFor = view.hand;
      discardChosen = chooseDiscard(view.hand);
    }
    return {Kind::OwnCard, discardChosen};
  }
  justTaken = -1;
  if (view.discardTop >= 0 && takesTheDiscard(view.hand, view.discardTop)) {
    justTaken = view.discardTop;
    return {Kind::DiscardTop};
  }
  return {offer ? Kind::MainButton : Kind::Stock};
}

AutoplayMove RandomPolicy::decide(const TableView& view) {
  using Kind = AutoplayMove::Kind;
  std::vector<Kind> kinds;
  if (!view.hand.empty()) kinds.push_back(Kind::OwnCard);
  if (view.opponentCards > 0) kinds.push_back(Kind::OpponentCard);
  // Added without a condition, so the list of kinds is never empty when one is drawn from it.
  kinds.push_back(Kind::Stock);
  if (view.discardTop >= 0) kinds.push_back(Kind::DiscardTop);
  if (view.mainButtonShown) kinds.push_back(Kind::MainButton);
  // Out of 64 presses, during the play one goes to a button and one to any point. A shown panel
  // takes half of them to the buttons and one in 8 to any point, and the table of a finished hand
  // with its menu closed a quarter and one in 16, so that panels close again and hands move on
  // as a person would make them.
  const int roll = random.range(0, 64);
  const int buttonShare = view.panelShown ? 32 : (view.scoreButtonShown ? 16 : 1);
  const int pointShare = view.panelShown ? 8 : (view.scoreButtonShown ? 4 : 1);
  AutoplayMove move;
  // Buttons take the low rolls and free points the high ones, so the ranges cannot overlap. With a
  // panel shown, 0 to 31 press a button, 56 to 63 any point, and 32 to 55 something on the table.
  // With no button to press, the low rolls go to the table as well.
  if (view.buttonsShown > 0 && roll < buttonShare) {
    move.kind = Kind::Button;
  } else if (view.screenWidth > 0 && view.screenHeight > 0 && roll >= 64 - pointShare) {
    move.kind = Kind::Point;
  } else {
    move.kind = kinds[random.range(0, static_cast<int>(kinds.size()))];
  }
  if (move.kind == Kind::OwnCard) {
    move.faceNumber = view.hand[random.range(0, static_cast<int>(view.hand.size()))];
  } else if (move.kind == Kind::OpponentCard) {
    move.position = random.range(0, view.opponentCards);
  } else if (move.kind == Kind::Button) {
    move.position = random.range(0, view.buttonsShown);
  } else if (move.kind == Kind::Point) {
    move.x = random.range(0, view.screenWidth);
    move.y = random.range(0, view.screenHeight);
  }
  return move;
}

// Whole sixtieths of a second, from 3/60 = 0.05 to 20/60 = 0.333, as the upper bound is not drawn.
double RandomPolicy::pause() { return random.range(3, 21) / 60.0; }

AutoplayMove CoachPolicy::moveOf(const strategy::Decision& decision, const TableView& view) {
  using Kind = AutoplayMove::Kind;
  using Decided = strategy::Decision::Kind;
  switch (decision.kind) {
    case Decided::Pass:
      return {Kind::MainButton};
    case Decided::TakeFaceUp:
    case Decided::TakeDiscard:
      return {Kind::DiscardTop};
    case Decided::DrawStock:
      return {Kind::Stock};
    case Decided::Discard:
      return {Kind::OwnCard, decision.card};
    case Decided::Knock:
      // Any text but PASS means that the table offers the knock. Without that offer the same
      // decision is played as a plain discard of its card.
      if (view.mainButtonShown && view.mainButtonText != "PASS") return {Kind::MainButton};
      return {Kind::OwnCard, decision.card};
  }
  return {Kind::Stock};
}

AutoplayMove CoachPolicy::decide(const game::gameManagerScript& manager, const TableView& view) {
  const strategy::Observation seen = game::observationOf(manager, game::Seat::MainPlayer);
  const std::uint64_t seed = game::decisionSeedOf(manager, game::Seat::MainPlayer);
  // Seed, phase and hand together identify a decision. decidedSeed starts empty and so differs
  // from any seed, which makes the first call decide. The watcher is called inside this branch, so
  // a repeated press does not report the decision twice.
  if (seed != decidedSeed || seen.phase != decidedPhase || seen.hand != decidedFor) {
    decided = strategy::decide(seen, seed, settings);
    decidedSeed = seed;
    decidedPhase = seen.phase;
    decidedFor = seen.hand;
    if (onDecision) onDecision(seen, seed, decided);
  }
  // The press is worked out from the current view on each call, so a kept knock can become a main
  // button press once the table offers it.
  return moveOf(decided, view);
}

// Each step can be undone in 32-bit arithmetic, which wraps on overflow, so different game seeds
// give different policy seeds. Without the addition, a seed of 0 would stay 0.
std::uint32_t autoplaySeed(std::uint32_t gameSeed) {
  // One step of a 32-bit mix, so the policy's stream is not the game's own.
  std::uint32_t x = gameSeed + 0x9E3779B9u;
  x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
  x = (x ^ (x >> 13)) * 0xC2B2AE35u;
  return x ^ (x >> 16);
}

// ---- The player

void Autoplay::viewOf(const platform::Engine& engine, TableView& view) {
  // A fresh view that keeps the hand's buffer, so a frame like the last allocates nothing.
  std::vector<int> hand = std::move(view.hand);
  // Drops the last frame's cards but keeps the capacity.
  hand.clear();
  view = TableView{};
  view.hand = std::move(hand);
  const game::gameManagerScript* manager = tableOf(engine);
  if (manager == nullptr) {
    return;
  }
  // The lists hold positions in the dealing order; the policies need the face found there.
  auto face = [&](int cardRef) { return manager->cardDealingOrder[cardRef]; };
  for (int cardRef : manager->listOfCardsInTheMainPlayerHandRef) {
    view.hand.push_back(face(cardRef));
  }
  if (!manager->listOfCardsInTheDiscardPileRef.empty()) {
    view.discardTop = face(manager->listOfCardsInTheDiscardPileRef.back());
  }
  if (shown(manager->mainButtonRef)) {
    view.mainButtonShown = true;
    view.mainButtonText = buttonText(*manager->mainButtonRef);
  }
  view.ownTurnShown = shown(manager->outlinesForPic[0]);
  // Once the card has left the hand, justTaken stays at -1 and no longer restricts the discard.
  if (manager->lastCardRefDrawn >= 0 &&
      manager->listOfCardsInTheMainPlayerHandRef.contains(manager->lastCardRefDrawn)) {
    view.justTaken = face(manager->lastCardRefDrawn);
  }
  view.opponentCards = manager->listOfCardsInTheMainOpponentHandRef.size();
  view.stockCards = manager->listOfCardsInStockPile.size();
}

bool Autoplay::still(const platform::Engine& engine) {
  const game::gameManagerScript* manager = tableOf(engine);
  // A missing table or a changed number of cards counts as movement, and so does the first frame,
  // when no positions are stored yet.
  bool same = manager != nullptr && lastPositions.size() == manager->listOfAllShuffledCards.size();
  lastPositions.resize(manager != nullptr ? manager->listOfAllShuffledCards.size() : 0);
  for (std::size_t i = 0; i < lastPositions.size(); ++i) {
    const platform::SceneObject* card = manager->listOfAllShuffledCards[i].cardObject;
    const platform::Vec3 now = card != nullptr ? card->position : platform::Vec3{};
    // Once false, same stays false, but the loop runs on so that every position is stored for the
    // next frame's comparison.
    same = same && now.x == lastPositions[i].x && now.y == lastPositions[i].y &&
           now.z == lastPositions[i].z;
    lastPositions[i] = now;
  }
  // The view is compared too, so a new button text or a lit outline restarts the wait even if no
  // card moved. The swap leaves the current view in lastView, which pressNow reads afterwards.
  viewOf(engine, nextView);
  same = same && nextView == lastView;
  std::swap(lastView, nextView);
  return same;
}

std::vector<platform::Vec2> Autoplay::buttonPoints(const platform::Engine& engine) {
  std::vector<platform::Vec2> points;
  engine.forEachComponent<platform::Button>([&](const platform::Button& button) {
    if (button.interactable && button.object().activeInHierarchy()) {
      // A button without a reachable point is left out, so the list's size is the number of
      // buttons that can really be chosen.
      if (const std::optional<platform::Vec2> point =
              platform::pressPointOf(engine, button.object())) {
        points.push_back(*point);
      }
    }
  });
  return points;
}

const platform::SceneObject* shownButton(const platform::Engine& engine, MenuButton button) {
  const platform::SceneObject* found = engine.find(button.name);
  return found != nullptr && found->getComponent<platform::Button>() != nullptr ? found : nullptr;
}

std::optional<platform::Vec2> Autoplay::menuPress(const platform::Engine& engine,
                                                  const game::gameManagerScript& manager) {
  const double now = engine.time();
  // NEW MATCH is looked for first, and the continue button only when that one is not found.
  MenuButton which = kNewMatchButton;
  std::optional<platform::Vec2> point;
  // Nothing is pressed while a card flies: the buttons are not even looked for.
  if (!manager.anAnimationIsRunning) {
    const platform::SceneObject* button = shownButton(engine, which);
    if (button == nullptr) {
      which = kContinueButton;
      button = shownButton(engine, which);
    }
    if (button != nullptr) {
      point = platform::pressPointOf(engine, *button);
    }
  }
  // Having no point counts as movement, so the wait starts when the button first appears and
  // starts again whenever it shifts.
  const bool moved = !point || !menuPoint || point->x != menuPoint->x || point->y != menuPoint->y;
  menuPoint = point;
  if (moved) {
    menuStillSince = now;
    return std::nullopt;
  }
  // The tiny allowance keeps rounding in the summed frame times from delaying a press by a frame.
  // A button at rest since 10.0 s, with the last press at 9.9 s, is pressed from 10.3 s on.
  if (now - menuStillSince + 1e-9 < kThinkSeconds || now - lastPress + 1e-9 < kThinkSeconds) {
    return std::nullopt;
  }
  lastPress = now;
  platform::debugLog("gin-rummy: autoplay presses " + std::string(which.caption) + " at " +
                     std::to_string(now) + " s");
  return point;
}

std::optional<platform::Vec2> Autoplay::pressNow(const platform::Engine& engine) {
  const double now = engine.time();
  // Runs on each call, before any early return, because it also refreshes lastView and the stored
  // positions. Skipping it would compare the table with an older frame.
  if (!still(engine)) {
    stillSince = now;
  }
  const game::gameManagerScript* manager = tableOf(engine);
  const int played = onTheTableOnly ? log.size() : handsCounted(policy, log);
  if (manager == nullptr || played >= hands) {
    return std::nullopt;
  }
  // Nobody reads the review of a bot's hand unless a press opens it.
  if (auto* review = engine.findComponent<game::HandReview>()) review->assessOnlyWhenOpened();
  if (policy == AutoplayPolicy::Random && !levelRule && !onTheTableOnly) {
    return randomPress(engine, *manager);
  }
  if (manager->handIsFinished) {
    return menuPress(engine, *manager);
  }
  // Forgets the last menu, so that a button showing up at the same place after the next hand has
  // to wait its full time again.
  menuPoint.reset();
  if (!(lastView.ownTurnShown || lastView.mainButtonShown) ||
      now - stillSince + 1e-9 < kThinkSeconds || now - lastPress + 1e-9 < kThinkSeconds) {
    return std::nullopt;
  }
  AutoplayMove move;
  if (levelRule) {
    // A changed log size is the sign that another hand has begun, and it must reach the level rule
    // before it decides, or its discard count would run on.
    if (log.size() != handsSeen) {
      handsSeen = log.size();
      levelRule->newHand();
    }
    move = levelRule->decide(lastView);
  } else {
    switch (policy) {
      case AutoplayPolicy::Greedy:
        move = greedy.decide(lastView);
        break;
      case AutoplayPolicy::Coach:
        move = coach.decide(*manager, lastView);
        break;
      // Reached only with onTheTableOnly set. viewOf leaves the button count and screen size at 0,
      // so the policy cannot choose a button or a free point here.
      case AutoplayPolicy::Random:
        move = random.decide(lastView);
        break;
    }
  }
  // Set before the point is looked up, so a move that finds no point also waits kThinkSeconds
  // before the next try.
  lastPress = now;
  return pointOf(engine, *manager, move);
}

// Presses whatever the table and its menus show, paused or not, flying cards or not.
std::optional<platform::Vec2> Autoplay::randomPress(const platform::Engine& engine,
                                                    const game::gameManagerScript& manager) {
  const double now = engine.time();
  if (now + 1e-9 < nextRandomPress) {
    return std::nullopt;
  }
  nextRandomPress = now + random.pause();
  TableView view = lastView;
  // Kept in the member because pointOf looks up the chosen position in this same list.
  buttons = buttonPoints(engine);
  view.buttonsShown = static_cast<int>(buttons.size());
  view.screenWidth = engine.screenWidth();
  view.screenHeight = engine.screenHeight();
  view.panelShown = shown(manager.menuBackground);
  view.scoreButtonShown = shown(manager.ReopenHandScoreMenuButton);
  lastPress = now;
  return pointOf(engine, manager, random.decide(view));
}

std::optional<platform::Vec2> Autoplay::pointOf(const platform::Engine& engine,
                                                const game::gameManagerScript& managerRef,
                                                const AutoplayMove& move) const {
  const game::gameManagerScript* manager = &managerRef;
  auto cardPoint = [&](int cardRef) {
    return cardPressPoint(engine, manager->cardDealingOrder[cardRef]);
  };
  std::optional<platform::Vec2> point;
  switch (move.kind) {
    case AutoplayMove::Kind::OwnCard:
      point = cardPressPoint(engine, move.faceNumber);
      break;
    case AutoplayMove::Kind::OpponentCard:
      point = cardPoint(manager->listOfCardsInTheMainOpponentHandRef[move.position]);
      break;
    case AutoplayMove::Kind::Stock:
      // Whichever stock card is on top where the pointer lands.
      if (!manager->listOfCardsInStockPile.empty()) {
        const std::vector<int>& stock = manager->listOfCardsInStockPile;
        const platform::SceneObject* top = manager->listOfAllShuffledCards[stock.back()].cardObject;
        // Any stock card under the pointer is accepted, not just the last in the list. An empty
        // pile leaves the point unset, and nothing is pressed in this frame.
        point = top == nullptr
                    ? std::nullopt
                    : platform::pressPointOf(engine, *top, [&](const platform::SceneObject& hit) {
                        for (int c : stock) {
                          if (manager->listOfAllShuffledCards[c].cardObject == &hit) return true;
                        }
                        return false;
                      });
      }
      break;
    case AutoplayMove::Kind::DiscardTop:
      // back() needs a pile that is not empty. The greedy, level and random policies choose this
      // move only when discardTop is set, which viewOf does for such a pile.
      point = cardPoint(manager->listOfCardsInTheDiscardPileRef.back());
      break;
    case AutoplayMove::Kind::MainButton:
      point = platform::pressPointOf(engine, *manager->mainButtonRef);
      break;
    case AutoplayMove::Kind::Button:
      point = buttons[move.position];
      break;
    case AutoplayMove::Kind::Point:
      // The half moves the press to the pixel's centre: pixel 0 becomes 0.5, and the last pixel of
      // a 1920-wide screen 1919.5, still inside it.
      point = platform::Vec2{move.x + 0.5f, move.y + 0.5f};
      break;
  }
  return point;
}

std::unique_ptr<Autoplay> makeAutoplay(const Options& options, std::uint32_t seed, int hands,
                                       const HandLog& log) {
  // A level alone does not start a player; autoplay has to be set too. The player keeps a
  // reference to the log, which must outlive it.
  if (!options.autoplay) {
    return nullptr;
  }
  // The level comes before the policy: this constructor fills levelRule, which pressNow asks ahead
  // of any policy.
  if (options.autoplayLevel) {
    return std::make_unique<Autoplay>(*options.autoplayLevel, seed, hands, log);
  }
  return std::make_unique<Autoplay>(*options.autoplay, seed, hands, log);
}

}  // namespace app
