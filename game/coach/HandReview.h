#pragma once
// The hand review: after a hand, the main player's costliest decisions by the strategy's estimate.
//
// At each of the main player's decisions (the offer, the draw, the discard or knock) the review
// keeps what the player had seen (observationOf) and the decision's seed (decisionSeedOf), taken
// when the decision comes up (the turn, the log, the hand or the piles changed), so the move made
// is never part of it; the move made is read from the hand's log. A move made in the very frame
// its decision came up (before this component's update) finds no snapshot and is not reviewed. Once
// the hand is over, each kept decision is assessed from its snapshot alone, a few samples a frame
// (Deliberation), so no frame is held long in the browser. A decision whose move was the only one
// open is not kept.
//
// The panel lists up to three decisions that cost more than a point (best estimate less the
// estimate of the move made), the costliest first, or says that none did; "Reviewing…" while the
// assessments are still being played.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/strategy/Strategy.h"
#include "platform/scene/Component.h"

namespace platform {
class SceneObject;
class TextLabel;
}  // namespace platform

namespace game {

class gameManagerScript;
struct MoveEvent;

// One decision of the main player: its number among their moves of the hand (from 1), what they
// had seen, its seed, and the move made.
struct ReviewedDecision {
  int move = 0;
  strategy::Observation seen;
  std::uint64_t seed = 0;
  strategy::Decision made;
};

// A decision that cost points: the move made, the best one and how much better it was estimated.
struct ReviewEntry {
  int move = 0;
  strategy::Decision made;
  strategy::Decision better;
  double loss = 0.0;
};

// The main player's choice that events[index] records, none for another player's move, a forced
// draw or the discard that goes with a knock.
std::optional<strategy::Decision> decisionOfMove(const gameManagerScript& manager,
                                                 const std::vector<MoveEvent>& events,
                                                 std::size_t index);

// The estimate of `made` among the assessment's choices (a knock matched by its kind); none when
// the assessment did not weigh it (a card the player took back after letting it go).
std::optional<double> pointsOfMade(const strategy::Assessment& assessment,
                                   const strategy::Decision& made);

inline constexpr int kMostReviewEntries = 3;
// Decisions that cost this many points or fewer are not listed.
inline constexpr double kReviewedLoss = 1.0;

// Up to kMostReviewEntries decisions that cost more than kReviewedLoss, costliest first (ties: the
// earlier move); `assessments[i]` is the assessment of `decisions[i]`.
std::vector<ReviewEntry> costliestDecisions(const std::vector<ReviewedDecision>& decisions,
                                            const std::vector<strategy::Assessment>& assessments);

// "Move 4: you discarded the 7♥. Discarding the K♠ was worth about 6 points more."
std::string reviewSentence(const ReviewEntry& entry);
inline constexpr const char* kNoCostlyDecision =
    "None of your decisions this hand cost more than a point.\nWell played!";
inline constexpr const char* kReviewing = "Reviewing...";

class HandReview final : public platform::Component {
 public:
  static constexpr int kSamplesPerFrame = 24;
  static constexpr strategy::Settings kReviewSettings{.samples = strategy::Settings{}.samples / 2,
                                                      .discardCandidates = 0};

  void onSceneStart() override;
  void onUpdate() override;

  // The assessments begin when the hand ends; runs that nobody reads (autoplay, simulate) leave
  // them until the panel opens.
  void assessOnlyWhenOpened() { assessAhead = false; }

  // The REVIEW button: the hand-score menu slides out and the panel in; its CLOSE the other way.
  void open();
  void close();

  const std::vector<ReviewedDecision>& decisions() const { return kept; }
  // Every kept decision has been assessed.
  bool done() const;
  std::vector<ReviewEntry> entries() const;
  // What the panel says now.
  std::string text() const;

  // Set by the scene: the panel and its text.
  platform::SceneObject* panel = nullptr;
  platform::TextLabel* body = nullptr;

 private:
  // What the snapshot depends on; it is taken again only when this changes.
  struct Situation {
    std::size_t moves = 0;
    int status = 0;
    bool deciding = false;
    int handSize = 0;
    bool sortedByRank = true;
    int justTaken = -1;
    std::size_t stock = 0;
    std::size_t discards = 0;
    friend bool operator==(const Situation&, const Situation&) = default;
  };
  Situation situationNow() const;
  void keepMovesMade();
  void snapshotIfDeciding();

  gameManagerScript* manager = nullptr;
  bool assessAhead = true;
  // The panel has been asked for in this hand; it is open or opening.
  bool asked = false;
  bool opened = false;
  // The snapshot of the decision the player faces now, and the log's length when taken.
  std::optional<Situation> snapshotIn;
  std::optional<ReviewedDecision> facing;
  std::size_t facingAt = 0;
  std::size_t movesRead = 0;
  int movesMade = 0;
  std::vector<ReviewedDecision> kept;
  std::vector<strategy::Assessment> assessments;
  std::optional<strategy::Deliberation> deliberation;
};

}  // namespace game
