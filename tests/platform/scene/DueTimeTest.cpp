// The engine's next due time: the running time from which the next frame has something to do
// without new input, which a window sleeps until while the scene stands still.

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/testing/TestHarness.h"

namespace platform::test {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kTolerance = Scheduler::kTimeTolerance;

Routine waitSeconds(double seconds, int& resumed) {
  co_await WaitForSeconds{seconds};
  ++resumed;
}

Routine waitNextFrame(int& resumed) {
  co_await WaitForNextFrame{};
  ++resumed;
}

Routine waitEndOfFrame(int& resumed) {
  co_await WaitForEndOfFrame{};
  ++resumed;
}

struct Scene {
  TestHarness h;
  Host* host = nullptr;
  int resumed = 0;
  Scene() {
    h.buildScene([this](Engine& e) { host = &e.createObject("host").addComponent<Host>(); });
    h.step(3);  // the clock stands at 3 frames
  }
  double now() const { return h.engine().time(); }
};

struct DueCase {
  const char* name;
  std::function<void(Scene&)> setUp;
  // From the time now; kNever: nothing is due.
  double dueIn;
};

class DueTime : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueTime, IsTheEarliestWaitOrTheNextFrame) {
  Scene s;
  GetParam().setUp(s);
  const double due = s.h.engine().nextDueTime();
  if (GetParam().dueIn == kNever) {
    EXPECT_EQ(due, kNever);
  } else {
    EXPECT_NEAR(due, s.now() + GetParam().dueIn, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DueTime,
    ::testing::Values(
        DueCase{"nothing_waits", [](Scene&) {}, kNever},
        DueCase{"a_wait_of_seconds",
                [](Scene& s) { s.host->StartCoroutine(waitSeconds(0.5, s.resumed)); },
                0.5 - kTolerance},
        DueCase{"the_earliest_of_two",
                [](Scene& s) {
                  s.host->StartCoroutine(waitSeconds(2.0, s.resumed));
                  s.host->StartCoroutine(waitSeconds(0.3, s.resumed));
                },
                0.3 - kTolerance},
        DueCase{"a_wait_of_no_time",
                [](Scene& s) { s.host->StartCoroutine(waitSeconds(0.0, s.resumed)); }, 0.0},
        DueCase{"the_next_frame",
                [](Scene& s) { s.host->StartCoroutine(waitNextFrame(s.resumed)); }, 0.0},
        DueCase{"a_frame_end", [](Scene& s) { s.host->StartCoroutine(waitEndOfFrame(s.resumed)); },
                0.0},
        DueCase{"a_stopped_wait",
                [](Scene& s) {
                  s.host->StopCoroutine(s.host->StartCoroutine(waitSeconds(0.5, s.resumed)));
                },
                kNever},
        DueCase{"a_frame_asked_for",
                [](Scene& s) {
                  s.h.engine().wakeAt(s.now() + 1.25);
                  s.host->StartCoroutine(waitSeconds(2.0, s.resumed));
                },
                1.25},
        DueCase{"a_frame_asked_for_in_the_past",
                [](Scene& s) { s.h.engine().wakeAt(s.now() - 1.0); }, 0.0},
        DueCase{"a_frame_asked_for_holds_one_frame",
                [](Scene& s) {
                  s.h.engine().wakeAt(s.now() + 1.25);
                  s.h.step();
                },
                kNever},
        DueCase{"a_press_the_game_queued",
                [](Scene& s) {
                  s.h.engine().queuePointerEvent({PointerEvent::Kind::Down, 1.0f, 1.0f, true});
                },
                0.0},
        DueCase{"a_removal", [](Scene& s) { s.h.engine().destroy(*s.h.engine().find("host")); },
                0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A window that sleeps until the due time misses nothing: no routine resumes in a frame that
// starts before the due time said after the frame before it, and the frame that reaches it
// resumes the routine.
TEST(DueTime, NoRoutineResumesBeforeIt) {
  for (const double seconds : std::initializer_list<double>{0.02, 0.1, 0.1f, 0.3f, 1.0, 2.5}) {
    Scene s;
    s.host->StartCoroutine(waitSeconds(seconds, s.resumed));
    for (int frame = 0; frame < 200 && s.resumed == 0; ++frame) {
      const double due = s.h.engine().nextDueTime();
      s.h.step();
      EXPECT_EQ(s.resumed > 0, s.now() >= due) << seconds << " s, at " << s.now() << " s";
    }
    EXPECT_EQ(s.resumed, 1) << seconds << " s";
    EXPECT_EQ(s.h.engine().nextDueTime(), kNever);
  }
}

}  // namespace
}  // namespace platform::test
