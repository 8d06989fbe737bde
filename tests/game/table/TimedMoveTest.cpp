// The timed loop shared by the card flights and the menus' tweens: each rule keeps its own loop
// condition and kind of wait. Frames of 0.1 s; each move starts inside a frame's routine step, as
// the game's moves do.

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/table/TimedMove.h"
#include "platform/testing/TestHarness.h"

namespace game {
namespace {

using Journal = std::vector<std::string>;
using Wait = TimedMoveRule::Wait;

class Host : public platform::Component {};

std::string stepAt(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "step %.1f", t);
  return text;
}

platform::Routine startNextFrame(const platform::Engine& engine, TimedMoveRule rule,
                                 Journal& journal) {
  co_await platform::WaitForNextFrame{};
  journal.push_back("start");
  co_await TimedMove(engine, rule, [&journal](double t) { journal.push_back(stepAt(t)); });
  journal.push_back("end");
}

struct RuleCase {
  const char* move;
  TimedMoveRule rule;
  Journal journal;  // from the frame the move starts in
};

// A short, stable label in the test's listing.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.move; }

class TimedMoveTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(TimedMoveTest, StepsWaitsAndEnds) {
  const RuleCase& c = GetParam();
  platform::TestHarness harness({1280, 720}, 0.1);
  Journal journal;
  harness.backend().onRender = [&](platform::Engine&) { journal.push_back("render"); };
  Host* host = nullptr;
  harness.buildScene(
      [&](platform::Engine& e) { host = &e.createObject("host").addComponent<Host>(); });
  host->StartCoroutine(startNextFrame(harness.engine(), c.rule, journal));
  harness.step(6);
  while (!journal.empty() && journal.back() == "render") journal.pop_back();
  EXPECT_EQ(journal, c.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TimedMoveTest,
    ::testing::Values(
        // The card flight: while t < travel time, one frame per step; landing in the frame after
        // the last step.
        RuleCase{
            "flight",
            {0.3, false, Wait::NextFrame},
            {"start", "step 0.0", "render", "step 0.1", "render", "step 0.2", "render", "end"}},
        // A travel time of 0 lands inside the call that starts it.
        RuleCase{"instant flight", {0.0, false, Wait::NextFrame}, {"start", "end"}},
        // The slide and the scale: while t <= duration, after each frame's render; the frame the
        // move starts in counts, so the step at the end of it sees 0.1.
        RuleCase{"slide",
                 {0.3, true, Wait::EndOfFrame},
                 {"start", "step 0.0", "render", "step 0.1", "render", "step 0.2", "render",
                  "step 0.3", "render", "end"}},
        RuleCase{"slide of no time",
                 {0.0, true, Wait::EndOfFrame},
                 {"start", "step 0.0", "render", "end"}},
        // The fade of s = 0.5: its counter t / s stops at s, so it runs while t < s * s.
        RuleCase{
            "fade",
            {0.25, false, Wait::EndOfFrame},
            {"start", "step 0.0", "render", "step 0.1", "render", "step 0.2", "render", "end"}}),
    [](const auto& info) {
      std::string name = info.param.move;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

}  // namespace
}  // namespace game
