// The strategy's decisions: the legal choices of every phase, decisions that follow from the
// observation and the seed alone, work that can be split over frames, and plain good play where
// the right choice is beyond doubt.

#include <gtest/gtest.h>

#include "game/strategy/Strategy.h"
#include "game/table/CardCodes.h"

namespace strategy {
namespace {

using Kind = Decision::Kind;

std::vector<int> faces(std::string_view codes) {
  std::vector<int> cards;
  for (const std::string& code : game::splitCardCodes(codes))
    cards.push_back(*game::parseCardCode(code));
  return cards;
}
int face(std::string_view code) { return *game::parseCardCode(code); }

Observation seen(Phase phase, std::string_view hand, std::string_view pile) {
  Observation observation;
  observation.phase = phase;
  observation.hand = faces(hand);
  observation.discardPile = faces(pile);
  observation.otherLevel = 10;
  observation.stockCount = 25;
  return observation;
}

// Melds 789H and 444; deadwood 2C 5D 9S JC KD.
constexpr std::string_view kTen = "7H 8H 9H 4C 4D 4S 2C 5D 9S JC";

TEST(StrategyChoices, EveryPhaseOffersWhatTheRulesAllow) {
  Observation offer = seen(Phase::Offer, kTen, "QS");
  EXPECT_EQ(legalDecisions(offer),
            (std::vector<Decision>{{Kind::Pass}, {Kind::TakeFaceUp, face("QS")}}));

  Observation draw = seen(Phase::Draw, kTen, "3H QS");
  EXPECT_EQ(legalDecisions(draw),
            (std::vector<Decision>{{Kind::DrawStock}, {Kind::TakeDiscard, face("QS")}}));
  draw.stockOnly = true;
  EXPECT_EQ(legalDecisions(draw), (std::vector<Decision>{{Kind::DrawStock}}));

  // Eleven cards with 32 deadwood: every card but the one just taken, and no knock.
  Observation discard = seen(Phase::Discard, "7H 8H 9H 4C 4D 4S 2C 5D 9S JC KD", "3H");
  discard.justTaken = face("JC");
  std::vector<Decision> discards = legalDecisions(discard);
  EXPECT_EQ(discards.size(), 10u);
  EXPECT_FALSE(isLegal(discard, {Kind::Discard, face("JC")}));
  EXPECT_FALSE(isLegal(discard, {Kind::Knock, face("KD")}));
  EXPECT_FALSE(isLegal(discard, {Kind::Discard, face("QS")}));
  EXPECT_TRUE(isLegal(discard, {Kind::Discard, face("KD")}));

  // 2D left after the knock's discard of KD: the knock is offered, with that discard.
  Observation knock = seen(Phase::Discard, "7H 8H 9H 4C 4D 4S 5C 6C 7C 2D KD", "3H");
  EXPECT_EQ(legalDecisions(knock).back(), (Decision{Kind::Knock, face("KD")}));
}

TEST(StrategyDecisions, FollowFromTheObservationAndTheSeedAlone) {
  Observation observation = seen(Phase::Discard, "7H 8H 9H 4C 4D 4S 2C 5D 9S JC KD", "3H QS");
  observation.otherTook = faces("6S");
  observation.otherDiscarded = faces("QS");
  observation.ownDiscarded = faces("3H");
  const Assessment first = assess(observation, 42);
  const Assessment again = assess(observation, 42);
  ASSERT_EQ(first.choices.size(), again.choices.size());
  for (std::size_t i = 0; i < first.choices.size(); ++i) {
    EXPECT_EQ(first.choices[i].decision, again.choices[i].decision);
    EXPECT_EQ(first.choices[i].points, again.choices[i].points);
  }
  // Best first.
  for (std::size_t i = 1; i < first.choices.size(); ++i) {
    EXPECT_GE(first.choices[i - 1].points, first.choices[i].points);
  }
  EXPECT_EQ(first.pointsOf(first.best()), first.choices.front().points);

  // Another seed samples other cards.
  const Assessment other = assess(observation, 43);
  bool differs = false;
  for (const Choice& choice : other.choices) {
    differs = differs || choice.points != first.pointsOf(choice.decision);
  }
  EXPECT_TRUE(differs);
}

TEST(StrategyDecisions, WorkSplitOverFramesGivesTheSameAssessment) {
  const Observation observation = seen(Phase::Draw, kTen, "3H 6H");
  const Settings settings{.samples = 20};
  Deliberation stepwise(observation, 5, settings);
  int steps = 0;
  while (!stepwise.advance(3)) ++steps;
  EXPECT_EQ(steps, 6);
  EXPECT_TRUE(stepwise.done());
  const Assessment whole = assess(observation, 5, settings);
  const Assessment split = stepwise.assessment();
  ASSERT_EQ(whole.choices.size(), split.choices.size());
  for (std::size_t i = 0; i < whole.choices.size(); ++i) {
    EXPECT_EQ(whole.choices[i].decision, split.choices[i].decision);
    EXPECT_EQ(whole.choices[i].points, split.choices[i].points);
  }
}

// Choices no player should get wrong against a quick opponent, the described one or a person.
TEST(StrategyDecisions, PlainGoodPlay) {
  for (int level : {0, 10}) {
    SCOPED_TRACE(level);
    // 6H makes a sequence of four and nothing goes to waste.
    Observation take = seen(Phase::Draw, kTen, "KS 6H");
    take.otherLevel = level;
    EXPECT_EQ(decide(take, 1), (Decision{Kind::TakeDiscard, face("6H")}));

    // Gin: the knock after discarding KD leaves nothing.
    Observation gin = seen(Phase::Discard, "7H 8H 9H 4C 4D 4S 2C 3C AC 5C KD", "3H");
    gin.otherLevel = level;
    EXPECT_EQ(decide(gin, 1), (Decision{Kind::Knock, face("KD")}));

    // The king is dead weight; breaking a meld costs more.
    Observation discard = seen(Phase::Discard, "7H 8H 9H 4C 4D 4S 2C 3C AC 5D KD", "3H");
    discard.otherLevel = level;
    const Decision chosen = decide(discard, 1);
    EXPECT_TRUE(chosen == (Decision{Kind::Knock, face("KD")}) ||
                chosen == (Decision{Kind::Discard, face("KD")}))
        << game::cardCode(chosen.card);
  }
}

// Two players trading the same cards would never end the hand: a card let go is never taken
// back, however well it fits.
TEST(StrategyDecisions, NeverTakeBackTheirOwnDiscard) {
  Observation back = seen(Phase::Draw, kTen, "KS 6H");
  back.ownDiscarded = faces("KS 6H");
  back.otherTook = faces("6H");
  back.otherDiscarded = faces("6H");
  const Assessment assessment = assess(back, 1);
  ASSERT_EQ(assessment.choices.size(), 1u);
  EXPECT_EQ(assessment.best(), Decision{Kind::DrawStock});
  EXPECT_TRUE(isLegal(back, {Kind::TakeDiscard, face("6H")}));
}

TEST(StrategyDecisions, TheSeedMixesEveryPart) {
  const std::uint64_t base = decisionSeed(7, 100, 3, 0);
  EXPECT_EQ(base, decisionSeed(7, 100, 3, 0));
  EXPECT_NE(base, decisionSeed(8, 100, 3, 0));
  EXPECT_NE(base, decisionSeed(7, 101, 3, 0));
  EXPECT_NE(base, decisionSeed(7, 100, 4, 0));
  EXPECT_NE(base, decisionSeed(7, 100, 3, 1));
}

}  // namespace
}  // namespace strategy
