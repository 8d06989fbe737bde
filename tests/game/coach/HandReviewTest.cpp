// The hand review: the costliest decisions by the strategy's estimate, from snapshots of what the
// main player had seen, and its panel opened from the hand-score menu.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/coach/HandReview.h"
#include "tests/game/coach/CoachScene.h"

namespace game::test {
namespace {

using Kind = strategy::Decision::Kind;

// An assessment whose best choice is worth `best` and the move made `made`.
strategy::Assessment assessed(const strategy::Decision& move, double best, double made) {
  strategy::Assessment a;
  a.choices.push_back({{Kind::Discard, 51}, best});
  a.choices.push_back({move, made});
  return a;
}

TEST(CostliestDecisions, AtMostThreeCostingMoreThanAPointCostliestFirst) {
  const double losses[] = {0.5, 3.0, 7.0, 1.0, 5.0, 3.0, 2.0};
  std::vector<ReviewedDecision> decisions;
  std::vector<strategy::Assessment> assessments;
  for (int i = 0; i < 7; ++i) {
    const strategy::Decision made{Kind::Discard, i};
    decisions.push_back({i + 1, {}, 0, made});
    assessments.push_back(assessed(made, 4.0, 4.0 - losses[i]));
  }
  const std::vector<ReviewEntry> entries = costliestDecisions(decisions, assessments);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].move, 3);
  EXPECT_EQ(entries[1].move, 5);
  EXPECT_EQ(entries[2].move, 2) << "a tie goes to the earlier move";
  EXPECT_DOUBLE_EQ(entries[0].loss, 7.0);
  EXPECT_EQ(entries[0].better, (strategy::Decision{Kind::Discard, 51}));

  // Nothing above a point: nothing listed.
  decisions.resize(1);
  assessments.resize(1);
  EXPECT_TRUE(costliestDecisions(decisions, assessments).empty());

  // A move the assessment did not weigh (a card taken back) has no estimate to judge it by.
  decisions = {{4, {}, 0, {Kind::TakeDiscard, 7}}};
  assessments = {assessed({Kind::DrawStock}, 9.0, 2.0)};
  EXPECT_TRUE(costliestDecisions(decisions, assessments).empty());
}

TEST(ReviewSentence, SaysTheMoveMadeAndTheBetterOne) {
  struct Case {
    strategy::Decision made, better;
    double loss;
    const char* sentence;
  };
  const int sevenOfHearts = faceOf("7H");
  const int kingOfSpades = faceOf("KS");
  const Case cases[] = {
      {{Kind::Discard, sevenOfHearts},
       {Kind::Discard, kingOfSpades},
       6.2,
       "Move 4: you discarded the 7♥. Discarding the K♠ was worth about 6 points more."},
      {{Kind::Pass},
       {Kind::TakeFaceUp, kingOfSpades},
       1.4,
       "Move 4: you passed. Taking the K♠ was worth about 1 point more."},
      {{Kind::TakeDiscard, sevenOfHearts},
       {Kind::DrawStock},
       3.0,
       "Move 4: you took the 7♥. Drawing from the stock pile was worth about 3 points more."},
      {{Kind::Discard, kingOfSpades},
       {Kind::Knock},
       12.6,
       "Move 4: you discarded the K♠. Knocking was worth about 13 points more."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reviewSentence({4, c.made, c.better, c.loss}), c.sentence);
  }
}

bool sameObservation(const strategy::Observation& a, const strategy::Observation& b) {
  return a.phase == b.phase && a.hand == b.hand && a.discardPile == b.discardPile &&
         a.otherTook == b.otherTook && a.otherPassed == b.otherPassed &&
         a.otherDiscarded == b.otherDiscarded && a.ownDiscarded == b.ownDiscarded &&
         a.justTaken == b.justTaken && a.stockOnly == b.stockOnly && a.stockCount == b.stockCount &&
         a.otherLevel == b.otherLevel && a.ownScore == b.ownScore && a.otherScore == b.otherScore;
}

