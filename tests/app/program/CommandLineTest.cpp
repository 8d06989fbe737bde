/*
 * Checks how parseCommandLine turns a list of arguments into a ParseResult. A result with outcome
 * Run carries filled-in Options, while Exit carries an exit code and a message to print. Accepted
 * command lines are compared field by field, including the defaults left when an option is absent.
 * Rejected ones go through one parameterized test, which holds each of them to the same shape of
 * error. No state is shared, since each test parses its own arguments.
 */
#include <cctype>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  // One command line carries many options at once, so an option that swallowed its neighbour's
  // value would show up here. The size is portrait, 720x1280, the reverse of the default 1280x720,
  // so neither swapped sides nor an ignored --size can pass.
  const ParseResult r = parseCommandLine(
      {"--headless",   "--seed",    "7",         "--prefs",      "p.json", "--size",  "720x1280",
       "--fullscreen", "--seconds", "3",         "--screenshot", "s.png",  "--after", "2.5",
       "--dump-state", "d.json",    "--gallery", "--settings",   "g.json", "--input", "i.jsonl"});
  // A fatal check, because the options mean little if parsing was refused; the parser's message
  // then says why.
  ASSERT_EQ(r.outcome, ParseResult::Outcome::Run) << r.message;
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.prefsPath, "p.json");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.seconds, 3.0);
  EXPECT_EQ(o.screenshotPath, "s.png");
  EXPECT_DOUBLE_EQ(o.screenshotAfter, 2.5);
  EXPECT_EQ(o.dumpStatePath, "d.json");
  EXPECT_TRUE(o.gallery);
  // Tells a size that was asked for from the default one, which width and height alone cannot do.
  EXPECT_TRUE(o.sizeGiven);
  EXPECT_EQ(o.settingsPath, "g.json");
  EXPECT_EQ(o.inputPath, "i.jsonl");
  // --autoplay is refused together with --input, so the policies are parsed from command lines of
  // their own.
  EXPECT_FALSE(o.autoplay.has_value());
  EXPECT_EQ(parseCommandLine({"--autoplay", "random"}).options.autoplay, AutoplayPolicy::Random);
  EXPECT_EQ(parseCommandLine({"--autoplay", "greedy"}).options.autoplay, AutoplayPolicy::Greedy);
  EXPECT_FALSE(o.hands.has_value());
  // --hands is refused without --autoplay, so the two are given together.
  EXPECT_EQ(parseCommandLine({"--autoplay", "greedy", "--hands", "30"}).options.hands, 30);
}

// A level names the computer opponent's rule of that level, played as greedy plays its hands.
TEST(CommandLineTest, AutoplayTakesRandomGreedyOrALevel) {
  struct Case {
    const char* name;
    AutoplayPolicy policy;
    std::optional<int> level;
  };
  // The plain policies must leave the level empty, while level-N gives Greedy plus the number N.
  // level-10 also catches a parser that reads a single digit, which would yield 1.
  for (const Case& c :
       {Case{"random", AutoplayPolicy::Random, std::nullopt},
        Case{"greedy", AutoplayPolicy::Greedy, std::nullopt},
        Case{"coach", AutoplayPolicy::Coach, std::nullopt},
        Case{"level-1", AutoplayPolicy::Greedy, 1}, Case{"level-3", AutoplayPolicy::Greedy, 3},
        Case{"level-10", AutoplayPolicy::Greedy, 10}}) {
    // All cases fail on the same lines, so the trace names the one at fault.
    SCOPED_TRACE(c.name);
    const ParseResult r = parseCommandLine({"--headless", "--autoplay", c.name, "--hands", "4"});
    ASSERT_EQ(r.outcome, ParseResult::Outcome::Run) << r.message;
    EXPECT_EQ(r.options.autoplay, c.policy);
    EXPECT_EQ(r.options.autoplayLevel, c.level);
    EXPECT_EQ(r.options.hands, 4);
  }
  EXPECT_FALSE(parseCommandLine({"--headless"}).options.autoplayLevel.has_value());
}

