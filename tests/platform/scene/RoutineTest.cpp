// Timed routines: start, timing of each wait, FIFO order, routines starting routines, child
// routines, stopping and freeing.

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/testing/TestHarness.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Where a routine resumed: the frame, and whether that frame had already rendered.
struct Moment {
  // A frame of -1 means "not resumed yet". The timing test steps until frame is at least 0, so a
  // default Moment can never pass for a result.
  std::int64_t frame = -1;
  bool afterRender = false;
  friend bool operator==(const Moment&, const Moment&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Moment& m) {
    return os << "frame " << m.frame << (m.afterRender ? " after render" : " before render");
  }
};

// The callbacks capture this, and host and renderedFrame are filled in through it. A Clocked must
// therefore stay where it was constructed, since a copy or move would leave the callbacks writing
// to the old object.
struct Clocked {
  TestHarness h;
  Host* host = nullptr;
  // Starts at 0, which equals the frame count before the first step. That is why now() also asks
  // for a frame count above 0: otherwise frame 0 would count as already rendered.
  std::int64_t renderedFrame = 0;
  Clocked(double step = 1.0 / 60.0) : h({1280, 720}, step) {
    h.backend().onRender = [this](Engine& e) { renderedFrame = e.frameCount(); };
    h.buildScene([this](Engine& e) { host = &e.createObject("host").addComponent<Host>(); });
  }
  Moment now() const {
    return {h.engine().frameCount(),
            renderedFrame == h.engine().frameCount() && h.engine().frameCount() > 0};
  }
};

enum class Wait { Seconds, NextFrame, EndOfFrame };

struct TimingCase {
  const char* name;
  double frameStep;
  Wait wait;
  // Read only for Wait::Seconds; the rows for the other two kinds pass 0.0.
  double seconds;
  std::int64_t startInUpdateOfFrame;  // 0: started between frames, before the first
  Moment expected;
};

// Runs atFrame from inside the update pass of one chosen frame, so a test can begin a wait in the
// middle of a frame instead of between two frames.
class Starter : public Component {
 public:
  std::function<void()> atFrame;
  std::int64_t frame = 0;
  void onUpdate() override {
    if (engine().frameCount() == frame && atFrame) {
      atFrame();
    }
  }
};

// The routine's frame keeps references to c and resumed, so both must outlive it, while wait and
// seconds are copied in. The result is written only after the wait, which makes it the signal that
// the routine resumed.
Routine waitOnce(Wait wait, double seconds, Clocked& c, Moment& resumed) {
  switch (wait) {
    case Wait::Seconds:
      co_await WaitForSeconds{seconds};
      break;
    case Wait::NextFrame:
      co_await WaitForNextFrame{};
      break;
    case Wait::EndOfFrame:
      co_await WaitForEndOfFrame{};
      break;
  }
  resumed = c.now();
}

class RoutineTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(RoutineTiming, ResumesInTheExpectedFrame) {
  const TimingCase& tc = GetParam();
  Clocked c(tc.frameStep);
  Moment resumed;
  if (tc.startInUpdateOfFrame == 0) {
    c.host->StartCoroutine(waitOnce(tc.wait, tc.seconds, c, resumed));
  } else {
    auto& starter = c.h.engine().createObject("starter").addComponent<Starter>();
    starter.frame = tc.startInUpdateOfFrame;
    // The callback captures locals by reference, which holds because it runs inside runUntil
    // below. Here the clock already stands at frame 3 when the wait begins, so 0.1 s (6 steps)
    // ends in frame 9, while an end-of-frame wait still ends in frame 3.
    starter.atFrame = [&] { starter.StartCoroutine(waitOnce(tc.wait, tc.seconds, c, resumed)); };
  }
  // The limit of 200 steps turns a routine that never resumes into a failed check instead of an
  // endless loop. The longest row needs 60 steps.
  EXPECT_TRUE(c.h.runUntil([&] { return resumed.frame >= 0; }, 200));
  EXPECT_EQ(resumed, tc.expected);
}

