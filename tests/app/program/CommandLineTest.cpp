#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  const ParseResult r =
      parseCommandLine({"--headless", "--seed", "7", "--prefs", "p.json", "--size", "720x1280",
                        "--fullscreen", "--seconds", "3", "--screenshot", "s.png", "--after", "2.5",
                        "--dump-state", "d.json", "--gallery", "--settings", "g.json"});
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
  EXPECT_TRUE(o.sizeGiven);
  EXPECT_EQ(o.settingsPath, "g.json");
}

TEST(CommandLineTest, DefaultsOpenA1280x720WindowForever) {
  const ParseResult r = parseCommandLine({});
  ASSERT_EQ(r.outcome, ParseResult::Outcome::Run);
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
  EXPECT_FALSE(r.options.seconds.has_value());
  EXPECT_FALSE(r.options.seed.has_value());
  EXPECT_FALSE(r.options.sizeGiven);
}

TEST(CommandLineTest, HelpExitsWithZeroAndListsTheOptions) {
  const ParseResult r = parseCommandLine({"--help"});
  EXPECT_EQ(r.outcome, ParseResult::Outcome::Exit);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.message.find("--screenshot"), std::string::npos);
}

struct BadCase {
  std::vector<std::string> arguments;
  std::string named;  // the message names what is wrong
};

class CommandLineErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrorTest, GivesOneClearMessageAndExitCode2) {
  const ParseResult r = parseCommandLine(GetParam().arguments);
  EXPECT_EQ(r.outcome, ParseResult::Outcome::Exit);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.message.find(GetParam().named), std::string::npos) << r.message;
  EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrorTest,
    ::testing::Values(BadCase{{"--bogus"}, "--bogus"}, BadCase{{"--seed", "x"}, "--seed"},
                      BadCase{{"--seed", "-3"}, "--seed"}, BadCase{{"--seed"}, "--seed"},
                      BadCase{{"--size", "big"}, "--size"}, BadCase{{"--size", "10x10"}, "--size"},
                      BadCase{{"--size", "1280x"}, "--size"},
                      BadCase{{"--size", "99999x720"}, "--size"},
                      BadCase{{"--seconds", "-1"}, "--seconds"},
                      BadCase{{"--after", "2"}, "--screenshot"},
                      BadCase{{"--screenshot", "s.png", "--after", "soon"}, "--after"},
                      BadCase{{"extra"}, "extra"}));

}  // namespace
}  // namespace app