TEST(CommandLineTest, DefaultsOpenA1280x720WindowForever) {
  const ParseResult r = parseCommandLine({});
  ASSERT_EQ(r.outcome, ParseResult::Outcome::Run);
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
  // Seconds and seed stay empty instead of becoming 0, because 0 is a value a user may give for
  // either.
  EXPECT_FALSE(r.options.seconds.has_value());
  EXPECT_FALSE(r.options.seed.has_value());
  EXPECT_FALSE(r.options.sizeGiven);
}

TEST(CommandLineTest, HelpExitsWithZeroAndListsTheOptions) {
  const ParseResult r = parseCommandLine({"--help"});
  EXPECT_EQ(r.outcome, ParseResult::Outcome::Exit);
  EXPECT_EQ(r.exitCode, 0);
  // Samples two option names from the help text, so an option missing from the help is not noticed
  // unless it is one of these.
  EXPECT_NE(r.message.find("--screenshot"), std::string::npos);
  EXPECT_NE(r.message.find("--version"), std::string::npos);
}

TEST(CommandLineTest, VersionPrintsTheProgramAndItsVersionAndExitsWithZero) {
  const ParseResult r = parseCommandLine({"--version"});
  EXPECT_EQ(r.outcome, ParseResult::Outcome::Exit);
  EXPECT_EQ(r.exitCode, 0);
  // Full equality, so the message may carry no trailing newline or extra text.
  EXPECT_EQ(r.message, std::string("gin-rummy ") + programVersion());
  // The search alone would accept an empty version or a lone dot, so the first character must also
  // be a digit. The cast is needed because std::isdigit is undefined for negative char values.
  EXPECT_TRUE(std::string(programVersion()).find_first_not_of("0123456789.") == std::string::npos &&
              std::isdigit(static_cast<unsigned char>(programVersion()[0])))
      << programVersion();
}

struct BadCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::vector<std::string> arguments;
  std::string named;  // the message says this
};

class CommandLineErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrorTest, GivesOneClearMessageAndExitCode2) {
  // Code 2 sets a bad command line apart from --help and --version, which also end in Exit but
  // with 0.
  const ParseResult r = parseCommandLine(GetParam().arguments);
  EXPECT_EQ(r.outcome, ParseResult::Outcome::Exit);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.message.find(GetParam().named), std::string::npos) << r.message;
  // The message must fit on one line of fewer than 120 characters, even when it quotes the bad
  // argument.
  EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
  EXPECT_LT(r.message.size(), 120u) << r.message;
}

