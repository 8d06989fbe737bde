/*
 * Checks Random from three sides: draws made from a seed, draws replayed from a script, and a
 * stream resumed from a saved state. A Random built on a ReplaySource returns the script's numbers
 * as its results, so the tests can dictate every draw, while a seeded one is compared with a twin
 * or with known words of std::mt19937. Both kinds record each range call, and that record links
 * them: valuesOf turns it into a script that makes a second Random deal the same deck.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace platform {
namespace {

// The deck shuffle as the game's description gives it (Sattolo's variant):
// for e from 51 down to 1, swap entries e and Range(0, e).
std::vector<int> sattolo(Random& random) {
  std::vector<int> deck(52);
  std::iota(deck.begin(), deck.end(), 0);
  for (int e = 51; e >= 1; --e) {
    // The upper bound is exclusive, so entry e is never swapped with itself. The 51 passes make 51
    // draws, the count the replay test relies on.
    std::swap(deck[e], deck[random.range(0, e)]);
  }
  return deck;
}

TEST(RandomTest, SameSeedSameDrawsOtherSeedOtherDraws) {
  Random a(7), b(7), c(8);
  std::vector<int> fromA, fromB, fromC;
  for (int i = 0; i < 50; ++i) {
    fromA.push_back(a.range(0, 1000));
    fromB.push_back(b.range(0, 1000));
    fromC.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  EXPECT_EQ(a.seed(), 7u);
}

TEST(RandomTest, DrawsAreTheSameWithEveryStandardLibrary) {
  // std::mt19937 seeded with 5489 first gives 3499211612 and 581869302, whose
  // remainders by 100 are 12 and 2.
  Random random(5489);
  EXPECT_EQ(random.range(0, 100), 12);
  // The second word's remainder 2 is added to the lower bound 10, so this 12 comes from a new draw
  // and is not the first one repeated.
  EXPECT_EQ(random.range(10, 110), 12);
  random.setSeed(5489);
  EXPECT_EQ(random.range(0, 100), 12);
}

TEST(RandomTest, ValuesStayInTheHalfOpenRange) {
  struct Case {
    int min, max;
  };
  Random random(1);
  // INT_MIN to INT_MAX is 2^32 - 1 values wide, more than an int can hold, so this case catches a
  // width computed in signed arithmetic. The case from INT_MAX - 1 has one possible value.
  for (const Case range : {Case{0, 1}, Case{0, 2}, Case{-5, 5}, Case{0, 52}, Case{INT_MIN, INT_MAX},
                           Case{INT_MAX - 1, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
    for (int i = 0; i < 2000; ++i) {
      const int value = random.range(range.min, range.max);
      ASSERT_GE(value, range.min);
      ASSERT_LT(value, range.max);
    }
  }
}

TEST(RandomTest, EveryValueOfASmallRangeIsAboutEquallyLikely) {
  Random random(2024);
  std::array<int, 6> counts{};
  for (int i = 0; i < 60000; ++i) {
    ++counts[random.range(0, 6)];
  }
  for (const int count : counts) {
    // 60000 draws over 6 values average 10000 each, with a standard deviation of about 91, so 400
    // is more than four deviations. The fixed seed makes the outcome the same on every run.
    EXPECT_NEAR(count, 10000, 400);
  }
}

TEST(RandomTest, EmptyRangeGivesItsLowerBoundWithoutADraw) {
  // A script with no values throws as soon as one is asked of it, so passing shows that neither
  // call reached the source.
  Random random(std::make_unique<ReplaySource>(std::vector<int>{}));
  EXPECT_EQ(random.range(3, 3), 3);
  LogCapture log;
  log.quiet = true;
  EXPECT_EQ(random.range(4, 1), 4);
  EXPECT_TRUE(log.contains("reversed range"));
  EXPECT_EQ(random.draws().size(), 2u);
  // Both calls are in the record, but valuesOf leaves them out. Otherwise a replay would hold
  // values that no draw takes, and every later one would be shifted.
  EXPECT_TRUE(Random::valuesOf(random.draws()).empty());
}

TEST(RandomTest, EachDrawIsRecordedWithItsRange) {
  Random random(std::make_unique<ReplaySource>(std::vector<int>{4, 0, 9}));
  random.range(0, 5);
  random.range(0, 2);
  random.range(-10, 10);
  EXPECT_EQ(random.draws(), (std::deque<RandomDraw>{{0, 5, 4}, {0, 2, 0}, {-10, 10, 9}}));
  random.clearDraws();
  EXPECT_TRUE(random.draws().empty());
}

// A long run keeps no more draws than a short one.
TEST(RandomTest, TheRecordKeepsTheLatestDraws) {
  // Script value i is the result of draw i, so a value tells its position. With K draws kept, 3K +
  // 5 are made, numbered 0 to 3K + 4, and the oldest one left is 2K + 5.
  const int made = 3 * static_cast<int>(Random::kDrawsKept) + 5;
  std::vector<int> script(static_cast<std::size_t>(made));
  std::iota(script.begin(), script.end(), 0);
  Random random(std::make_unique<ReplaySource>(script));
  for (int i = 0; i < made; ++i) random.range(0, made);

  ASSERT_EQ(random.draws().size(), Random::kDrawsKept);
  EXPECT_EQ(random.draws().front(),
            (RandomDraw{0, made, made - static_cast<int>(Random::kDrawsKept)}));
  EXPECT_EQ(random.draws().back(), (RandomDraw{0, made, made - 1}));
}

TEST(RandomTest, ReplayingTheRecordedDrawsGivesTheSameDeck) {
  Random seeded(99);
  const std::vector<int> deck = sattolo(seeded);
  ASSERT_EQ(seeded.draws().size(), 51u);
  // Sattolo's shuffle never leaves a card where it was.
  for (int i = 0; i < 52; ++i) {
    EXPECT_NE(deck[i], i);
  }

  auto replay = std::make_unique<ReplaySource>(Random::valuesOf(seeded.draws()));
  // Taken before the move: ownership passes to the Random, but the source stays at the same
  // address and can still be asked what remains.
  const ReplaySource& script = *replay;
  Random replayed(std::move(replay));
  EXPECT_EQ(sattolo(replayed), deck);
  EXPECT_EQ(replayed.draws(), seeded.draws());
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_FALSE(replayed.seed().has_value());
}

// Another run taken up where a stream stood gives the draws that followed there, rejected words
// (a range that does not divide 2^32) counted too.
TEST(RandomTest, AStreamRestoredFromItsStateDrawsOnAsItWould) {
  // 1 << 30 divides 2^32 and needs no rejection; 52, 3 and INT_MAX leave remainders of 48, 1 and
  // 2.
  for (const int span : {52, 3, 1 << 30, INT_MAX}) {
    SCOPED_TRACE(span);
    Random original(41);
    for (int i = 0; i < 500; ++i) original.range(0, span);
    const std::optional<RandomState> state = original.state();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->seed, 41u);
    EXPECT_GE(state->wordsDrawn, 500u);

    // Starts from another seed, so agreement below can come only from restore.
    Random taken(7);
    taken.restore(*state);
    EXPECT_EQ(taken.state(), state);
    EXPECT_EQ(taken.seed(), 41u);
    for (int i = 0; i < 200; ++i) {
      ASSERT_EQ(taken.range(0, span), original.range(0, span)) << "draw " << i;
    }
    EXPECT_EQ(taken.state(), original.state());
  }
  // A replayed script has no state to take up.
  EXPECT_FALSE(Random(std::make_unique<ReplaySource>(std::vector<int>{1})).state().has_value());
}

TEST(RandomTest, AWrongScriptFailsAtTheDrawThatWentWrong) {
  Random tooShort(std::make_unique<ReplaySource>(std::vector<int>{1}));
  EXPECT_EQ(tooShort.range(0, 2), 1);
  EXPECT_THROW(tooShort.range(0, 2), ReplayError);

  // 5 is the excluded upper bound, the nearest wrong value. The message counts draws from 1.
  Random outside(std::make_unique<ReplaySource>(std::vector<int>{0, 5}));
  EXPECT_EQ(outside.range(0, 5), 0);
  try {
    outside.range(0, 5);
    FAIL() << "no error for a value outside the range";
  } catch (const ReplayError& error) {
    EXPECT_NE(std::string(error.what()).find("5 of draw 2 lies outside [0, 5)"), std::string::npos)
        << error.what();
  }
}

TEST(RandomTest, AForgivingReplayLogsAndFallsBackToItsSeededSource) {
  LogCapture log;
  log.quiet = true;
  Random random(std::make_unique<ReplaySource>(std::vector<int>{7, 2},
                                               ReplaySource::OnMismatch::LogAndFallBack));
  // The 7 does not fit and is used up all the same, since the next draw gets the 2. The third draw
  // finds the script empty, which makes two log lines in all.
  const int outside = random.range(0, 5);
  EXPECT_GE(outside, 0);
  EXPECT_LT(outside, 5);
  EXPECT_EQ(random.range(0, 5), 2);
  const int exhausted = random.range(10, 20);
  EXPECT_GE(exhausted, 10);
  EXPECT_LT(exhausted, 20);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("lies outside [0, 5)"));
  EXPECT_TRUE(log.contains("after all 2 scripted values"));
}

}  // namespace
}  // namespace platform
