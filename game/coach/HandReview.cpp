/*
 * Reviews the main player's moves of a hand in three stages. While the hand runs, a snapshot of
 * what the player faces is held and, once the log shows the move made from it, stored in `kept`.
 * After the hand, the kept decisions are played through a deliberation one after another, so that
 * `assessments[i]` belongs to `kept[i]`. The text is then built from the two lists: losses are
 * ranked, put into sentences and wrapped for the panel. The free functions carry no state, while
 * the component holds the progress counters between frames.
 */
#include "game/coach/HandReview.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/coach/Hint.h"
#include "game/coach/ObservationOf.h"
#include "game/gameManagerScript.h"
#include "game/ui/Captions.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

using Kind = strategy::Decision::Kind;

// The panel's lines hold about this many characters of its text.
constexpr std::size_t kLineLength = 46;

// Gives the clause that follows "Move 4: ", hence the lower case and no full stop; reviewSentence
// adds the stop.
std::string madePhrase(const strategy::Decision& d) {
  switch (d.kind) {
    case Kind::Pass:
      return "you passed";
    case Kind::TakeFaceUp:
    case Kind::TakeDiscard:
      return "you took the " + cardName(d.card);
    case Kind::DrawStock:
      return "you drew from the stock pile";
    case Kind::Discard:
      return "you discarded the " + cardName(d.card);
    case Kind::Knock:
      return "you knocked";
  }
  return {};
}

// Gives a capitalised subject that reviewSentence completes with "was worth about", so each phrase
// must read as a singular noun.
std::string betterPhrase(const strategy::Decision& d) {
  switch (d.kind) {
    case Kind::Pass:
      return "Passing";
    case Kind::TakeFaceUp:
    case Kind::TakeDiscard:
      return "Taking the " + cardName(d.card);
    case Kind::DrawStock:
      return "Drawing from the stock pile";
    case Kind::Discard:
      return "Discarding the " + cardName(d.card);
    case Kind::Knock:
      return "Knocking";
  }
  return {};
}

// Breaks a paragraph at spaces into lines of about kLineLength characters (a suit sign counts as
// one).
std::string wrapped(const std::string& paragraph) {
  // `lineStart` and `lastSpace` are byte positions in `out`, while `shownInLine` counts
  // characters: "7♥" is four bytes but two characters. Overwriting a space with a line break keeps
  // the length, so the positions stay valid.
  std::string out;
  std::size_t lineStart = 0;
  std::size_t shownInLine = 0;
  std::size_t lastSpace = std::string::npos;
  for (std::size_t i = 0; i < paragraph.size(); ++i) {
    const auto byte = static_cast<unsigned char>(paragraph[i]);
    out += paragraph[i];
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte of the sign before
    ++shownInLine;
    if (paragraph[i] == ' ') lastSpace = out.size() - 1;
    // The break comes when the 47th character arrives, at the last space seen, which may be that
    // very character. A word longer than a line has no space to break at and runs on until the
    // next one.
    if (shownInLine > kLineLength && lastSpace != std::string::npos && lastSpace > lineStart) {
      out[lastSpace] = '\n';
      lineStart = lastSpace + 1;
      shownInLine = 0;
      // The part of a word carried over to the new line has to be counted again: if the 44th
      // character was the space, characters 45 to 47 move down and the count restarts at 3.
      for (std::size_t j = lineStart; j < out.size(); ++j) {
        if ((static_cast<unsigned char>(out[j]) & 0xC0) != 0x80) ++shownInLine;
      }
      lastSpace = std::string::npos;
    }
  }
  return out;
}

}  // namespace

std::optional<strategy::Decision> decisionOfMove(const gameManagerScript& manager,
                                                 const std::vector<MoveEvent>& events,
                                                 std::size_t index) {
  const MoveEvent& event = events[index];
  if (event.who != "MP" || event.forced) return std::nullopt;
  // The log stores a card's reference, its index in the dealing order; decisions name the card's
  // face, so the reference is translated here.
  const auto face = [&](int cardRef) { return manager.cardDealingOrder[cardRef]; };
  if (event.what == "pass") return strategy::Decision{Kind::Pass, -1};
  if (event.what == "take") return strategy::Decision{Kind::TakeFaceUp, face(event.card)};
  if (event.what == "draw") {
    return event.pile == "discard" ? strategy::Decision{Kind::TakeDiscard, face(event.card)}
                                   : strategy::Decision{Kind::DrawStock, -1};
  }
  if (event.what == "knock") return strategy::Decision{Kind::Knock, -1};
  if (event.what == "discard") {
    // A knock is logged just before its discard. The knock already stands for the decision, so
    // counting the discard too would number one choice as two moves.
    const bool withKnock =
        index > 0 && events[index - 1].who == "MP" && events[index - 1].what == "knock";
    if (withKnock) return std::nullopt;
    return strategy::Decision{Kind::Discard, face(event.card)};
  }
  return std::nullopt;
}

