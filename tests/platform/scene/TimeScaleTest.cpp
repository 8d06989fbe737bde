// The engine's time scale: the game clock (time, deltaTime, WaitForSeconds) runs at the scale
// times the backend's steps, the real clock (realTime, realDeltaTime, WaitForRealSeconds and the
// headless mixer's playback) at the steps themselves.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/audio/AudioMixer.h"
#include "platform/testing/TestHarness.h"

namespace platform::test {
namespace {

// The coroutine's frame keeps resumedIn and engine as references, so both must still be alive when
// the wait ends and the frame number is written.
Routine waitGame(double seconds, std::int64_t& resumedIn, Engine& engine) {
  co_await WaitForSeconds{seconds};
  resumedIn = engine.frameCount();
}

Routine waitReal(double seconds, std::int64_t& resumedIn, Engine& engine) {
  co_await WaitForRealSeconds{seconds};
  resumedIn = engine.frameCount();
}

struct Scaled {
  TestHarness h;
  Host* host = nullptr;
  explicit Scaled(double scale) {
    h.buildScene([this](Engine& e) { host = &e.createObject("host").addComponent<Host>(); });
    h.engine().setTimeScale(scale);
  }
};

struct WaitCase {
  const char* name;
  double scale;
  bool real;
  double seconds;
  // For a game wait this is seconds * 60 / scale rounded up, for a real wait seconds * 60, and at
  // least 1: a wait of no time still resumes in the next frame.
  std::int64_t frame;  // the frame it resumes in, at 1/60 s steps
};

class ScaledWait : public ::testing::TestWithParam<WaitCase> {};

// -1 stands for "not resumed yet". The limit of 200 frames lies well above the longest case, 86,
// so a wait that never ends fails the test instead of hanging it.
TEST_P(ScaledWait, ResumesInTheFrameItsClockReachesTheEnd) {
  const WaitCase& c = GetParam();
  Scaled s(c.scale);
  std::int64_t resumedIn = -1;
  s.host->StartCoroutine(c.real ? waitReal(c.seconds, resumedIn, s.h.engine())
                                : waitGame(c.seconds, resumedIn, s.h.engine()));
  EXPECT_TRUE(s.h.runUntil([&] { return resumedIn >= 0; }, 200));
  EXPECT_EQ(resumedIn, c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaledWait,
    ::testing::Values(WaitCase{"normal_game_second", 1.0, false, 1.0, 60},
                      WaitCase{"fast_game_second", 1.6, false, 1.0, 38},     // 37.5 frames
                      WaitCase{"relaxed_game_second", 0.7, false, 1.0, 86},  // 85.7 frames
                      WaitCase{"fast_card_flight", 1.6, false, 0.3f, 12},    // 11.25 frames
                      WaitCase{"fast_next_frame", 1.6, false, 0.0, 1},
                      WaitCase{"fast_real_second", 1.6, true, 1.0, 60},
                      WaitCase{"relaxed_real_second", 0.7, true, 1.0, 60},
                      WaitCase{"real_no_time", 0.7, true, 0.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeScale, ScalesTheGameClockAndLeavesTheRealOne) {
  AudioMixer mixer;
  // Declared before the backend that takes its address, and the backend before the engine, so each
  // is destroyed after its user.
  HeadlessBackend backend(HeadlessBackend::kDefaultScreen, 1.0 / 60.0, &mixer);
  Engine engine(backend);
  engine.setTimeScale(1.6);
  for (int i = 0; i < 60; ++i) engine.step();
  EXPECT_NEAR(engine.time(), 1.6, 1e-9);
  EXPECT_NEAR(engine.deltaTime(), 1.6 / 60.0, 1e-12);
  EXPECT_NEAR(engine.realTime(), 1.0, 1e-9);
  EXPECT_NEAR(engine.realDeltaTime(), 1.0 / 60.0, 1e-12);
  EXPECT_NEAR(mixer.time(), 1.0, 1e-6);  // playback, and so the pitch, follows the real clock
}

TEST(TimeScale, ANewScaleCountsFromTheNextFrameAndAWaitKeepsItsGameTimeEnd) {
  Scaled s(1.0);
  std::int64_t resumedIn = -1;
  s.host->StartCoroutine(waitGame(1.0, resumedIn, s.h.engine()));
  s.h.step(30);  // half a second of game time
  s.h.engine().setTimeScale(2.0);
  EXPECT_NEAR(s.h.engine().time(), 0.5, 1e-9);
  // The first 30 frames gave 0.5 s and stay as counted. At scale 2 each frame adds 1/30 s, so 14
  // more reach about 0.967 s, short of the end at 1.0, and the 15th reaches it.
  s.h.step(14);
  EXPECT_EQ(resumedIn, -1);
  s.h.step();
  EXPECT_EQ(resumedIn, 45);  // the other half second in 15 frames of 1/30 s
}

TEST(TimeScale, TheDueTimeOfARealWaitIsOnTheGameClock) {
  Scaled s(1.6);
  s.h.step(3);
  std::int64_t resumedIn = -1;
  s.host->StartCoroutine(waitReal(0.5, resumedIn, s.h.engine()));
  const double now = s.h.engine().time();
  // Three steps put the game clock at 0.08 s. Half a real second is 0.8 s of game time, so the
  // wait is due at 0.88; the game wait added next is due at 0.58 and becomes the nearest.
  EXPECT_NEAR(s.h.engine().nextDueTime(), now + 0.5 * 1.6, 1e-5);
  s.host->StartCoroutine(waitGame(0.5, resumedIn, s.h.engine()));
  EXPECT_NEAR(s.h.engine().nextDueTime(), now + 0.5, 1e-5);
}

TEST(TimeScale, RefusesAScaleThatIsNotAPositiveNumber) {
  for (const double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    // A new fixture for each value keeps the log checks independent, and starting from 1.6 shows
    // that a refused scale leaves the previous one in place instead of resetting it to 1.
    Scaled s(1.6);
    s.h.engine().setTimeScale(bad);
    EXPECT_EQ(s.h.engine().timeScale(), 1.6) << bad;
    EXPECT_TRUE(s.h.log().contains("is not a positive number")) << bad;
  }
}

}  // namespace
}  // namespace platform::test