// A hand played by the strategy's own decisions through the press path: every decision with a
// choice is kept as the player saw it before the move. Changing what the player never saw (the
// opponent's hand, the stock's order) once the hand is over changes nothing of the review.
TEST(HandReview, IsBuiltFromWhatThePlayerSawAtEachMove) {
  CoachScene scene;
  scene.random.setSeed(5u);
  scene.storeWhoPlaysFirst(true);
  scene.TableScene::load();
  scene.finishDeal();
  auto& review = *scene.harness.engine().findComponent<HandReview>();
  std::vector<ReviewedDecision> seen;
  int moves = 0;
  while (!scene.manager().handIsFinished) {
    ASSERT_TRUE(scene.waitForDecision(3000));
    if (scene.manager().handIsFinished) break;
    const strategy::Observation now = observationOf(scene.manager(), Seat::MainPlayer);
    const strategy::Decision next = scene.strategyDecision();
    ++moves;
    if (strategy::legalDecisions(now).size() > 1) {
      seen.push_back({moves, now, decisionSeedOf(scene.manager(), Seat::MainPlayer), next});
    }
    ASSERT_TRUE(scene.pressDecision(next));
    scene.harness.step(1);
  }
  // The hidden cards change before any assessment is played.
  gameManagerScript& m = scene.manager();
  std::swap(m.cardDealingOrder[m.listOfCardsInTheMainOpponentHandRef[0]],
            m.cardDealingOrder[m.listOfCardsInStockPile.front()]);
  std::reverse(m.listOfCardsInStockPile.begin(), m.listOfCardsInStockPile.end());

  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(review.text(), kReviewing);
  ASSERT_TRUE(scene.harness.runUntil([&] { return review.done(); }, 600));
  ASSERT_EQ(review.decisions().size(), seen.size());
  std::vector<strategy::Assessment> assessments;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const ReviewedDecision& kept = review.decisions()[i];
    EXPECT_EQ(kept.move, seen[i].move);
    EXPECT_EQ(kept.made, seen[i].made);
    EXPECT_EQ(kept.seed, seen[i].seed);
    EXPECT_TRUE(sameObservation(kept.seen, seen[i].seen)) << "decision " << i;
    assessments.push_back(strategy::assess(seen[i].seen, seen[i].seed));
  }
  const std::vector<ReviewEntry> expected = costliestDecisions(seen, assessments);
  const std::vector<ReviewEntry> entries = review.entries();
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].move, expected[i].move);
    EXPECT_DOUBLE_EQ(entries[i].loss, expected[i].loss);
  }
  if (entries.empty()) {
    EXPECT_EQ(review.text(), kNoCostlyDecision);
  }

  // REVIEW swaps the hand-score menu for the panel; its CLOSE swaps them back.
  ASSERT_TRUE(scene.harness.runUntil(
      [&] { return m.handScoreMenu->activeSelf() && !m.anAnimationIsRunning; }, 1200));
  ASSERT_TRUE(scene.harness.pressObject("handScoreMenuReviewButton"));
  scene.harness.advanceSeconds(1.6);
  EXPECT_FALSE(m.handScoreMenu->activeSelf());
  ASSERT_TRUE(m.handReviewMenu->activeSelf());
  EXPECT_TRUE(m.gameIsPaused);
  EXPECT_EQ(
      scene.harness.engine().find("handReviewText")->getComponent<platform::TextLabel>()->text,
      review.text());
  ASSERT_TRUE(scene.harness.pressObject("handReviewMenuCloseButton"));
  scene.harness.advanceSeconds(1.6);
  EXPECT_FALSE(m.handReviewMenu->activeSelf());
  EXPECT_TRUE(m.handScoreMenu->activeSelf());
  EXPECT_TRUE(m.gameIsPaused);
}

}  // namespace
}  // namespace game::test