std::optional<double> pointsOfMade(const strategy::Assessment& assessment,
                                   const strategy::Decision& made) {
  for (const strategy::Choice& choice : assessment.choices) {
    // A knock read from the log carries -1 as its card, so comparing cards could miss the weighed
    // knock. Other kinds must agree on the card too, which tells one discard from another.
    if (choice.decision.kind == made.kind &&
        (made.kind == Kind::Knock || choice.decision.card == made.card)) {
      return choice.points;
    }
  }
  return std::nullopt;
}

std::vector<ReviewEntry> costliestDecisions(const std::vector<ReviewedDecision>& decisions,
                                            const std::vector<strategy::Assessment>& assessments) {
  std::vector<ReviewEntry> entries;
  // While assessments are still coming in, their list is shorter than the decisions; the ones
  // without a partner are left out.
  const std::size_t count = std::min(decisions.size(), assessments.size());
  for (std::size_t i = 0; i < count; ++i) {
    const strategy::Assessment& assessment = assessments[i];
    if (assessment.choices.empty()) continue;
    const std::optional<double> made = pointsOfMade(assessment, decisions[i].made);
    if (!made) continue;
    // The first choice is taken as the best one, so this relies on the choices being ordered by
    // points, highest first.
    const double loss = assessment.choices.front().points - *made;
    if (loss > kReviewedLoss) {
      entries.push_back({decisions[i].move, decisions[i].made, assessment.best(), loss});
    }
  }
  // The sort must be stable to keep equal losses in move order. Losses of 0.8, 3, 5, 3 and 2 give
  // 5, the earlier 3, then the later 3: the 0.8 never got in and the 2 is cut off below.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ReviewEntry& a, const ReviewEntry& b) { return a.loss > b.loss; });
  if (entries.size() > kMostReviewEntries) entries.resize(kMostReviewEntries);
  return entries;
}

std::string reviewSentence(const ReviewEntry& entry) {
  // Rounds to whole points: a loss of 1.4 reads "1 point" and 1.5 reads "2 points". Entries from
  // costliestDecisions lost more than one point, so "0 points" cannot come from them.
  const long points = std::lround(entry.loss);
  return "Move " + std::to_string(entry.move) + ": " + madePhrase(entry.made) + ". " +
         betterPhrase(entry.better) + " was worth about " + std::to_string(points) +
         (points == 1 ? " point" : " points") + " more.";
}

void HandReview::onSceneStart() { manager = engine().findComponent<gameManagerScript>(); }

HandReview::Situation HandReview::situationNow() const {
  const gameManagerScript& m = *manager;
  // The values must stay in the order of Situation's fields. The sorting flag belongs here because
  // re-sorting reorders the hand, and the observation copies the hand in its order.
  return {m.moveLog.events.size(),
          m.gameStatus,
          mainPlayerDecides(m),
          m.listOfCardsInTheMainPlayerHandRef.size(),
          m.cardsAreSortedByRank,
          m.lastCardRefDrawn,
          m.listOfCardsInStockPile.size(),
          m.listOfCardsInTheDiscardPileRef.size()};
}

void HandReview::keepMovesMade() {
  const std::vector<MoveEvent>& events = manager->moveLog.events;
  for (; movesRead < events.size(); ++movesRead) {
    const std::optional<strategy::Decision> made = decisionOfMove(*manager, events, movesRead);
    if (!made) continue;
    // Counted even when no snapshot matches, so the number shown is the move's place among the
    // player's decisions and not its place in `kept`.
    ++movesMade;
    // A snapshot taken when the log held four events has `facingAt` 4 and fits only events[4], the
    // next one to be logged. Any other index means the move was made from a different situation.
    if (facing && facingAt == movesRead) {
      ReviewedDecision decision = std::move(*facing);
      decision.move = movesMade;
      decision.made = *made;
      kept.push_back(std::move(decision));
    }
    // One snapshot serves one move; a second decision read in the same pass must not be paired
    // with it.
    facing.reset();
  }
}

