/*
 * Checks a simulation run from both ends: how command-line words become options, and how finished
 * counts become the printed report. Options decide which opponents are played, which policy plays
 * against them and what the report's header line repeats. Between the two, the tests hold the
 * split of the matches into blocks, where each block needs a seed of its own and has to come out
 * the same whichever opponents are chosen. The remaining tests pin the arithmetic of the median
 * wait and the 95% interval to numbers worked out by hand. No match is played here.
 */
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tools/simulate/Report.h"
#include "tools/simulate/Simulation.h"

namespace simulate {
namespace {

struct BadCase {
  // Becomes the end of the test's name, so it must be unique in the suite and hold no spaces or
  // punctuation.
  const char* name;
  std::vector<std::string> arguments;
  // A part of the expected message, enough to tell which check refused the arguments.
  const char* says;
};

class BadArguments : public ::testing::TestWithParam<BadCase> {};

// A refusal has three parts: exit code 2, the reason, and the usage text. The 4 is the job count
// to use when --jobs is absent, and has no bearing on these cases.
TEST_P(BadArguments, AreRefusedWithAMessage) {
  const ParseResult result = parseArguments(GetParam().arguments, 4);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.message.find(GetParam().says), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("usage: simulate"), std::string::npos);
}

// Except where the fault is a missing option or value, a case gives a valid --policy and
// --matches, so that just one thing is wrong. Ranges are tried right outside their ends: levels 0
// and 11, and 0 for matches, jobs and samples. "3x" shows that a number must fill the whole word,
// and "--fast" that a speed's name is no option by itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArguments,
    ::testing::Values(
        BadCase{"NoPolicy", {"--matches", "3"}, "--policy is required"},
        BadCase{"NoMatches", {"--policy", "greedy"}, "--matches is required"},
        BadCase{"UnknownPolicy", {"--policy", "clever", "--matches", "3"}, "not \"clever\""},
        BadCase{"LevelZero", {"--policy", "level-0", "--matches", "3"}, "level-1 to level-10"},
        BadCase{"LevelEleven", {"--policy", "level-11", "--matches", "3"}, "not \"level-11\""},
        BadCase{"ZeroMatches", {"--policy", "greedy", "--matches", "0"}, "--matches must be"},
        BadCase{"MatchesNotANumber", {"--policy", "greedy", "--matches", "3x"}, "not \"3x\""},
        BadCase{"NegativeSeed",
                {"--policy", "greedy", "--matches", "3", "--seed", "-1"},
                "--seed must be"},
        BadCase{
            "ZeroJobs", {"--policy", "greedy", "--matches", "3", "--jobs", "0"}, "--jobs must be"},
        BadCase{"MissingValue", {"--policy", "greedy", "--matches"}, "--matches needs a value"},
        BadCase{"UnknownSpeed",
                {"--policy", "greedy", "--matches", "3", "--speed", "Quick"},
                "--speed must be relaxed, normal or fast, not \"Quick\""},
        BadCase{"Unknown",
                {"--policy", "greedy", "--matches", "3", "--fast"},
                "unknown argument \"--fast\""},
        BadCase{"LevelsOutOfRange",
                {"--policy", "greedy", "--matches", "3", "--levels", "1,11"},
                "--levels must be levels from 1 to 10 separated by commas, e.g. 1,5,10, not "
                "\"1,11\""},
        BadCase{"LevelsEmptyPart",
                {"--policy", "greedy", "--matches", "3", "--levels", "1,,5"},
                "not \"1,,5\""},
        BadCase{"LevelsTrailingComma",
                {"--policy", "greedy", "--matches", "3", "--levels", "5,"},
                "not \"5,\""},
        BadCase{"LevelsNotNumbers",
                {"--policy", "greedy", "--matches", "3", "--levels", "all"},
                "not \"all\""},
        BadCase{"LevelTwice",
                {"--policy", "greedy", "--matches", "3", "--levels", "5,2,5"},
                "--levels names level 5 twice"},
        BadCase{"UnknownOpponent",
                {"--policy", "greedy", "--matches", "3", "--opponent", "master"},
                "--opponent must be described or expert, not \"master\""},
        BadCase{"LevelsOfTheExpert",
                {"--policy", "greedy", "--matches", "3", "--opponent", "expert", "--levels", "4"},
                "--opponent expert plays one row"},
        BadCase{"ZeroSamples",
                {"--policy", "coach", "--matches", "3", "--samples", "0"},
                "--samples must be a whole number from 1 to 100000, not \"0\""},
        BadCase{"SamplesOfAnotherPolicy",
                {"--policy", "greedy", "--matches", "3", "--samples", "8"},
                "--samples is for --policy coach"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(Arguments, ReadEveryPolicyAndDefaultTheRest) {
  // No --seed, --jobs or --speed is given, so the checks on this result show the defaults: seed 1,
  // the 3 jobs passed in, and normal speed.
  const ParseResult result = parseArguments({"--policy", "level-10", "--matches", "7"}, 3);
  ASSERT_EQ(result.exitCode, 0);
  ASSERT_TRUE(result.message.empty());
  EXPECT_EQ(result.options.policy.level, 10);
  EXPECT_EQ(result.options.matches, 7);
  EXPECT_EQ(result.options.seed, 1u);
  EXPECT_EQ(result.options.jobs, 3);
  // 4294967295 is the largest value of 32 unsigned bits, so the seed must not pass through a
  // signed int. A policy without levels leaves the level at 0.
  const ParseResult random =
      parseArguments({"--policy", "random", "--matches", "1", "--seed", "4294967295"}, 1);
  EXPECT_EQ(random.options.policy.policy, app::AutoplayPolicy::Random);
  EXPECT_EQ(random.options.policy.level, 0);
  EXPECT_EQ(random.options.seed, 4294967295u);
  // Help succeeds although --policy and --matches, required otherwise, are absent.
  EXPECT_EQ(parseArguments({"--help"}, 1).exitCode, 0);
  EXPECT_EQ(result.options.speed, game::GameSpeed::Normal);
  for (const auto& [name, speed] :
       {std::pair{"relaxed", game::GameSpeed::Relaxed},
        std::pair{"normal", game::GameSpeed::Normal}, std::pair{"fast", game::GameSpeed::Fast}}) {
    // The options are built anew for each name, and "normal" is also given outright, not just
    // reached as the default.
    EXPECT_EQ(
        parseArguments({"--policy", "greedy", "--matches", "1", "--speed", name}, 1).options.speed,
        speed)
        << name;
  }
}

// The rows played: every opponent, those of the levels asked for (in roster order), or the expert
// alone from its seat; the coach takes its samples or the strategy's default.
TEST(Arguments, ChooseTheOpponentsAndTheCoach) {
  // Opponents are indices from 0, one less than their level: "10,1,5" becomes 9, 0 and 4, and is
  // expected sorted as 0, 4, 9. Asking for the described opponents gives the same rows as asking
  // for nothing.
  const struct {
    std::vector<std::string> extra;
    std::vector<int> opponents;
    bool expert;
  } cases[] = {
      {{}, everyOpponent(), false},
      {{"--levels", "10,1,5"}, {0, 4, 9}, false},
      {{"--levels", "7"}, {6}, false},
      {{"--opponent", "described"}, everyOpponent(), false},
      {{"--opponent", "expert"}, {kExpertSeat}, true},
  };
  for (const auto& c : cases) {
    // These four words are valid alone, so a failure in the loop comes from the extra ones.
    std::vector<std::string> arguments{"--policy", "greedy", "--matches", "2"};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const ParseResult result = parseArguments(arguments, 1);
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_EQ(result.options.opponents(), c.opponents) << ::testing::PrintToString(c.extra);
    EXPECT_EQ(result.options.expert, c.expert);
  }
  const ParseResult coach = parseArguments({"--policy", "coach", "--matches", "1"}, 1);
  ASSERT_EQ(coach.exitCode, 0) << coach.message;
  EXPECT_EQ(coach.options.policy.policy, app::AutoplayPolicy::Coach);
  // 0 means that no count was given. It can't be mistaken for a request, since "--samples 0" is
  // refused.
  EXPECT_EQ(coach.options.policy.samples, 0);
  EXPECT_EQ(parseArguments({"--policy", "coach", "--matches", "1", "--samples", "6"}, 1)
                .options.policy.samples,
            6);
}

// The header line names the options that choose the rows, and the expert's row has no level.
TEST(Report, NamesTheRowsChosenAndTheExpert) {
  Options options;
  // In order: the policy, its level (0, as the coach has none), its name and its samples.
  options.policy = {app::AutoplayPolicy::Coach, 0, "coach", 6};
  options.matches = 1;
  options.seed = 3;
  options.levels = {1, 5, 10};
  // A find result of 0 means that the text starts with this line. With no rows to print, the blank
  // line and the column headings still follow.
  EXPECT_EQ(formatTable(options, {})
                .find("simulate --policy coach --matches 1 --seed 3 "
                      "--levels 1,5,10 --samples 6\n\nopponent"),
            0u);
  // Levels and the expert exclude each other on the command line, so the levels are emptied before
  // the expert is chosen.
  options.levels.clear();
  options.expert = true;
  Tally expert;
  expert.expert = true;
  // The level is set on purpose: the row must still show "-" in its place. One match won of four
  // gives the 25.0%.
  expert.level = 10;
  expert.matches = 4;
  expert.matchesWon = 1;
  expert.hands = 20;
  const std::string table = formatTable(options, {expert});
  EXPECT_EQ(table.find("simulate --policy coach --matches 1 --seed 3 --opponent expert --samples"),
            0u);
  // The leading newline ties the match to the start of a row, and the spaces hold the column
  // widths.
  EXPECT_NE(table.find("\nExpert         -       4      20    25.0%"), std::string::npos) << table;
}

// No waits at all, whether the list is empty or all zeros, give -1, because 0 is a real median. An
// even number of waits takes the mean of the middle two: {1, 0, 0, 1} holds waits of 0 and 3
// frames, so 1.5.
TEST(KnockToMenu, TheMedianOfWaitsCountedByLength) {
  const struct {
    std::vector<long long> counts;  // counts[i]: waits of i frames
    double median;
  } cases[] = {
      // {2, 0, 1}: waits of 0, 0 and 2 frames; {0, 2, 1, 1}: of 1, 1, 2 and 3.
      {{}, -1.0},       {{0, 0, 0}, -1.0},   {{0, 1}, 1.0},
      {{2, 0, 1}, 0.0}, {{1, 0, 0, 1}, 1.5}, {{0, 2, 1, 1}, 1.5},
  };
  for (const auto& c : cases) {
    // Exact comparison is fine here: whole numbers and halves have exact doubles.
    EXPECT_EQ(medianFrames(c.counts), c.median) << ::testing::PrintToString(c.counts);
  }
  Options options;
  options.speed = game::GameSpeed::Fast;
  // Two waits of 6 frames and a longer one: the median is 6 frames, shown as 0.10 s, as at 60
  // frames a second. The mean would be larger, so this also tells the two apart.
  EXPECT_EQ(formatKnockToMenu(options, {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}),
            "\ngame speed Fast: from a knock to its hand-score menu, median 0.10 s of real time "
            "(3 knocks).\n");
}

// With z = 1.96, z squared is about 3.84. For 0 of 10 the upper end is 3.84 / (10 + 3.84) =
// 0.2775, and 10 of 10 mirrors it with 10 / 13.84 = 0.7225.
TEST(Wilson, MatchesKnownIntervals) {
  // 50 of 100: 40.4% to 59.6%; 0 of 10: 0% to 27.8%; 10 of 10: 72.2% to 100%.
  EXPECT_NEAR(wilson95(50, 100).low, 0.4038, 1e-4);
  // Expected values have four decimals, hence the tolerance of 1e-4. The ends at exactly 0 and 1
  // get 1e-12, which leaves room for rounding alone.
  EXPECT_NEAR(wilson95(50, 100).high, 0.5962, 1e-4);
  EXPECT_NEAR(wilson95(0, 10).low, 0.0, 1e-12);
  EXPECT_NEAR(wilson95(0, 10).high, 0.2775, 1e-4);
  EXPECT_NEAR(wilson95(10, 10).low, 0.7225, 1e-4);
  EXPECT_NEAR(wilson95(10, 10).high, 1.0, 1e-12);
}

// 25 matches make three blocks for each opponent. Summing by opponent shows that no match is lost
// or played twice, even if the blocks differ in size.
TEST(Blocks, CoverEveryMatchOfEveryOpponentOnceWithTheirOwnSeeds) {
  const std::vector<Block> blocks = blocksOf(25);
  std::vector<int> matches(kOpponents, 0);
  std::set<std::uint32_t> seeds;
  for (const Block& block : blocks) {
    matches[block.opponent] += block.matches;
    seeds.insert(blockSeed(9, block));
  }
  EXPECT_EQ(matches, std::vector<int>(kOpponents, 25));
  EXPECT_EQ(blocks.size(), 3u * kOpponents);
  // A set drops duplicates, so equal sizes mean that no two blocks share a seed. Blocks with a
  // common seed could repeat each other's games and make the sample look larger than it is.
  EXPECT_EQ(seeds.size(), blocks.size());
  // The run's own seed must matter too: the same block under 9 and 10 gets different seeds.
  EXPECT_NE(blockSeed(9, blocks[0]), blockSeed(10, blocks[0]));
}

// The blocks of a few opponents are those the whole table gives them, seeds included.
TEST(Blocks, OfSomeOpponentsAreTheirBlocksOfTheWholeTable) {
  const std::vector<Block> all = blocksOf(25);
  const std::vector<Block> some = blocksOf(25, {2, 7});
  // Two opponents with three blocks each.
  ASSERT_EQ(some.size(), 6u);
  for (const Block& block : some) {
    EXPECT_TRUE(block.opponent == 2 || block.opponent == 7);
    // Exactly one match is required: 0 would mean that choosing opponents renumbers or resizes
    // blocks, and 2 that opponent and number do not identify a block.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [&](const Block& b) {
                              return b.opponent == block.opponent && b.number == block.number &&
                                     b.matches == block.matches;
                            }),
              1);
  }
}

}  // namespace
}  // namespace simulate