constexpr double k60 = 1.0 / 60.0;
// A timed wait ends in the first frame whose time reaches the due time: 0.02 s lies between 1/60
// and 2/60, so it ends in frame 2, and 0.25 s with steps of 0.1 ends in frame 3. The float rows
// guard the rounding: 0.1f is slightly more than 0.1, yet it must still end in frame 6 and not
// slip to 7, just as 0.3f must end in frame 18.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineTiming,
    ::testing::Values(
        TimingCase{"zero_seconds_next_frame", k60, Wait::Seconds, 0.0, 0, {1, false}},
        TimingCase{"negative_seconds_next_frame", k60, Wait::Seconds, -1.0, 0, {1, false}},
        TimingCase{"one_step", k60, Wait::Seconds, 1.0 / 60.0, 0, {1, false}},
        TimingCase{"just_over_one_step", k60, Wait::Seconds, 0.02, 0, {2, false}},
        TimingCase{"tenth_second", k60, Wait::Seconds, 0.1, 0, {6, false}},
        TimingCase{"tenth_second_as_float", k60, Wait::Seconds, 0.1f, 0, {6, false}},
        TimingCase{"card_speed_float", k60, Wait::Seconds, 0.3f, 0, {18, false}},
        TimingCase{"one_second", k60, Wait::Seconds, 1.0, 0, {60, false}},
        TimingCase{"tenth_second_from_frame_3", k60, Wait::Seconds, 0.1, 3, {9, false}},
        TimingCase{"zero_seconds_from_frame_3", k60, Wait::Seconds, 0.0, 3, {4, false}},
        TimingCase{"coarse_step", 0.1, Wait::Seconds, 0.25, 0, {3, false}},
        TimingCase{"next_frame", k60, Wait::NextFrame, 0.0, 0, {1, false}},
        TimingCase{"next_frame_from_frame_3", k60, Wait::NextFrame, 0.0, 3, {4, false}},
        TimingCase{"end_of_frame", k60, Wait::EndOfFrame, 0.0, 0, {1, true}},
        TimingCase{"end_of_frame_from_frame_3", k60, Wait::EndOfFrame, 0.0, 3, {3, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, AreCreatedSuspendedAndStartRunsThemToTheirFirstWait) {
  Clocked c;
  Journal j;
  // A lambda's captures live in the closure object, not in the coroutine's frame. The closure must
  // therefore outlive the routine, which is why it is a named local here and not a temporary.
  auto body = [&]() -> Routine {
    j.push_back("before wait");
    co_await WaitForNextFrame{};
    j.push_back("after wait");
  };
  Routine r = body();
  // The call has only built the routine; an entry at this point would mean that the body ran
  // before it was given to a component.
  EXPECT_TRUE(j.empty());
  EXPECT_TRUE(r.valid());
  RoutineHandle handle = c.host->StartCoroutine(std::move(r));
  EXPECT_THAT(j, ElementsAre("before wait"));
  EXPECT_TRUE(c.h.engine().scheduler().isAlive(handle));
  c.h.step();
  EXPECT_THAT(j, ElementsAre("before wait", "after wait"));
  // An ended routine is no longer tracked.
  EXPECT_FALSE(c.h.engine().scheduler().isAlive(handle));
  EXPECT_EQ(c.h.engine().scheduler().size(), 0u);
}

TEST(Routines, ARoutineWithoutWaitsEndsInsideStart) {
  Clocked c;
  int runs = 0;
  auto body = [&]() -> Routine {
    ++runs;
    co_return;
  };
  // The routine is over before the handle is returned, so a handle may refer to a routine that has
  // already ended; isAlive then answers false.
  RoutineHandle handle = c.host->StartCoroutine(body());
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(c.h.engine().scheduler().isAlive(handle));
}

// The name is taken by value so that the coroutine's frame owns a copy. A reference would dangle,
// because the caller's string goes at the end of each loop pass, long before the wait is over.
Routine named(Journal& j, std::string name, double seconds) {
  co_await WaitForSeconds{seconds};
  j.push_back(name);
}

TEST(Routines, WaitersResumeInTheOrderTheyBeganWaiting) {
  Clocked c;
  Journal j;
  // All due in frame 6 (time 0.1): five that began at time 0, then one that began at frame 3.
  for (int i = 0; i < 5; ++i) {
    std::string name = "R";
    name += std::to_string(i);  // (not "R" + ...: g++ 12 -O3 warns falsely, -Wrestrict)
    c.host->StartCoroutine(named(j, name, 0.1));
  }
  auto& starter = c.h.engine().createObject("starter").addComponent<Starter>();
  starter.frame = 3;
  // Begun at 3/60 = 0.05 s with 0.05 s to wait, this one is due at 0.1 s like the others. It must
  // still come last, since equal due times are settled by who began waiting first.
  starter.atFrame = [&] { starter.StartCoroutine(named(j, "late", 0.1 - 3.0 / 60.0)); };
  // Five steps reach about 0.083 s, so nothing is due yet; the sixth makes all six due together.
  c.h.step(5);
  EXPECT_TRUE(j.empty());
  c.h.step();
  EXPECT_THAT(j, ElementsAre("R0", "R1", "R2", "R3", "R4", "late"));
}

TEST(Routines, EndOfFrameWaitersResumeInOrderAndAWaitBegunThereIsForTheNextFrame) {
  Clocked c;
  Journal j;
  auto body = [&](std::string name) -> Routine {
    co_await WaitForEndOfFrame{};
    j.push_back(name + " " + std::to_string(c.h.engine().frameCount()));
    // This wait begins while the end-of-frame waiters of frame 1 are being resumed. If it joined
    // that same round, the first step would write "a 1" and "b 1" twice.
    co_await WaitForEndOfFrame{};
    j.push_back(name + " " + std::to_string(c.h.engine().frameCount()));
  };
  c.host->StartCoroutine(body("a"));
  c.host->StartCoroutine(body("b"));
  c.h.step();
  EXPECT_THAT(j, ElementsAre("a 1", "b 1"));
  c.h.step();
  EXPECT_THAT(j, ElementsAre("a 1", "b 1", "a 2", "b 2"));
}

TEST(Routines, ARoutineStartedDuringATickRunsAtOnceThenWhenItsOwnWaitSays) {
  Clocked c;
  Journal j;
  auto child = [&](std::string name, Wait wait) -> Routine {
    j.push_back(name + " begins in frame " + std::to_string(c.h.engine().frameCount()));
    if (wait == Wait::NextFrame) {
      co_await WaitForNextFrame{};
    } else if (wait == Wait::EndOfFrame) {
      co_await WaitForEndOfFrame{};
    } else {
      // A wait of zero seconds begun during a tick must not end in that tick. Begun in frame 2, it
      // resumes in frame 3, like the next-frame wait.
      co_await WaitForSeconds{0.0};
    }
    j.push_back(name + " resumes in frame " + std::to_string(c.h.engine().frameCount()) +
                (c.now().afterRender ? " after render" : ""));
  };
  auto parent = [&]() -> Routine {
    co_await WaitForSeconds{2.0 / 60.0};
    j.push_back("parent resumes in frame " + std::to_string(c.h.engine().frameCount()));
    // StartCoroutine works like a plain call: the child runs to its first wait, then control
    // returns here. All three "begins" lines therefore precede "parent goes on". The child started
    // last resumes first, because the end of frame 2 comes before frame 3.
    c.host->StartCoroutine(child("next", Wait::NextFrame));
    c.host->StartCoroutine(child("zero", Wait::Seconds));
    c.host->StartCoroutine(child("end", Wait::EndOfFrame));
    j.push_back("parent goes on");
  };
  c.host->StartCoroutine(parent());
  c.h.step(3);
  EXPECT_THAT(j, ElementsAre("parent resumes in frame 2", "next begins in frame 2",
                             "zero begins in frame 2", "end begins in frame 2", "parent goes on",
                             "end resumes in frame 2 after render", "next resumes in frame 3",
                             "zero resumes in frame 3"));
}

Routine countdown(Journal& j, int frames, int& freed) {
  // A local of the coroutine's frame, so freed goes up when that frame is destroyed, whether the
  // body ran to its end or was dropped while waiting.
  DtorCounter counter(freed);
  for (int i = 0; i < frames; ++i) {
    co_await WaitForNextFrame{};
  }
  j.push_back("child done");
}

Routine failing() {
  // Waiting first means the throw happens in a later frame, when the child is resumed, and not
  // while the parent is still making the call.
  co_await WaitForNextFrame{};
  throw std::runtime_error("child failed");
}

TEST(Routines, ARoutineCanAwaitAChildRoutineToItsEnd) {
  Clocked c;
  Journal j;
  int freed = 0;
  auto parent = [&]() -> Routine {
    j.push_back("parent begins");
    // The child ends in frame 2 and the parent goes on in that same frame, without losing one. The
    // failing child then begins in frame 2 and throws in frame 3, where the exception comes out of
    // the co_await and can be caught like one from a normal call. Hence the three steps below.
    co_await countdown(j, 2, freed);
    j.push_back("parent after child in frame " + std::to_string(c.h.engine().frameCount()));
    try {
      co_await failing();
    } catch (const std::runtime_error& e) {
      j.push_back(std::string("caught ") + e.what());
    }
  };
  c.host->StartCoroutine(parent());
  EXPECT_THAT(j, ElementsAre("parent begins"));
  c.h.step(3);
  EXPECT_THAT(j, ElementsAre("parent begins", "child done", "parent after child in frame 2",
                             "caught child failed"));
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(c.h.engine().scheduler().size(), 0u);
}

Routine instant(int& n) {
  ++n;
  co_return;
}

TEST(Routines, ManyChildrenThatEndWithoutWaitingUseNoStack) {
  Clocked c;
  int n = 0;
  auto parent = [&]() -> Routine {
    // If each finished child resumed the parent by a nested call, 200000 of them would exhaust the
    // stack. The first loop runs inside StartCoroutine and the second inside a step, so both ways
    // into the routine are covered.
    for (int i = 0; i < 200000; ++i) {
      co_await instant(n);
    }
    co_await WaitForNextFrame{};
    for (int i = 0; i < 200000; ++i) {
      co_await instant(n);
    }
  };
  c.host->StartCoroutine(parent());
  EXPECT_EQ(n, 200000);
  c.h.step();
  EXPECT_EQ(n, 400000);
  EXPECT_EQ(c.h.engine().scheduler().size(), 0u);
}

// Each level first awaits the one below and only then begins its own wait of one step, so the
// waits add up. From depth 2, level 0 ends in frame 1, level 1 in frame 2 and level 2 in frame 3.
Routine level(Journal& j, Clocked& c, int depth) {
  if (depth > 0) {
    co_await level(j, c, depth - 1);
  }
  co_await WaitForSeconds{1.0 / 60.0};
  j.push_back("level " + std::to_string(depth) + " ends in frame " +
              std::to_string(c.h.engine().frameCount()));
}

TEST(Routines, NestedChildrenWithWaitsResumeTheirParentsInTurn) {
  Clocked c;
  Journal j;
  c.host->StartCoroutine(level(j, c, 2));
  c.h.step(4);
  EXPECT_THAT(j, ElementsAre("level 0 ends in frame 1", "level 1 ends in frame 2",
                             "level 2 ends in frame 3"));
}

TEST(Routines, StoppingAParentFreesTheChildItAwaits) {
  Clocked c;
  Journal j;
  int freed = 0;
  int parentFreed = 0;
  auto parent = [&]() -> Routine {
    DtorCounter mine(parentFreed);
    co_await countdown(j, 100, freed);
    j.push_back("never");
  };
  RoutineHandle handle = c.host->StartCoroutine(parent());
  c.h.step(3);
  // After three steps the child still has 97 waits to go. The handle names only the parent, but
  // destroying the parent's frame must destroy the child it awaits too, and both counters are
  // checked before any further step.
  c.host->StopCoroutine(handle);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(parentFreed, 1);
  // These steps would reach the child's pending wait if it were still queued, and would then
  // resume a destroyed frame.
  c.h.step(3);
  EXPECT_TRUE(j.empty());
}

Routine waitForever(int& freed, Journal* j = nullptr) {
  DtorCounter counter(freed);
  // A million seconds is 60 million frames at the default step, far beyond what a test runs, so
  // the routine ends only by being stopped or torn down.
  co_await WaitForSeconds{1.0e6};
  if (j != nullptr) {
    j->push_back("resumed");
  }
}

TEST(Routines, StopCoroutineAndStopAllCoroutinesFreeWaitingRoutines) {
  Clocked c;
  int freed = 0;
  RoutineHandle one = c.host->StartCoroutine(waitForever(freed));
  c.host->StartCoroutine(waitForever(freed));
  c.host->StartCoroutine(waitForever(freed));
  auto& other = c.h.engine().createObject("other").addComponent<Host>();
  RoutineHandle others = other.StartCoroutine(waitForever(freed));
  // The scheduler counts the routines of all components together: three of host and one of the
  // other.
  EXPECT_EQ(c.h.engine().scheduler().size(), 4u);
  c.host->StopCoroutine(others);  // not this component's routine: ignored
  EXPECT_EQ(freed, 0);
  c.host->StopCoroutine(one);
  EXPECT_EQ(freed, 1);
  c.host->StopCoroutine(one);  // already gone
  // Only the two routines still owned by host are left to stop, which takes freed from 1 to 3; the
  // other component's routine must stay.
  c.host->StopAllCoroutines();
  EXPECT_EQ(freed, 3);
  EXPECT_EQ(c.h.engine().scheduler().size(), 1u);
  EXPECT_EQ(c.h.engine().scheduler().countOwnedBy(&other), 1u);
  c.h.step();
  // Nobody stops this last routine by hand. It has to go with the object that owns it.
  c.h.engine().destroy(other.object());
  c.h.step();
  EXPECT_EQ(freed, 4);
  EXPECT_EQ(c.h.engine().scheduler().size(), 0u);
}

TEST(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
  Clocked c;
  Journal j;
  int freed = 0;
  auto body = [&]() -> Routine {
    DtorCounter counter(freed);
    co_await WaitForNextFrame{};
    // The routine is running at this moment, so its frame cannot be destroyed under it. It goes on
    // to the next co_await and is freed there, which is why the next line is still written.
    c.host->StopAllCoroutines();
    j.push_back("still running until the wait");
    co_await WaitForNextFrame{};
    j.push_back("never");
  };
  c.host->StartCoroutine(body());
  c.h.step(3);
  EXPECT_THAT(j, ElementsAre("still running until the wait"));
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(c.h.engine().scheduler().size(), 0u);
}

TEST(Routines, ARoutineStoppedByAnotherDueInTheSameStepDoesNotResume) {
  Clocked c;
  Journal j;
  int freed = 0;
  auto& victimHost = c.h.engine().createObject("victim").addComponent<Host>();
  auto killer = [&]() -> Routine {
    co_await WaitForNextFrame{};
    victimHost.StopAllCoroutines();
    j.push_back("killer");
  };
  auto victim = [&]() -> Routine {
    DtorCounter counter(freed);
    co_await WaitForNextFrame{};
    j.push_back("victim");
  };
  // Starting order matters: both waits are due in frame 1 and the killer, having begun first,
  // resumes first. The other way round, the victim would write its line before it could be
  // stopped.
  c.host->StartCoroutine(killer());
  victimHost.StartCoroutine(victim());
  c.h.step(2);
  EXPECT_THAT(j, ElementsAre("killer"));
  EXPECT_EQ(freed, 1);
}

TEST(Routines, ARoutineOfADestroyedObjectRunsUntilTheEndOfTheFrameThenIsFreed) {
  Clocked c;
  Journal j;
  int freed = 0;
  auto& doomed = c.h.engine().createObject("doomed").addComponent<Host>();
  auto body = [&]() -> Routine {
    DtorCounter counter(freed);
    co_await WaitForNextFrame{};
    // Destruction is put off to the end of the frame, so the routine keeps running and even its
    // end-of-frame wait in frame 1 is honoured. The object goes after that, so the wait for the
    // next frame never ends. From then on, doomed is a dangling reference.
    doomed.engine().destroy(doomed.object());
    j.push_back("destroyed my object");
    co_await WaitForEndOfFrame{};
    j.push_back("end of that frame");
    co_await WaitForNextFrame{};
    j.push_back("never");
  };
  doomed.StartCoroutine(body());
  c.h.step(3);
  EXPECT_THAT(j, ElementsAre("destroyed my object", "end of that frame"));
  EXPECT_EQ(freed, 1);
}

TEST(Routines, AnExceptionInARoutineLeavesStepAndTheRoutineIsFreed) {
  Clocked c;
  int freed = 0;
  auto body = [&]() -> Routine {
    DtorCounter counter(freed);
    co_await WaitForNextFrame{};
    throw std::runtime_error("boom");
  };
  c.host->StartCoroutine(body());
  // With no parent to catch it, the exception passes through the scheduler to the caller of
  // step(). The routine must be gone by then, and not stay queued to be resumed again.
  EXPECT_THROW(c.h.step(), std::runtime_error);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(c.h.engine().scheduler().size(), 0u);
  c.h.step();  // the engine goes on
}

TEST(Routines, EngineTeardownFreesEveryWaitingRoutine) {
  int freed = 0;
  auto endOfFrame = [&]() -> Routine {
    DtorCounter counter(freed);
    co_await WaitForEndOfFrame{};
  };
  {
    // The inner scope destroys the engine before freed is checked. The counter and the closure are
    // declared outside it, because the routines' frames still refer to them while they are torn
    // down. Ten timed waits and one end-of-frame wait make 11, so both kinds of waiting are
    // covered.
    Clocked c;
    for (int i = 0; i < 10; ++i) {
      c.host->StartCoroutine(waitForever(freed));
    }
    c.host->StartCoroutine(endOfFrame());
  }
  EXPECT_EQ(freed, 11);
}

}  // namespace
}  // namespace platform::test