void HandReview::snapshotIfDeciding() {
  const Situation now = situationNow();
  // An unchanged situation keeps its snapshot, which spares building the observation and listing
  // the legal moves on each frame.
  if (snapshotIn && *snapshotIn == now) return;
  snapshotIn = now;
  // Dropped before the early returns below, so a situation without a real choice leaves no older
  // snapshot behind.
  facing.reset();
  if (!now.deciding) return;
  ReviewedDecision decision;
  decision.seen = observationOf(*manager, Seat::MainPlayer);
  if (strategy::legalDecisions(decision.seen).size() < 2) return;
  decision.seed = decisionSeedOf(*manager, Seat::MainPlayer);
  facing = std::move(decision);
  facingAt = now.moves;
}

// The moves made since the last frame are read first, then what the player faces now is kept for
// the next move.
void HandReview::onUpdate() {
  if (manager == nullptr) return;
  // This must come before the new snapshot: a logged move changes the situation, and
  // snapshotIfDeciding would discard the snapshot that the move has to be paired with.
  keepMovesMade();
  snapshotIfDeciding();
  // A hand taken up again from its journal is replayed frame by frame before it is shown: its
  // review waits to be asked for, so the replay does not pay for it.
  const bool resumed = manager->handStart != nullptr && manager->handStart->resumed;
  const bool assessing = manager->handIsFinished && ((assessAhead && !resumed) || asked);
  if (assessing && assessments.size() < kept.size()) {
    if (!deliberation) {
      // The number of finished assessments is also the index of the next decision to assess, which
      // keeps the two lists aligned.
      const ReviewedDecision& next = kept[assessments.size()];
      // Every discard is weighed, so that the one made has its estimate; half the samples of a
      // decision, since every choice is weighed.
      deliberation.emplace(next.seen, next.seed, kReviewSettings);
    }
    deliberation->advance(kSamplesPerFrame);
    if (deliberation->done()) {
      assessments.push_back(deliberation->assessment());
      deliberation.reset();
    }
  }
  if (body != nullptr && panel != nullptr && panel->activeSelf()) {
    const std::string now = text();
    // Written only on a difference, so "Reviewing..." gives way to the result while the panel is
    // open and the label is otherwise left alone.
    if (body->text != now) body->text = now;
  }
}

bool HandReview::done() const {
  // The log must be read to its end first, or a last move not yet kept would be missed. With
  // nothing kept, the sizes are both 0 and the review is done at once.
  return manager != nullptr && manager->handIsFinished &&
         movesRead == manager->moveLog.events.size() && assessments.size() == kept.size();
}

std::vector<ReviewEntry> HandReview::entries() const {
  return costliestDecisions(kept, assessments);
}

std::string HandReview::text() const {
  if (!done()) return kReviewing;
  const std::vector<ReviewEntry> costly = entries();
  if (costly.empty()) return kNoCostlyDecision;
  std::string out;
  for (const ReviewEntry& entry : costly) {
    if (!out.empty()) out += "\n\n";
    out += wrapped(reviewSentence(entry));
  }
  return out;
}

void HandReview::open() {
  // Testing the panel as well as `opened` refuses a new opening while the panel is still active
  // after close(), which clears `opened` at once.
  if (manager == nullptr || panel == nullptr || opened || panel->activeSelf() ||
      manager->handScoreMenu == nullptr || !manager->handScoreMenu->activeSelf()) {
    return;
  }
  opened = true;
  // Lets onUpdate start assessments that were waiting for the panel. close() does not clear it, so
  // they carry on after the panel is shut.
  asked = true;
  if (body != nullptr) body->text = text();
  manager->StartCoroutine(manager->HidePopUp(manager->handScoreMenu, false, true));
  manager->StartCoroutine(manager->ShowPopUp(panel, true));
}

void HandReview::close() {
  // `opened` is cleared on the first press, so a second one cannot start the two slides again.
  if (manager == nullptr || panel == nullptr || !opened) return;
  opened = false;
  manager->StartCoroutine(manager->HidePopUp(panel, false, true));
  manager->StartCoroutine(manager->ShowPopUp(manager->handScoreMenu, true));
}

}  // namespace game