// Several cases sit just past a limit: 4294967296 is 2^32, which would wrap to seed 0 in 32 bits;
// level-0 and level-11 surround 1 to 10; 100001 is one hand too many. 1e400 is a well-formed
// number beyond the range of a double, so it must be reported as out of range, not as a
// non-number. Where an option lacks its companion, as --after without --screenshot, the message
// must name the missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrorTest,
    ::testing::Values(
        BadCase{"Unknown", {"--bogus"}, "--bogus"},
        BadCase{"SeedWord", {"--seed", "x"}, "--seed: \"x\" is not a whole number"},
        BadCase{"SeedNegative", {"--seed", "-3"}, "--seed: \"-3\" is not a whole number"},
        BadCase{"SeedTooLarge", {"--seed", "4294967296"}, "from 0 to 4294967295"},
        BadCase{"SeedMissing", {"--seed"}, "--seed"},
        BadCase{"SizeWord", {"--size", "big"}, "--size"},
        BadCase{"SizeSmall", {"--size", "10x10"}, "--size"},
        BadCase{"SizeHalf", {"--size", "1280x"}, "--size"},
        BadCase{"SizeLarge", {"--size", "99999x720"}, "--size"},
        BadCase{"SecondsWord", {"--seconds", "abc"}, "--seconds: \"abc\" is not a number"},
        BadCase{"SecondsNegative", {"--seconds", "-1"}, "zero or more"},
        BadCase{"SecondsHuge", {"--seconds", "1e400"}, "zero or more and finite"},
        BadCase{"SecondsInfinite", {"--seconds", "inf"}, "zero or more and finite"},
        BadCase{"SecondsTrailing", {"--seconds", "3s"}, "is not a number"},
        BadCase{"AfterAlone", {"--after", "2"}, "--screenshot"},
        BadCase{"AfterWord", {"--screenshot", "s.png", "--after", "soon"}, "--after: \"soon\""},
        BadCase{"PrefsEmpty", {"--prefs", ""}, "--prefs: the file name is empty"},
        BadCase{"PrefsSlash", {"--prefs", "no-such-folder/"}, "names a folder"},
        BadCase{"PrefsFolder", {"--prefs", "."}, "names a folder"},
        BadCase{"AutoplayWord",
                {"--autoplay", "clever"},
                "--autoplay: \"clever\" is not a policy; use random, greedy, coach or level-1 to "
                "level-10"},
        BadCase{"AutoplayLevelZero", {"--autoplay", "level-0"}, "\"level-0\" is not a policy"},
        BadCase{"AutoplayLevelEleven", {"--autoplay", "level-11"}, "\"level-11\" is not a policy"},
        BadCase{"AutoplayLevelWord", {"--autoplay", "level-x"}, "\"level-x\" is not a policy"},
        BadCase{"AutoplayLevelNone", {"--autoplay", "level-"}, "level-1 to level-10"},
        BadCase{"AutoplayLevelFraction", {"--autoplay", "level-2.5"}, "level-1 to level-10"},
        BadCase{"AutoplayLevelSigned", {"--autoplay", "level--3"}, "level-1 to level-10"},
        BadCase{"AutoplayAndInput", {"--autoplay", "greedy", "--input", "i.jsonl"}, "--input"},
        BadCase{"HandsAlone", {"--hands", "3"}, "--autoplay"},
        BadCase{"HandsZero", {"--autoplay", "greedy", "--hands", "0"}, "from 1 to 100000"},
        BadCase{"HandsWord", {"--autoplay", "greedy", "--hands", "many"}, "--hands: \"many\""},
        BadCase{"HandsTooMany", {"--autoplay", "greedy", "--hands", "100001"}, "from 1 to"},
        BadCase{"HandsFraction", {"--autoplay", "greedy", "--hands", "2.5"}, "--hands: \"2.5\""},
        BadCase{"Extra", {"extra"}, "extra"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(CommandLineTest, VerboseIsOffUnlessAsked) {
  EXPECT_FALSE(parseCommandLine({}).options.verbose);
  EXPECT_TRUE(parseCommandLine({"--verbose"}).options.verbose);
}

TEST(CommandLineTest, NoResumeIsOffUnlessAsked) {
  EXPECT_FALSE(parseCommandLine({}).options.noResume);
  EXPECT_TRUE(parseCommandLine({"--headless", "--no-resume"}).options.noResume);
}

TEST(CommandLineTest, ExpertIsOffUnlessAsked) {
  EXPECT_FALSE(parseCommandLine({"--headless"}).options.expert);
  EXPECT_TRUE(parseCommandLine({"--headless", "--expert"}).options.expert);
  // Unlike --input, --expert can be combined with --autoplay and --hands.
  EXPECT_TRUE(parseCommandLine({"--expert", "--autoplay", "coach", "--hands", "3"}).options.expert);
}

TEST(CommandLineTest, CheckIsOffUnlessAsked) {
  EXPECT_FALSE(parseCommandLine({}).options.check);
  EXPECT_TRUE(parseCommandLine({"--headless", "--check"}).options.check);
}

}  // namespace
}  // namespace app
