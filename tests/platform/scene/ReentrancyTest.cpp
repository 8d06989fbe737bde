// The engine called back from inside itself: scene loads asked for while a scene is being built or
// a routine runs, routines started or stopped while routines are torn down, objects and components
// made while the engine walks its lists, failures in the middle of a step. Run under the sanitizer
// build, a use of freed memory in any of these fails the test.

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/testing/TestHarness.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// ---- Scene loads asked for from inside a scene load, between frames

enum class AskFrom { Builder, CreationHook, SceneStartHook };

// On scene "first": asks for scene "second" from where the case says, then keeps using itself.
class Asker : public Component {
 public:
  Asker(Journal& journal, AskFrom from) : entries(&journal), hook(from) {}
  void onCreate() override {
    if (hook == AskFrom::CreationHook) {
      engine().loadScene("second");
    }
    entries->push_back("create " + object().name);
  }
  void onSceneStart() override {
    if (hook == AskFrom::SceneStartHook) {
      engine().loadScene("second");
    }
    entries->push_back("start " + object().name);
  }

 private:
  Journal* entries;
  AskFrom hook;
};

struct NestedLoadCase {
  const char* name;
  AskFrom from;
};

class NestedLoad : public ::testing::TestWithParam<NestedLoadCase> {};

TEST_P(NestedLoad, WaitsUntilTheSceneBeingBuiltHasStarted) {
  const NestedLoadCase& tc = GetParam();
  TestHarness h;
  Journal j;
  h.registerScene("first", [&](Engine& e) {
    SceneObject& asker = e.createObject("asker");
    if (tc.from == AskFrom::Builder) {
      e.loadScene("second");
    }
    asker.addComponent<Asker>(j, tc.from);
    asker.name = "asker";  // the builder goes on with its objects after asking
    e.createObject("after").addComponent<Recorder>(j, false);
  });
  h.registerScene("second", [&](Engine& e) {
    j.push_back("build second");
    e.createObject("second").addComponent<Recorder>(j, false);
  });
  ASSERT_TRUE(h.loadScene("first"));
  EXPECT_THAT(j, ElementsAre("create asker", "create after", "start asker", "start after",
                             "build second", "create second", "start second"));
  EXPECT_EQ(h.engine().sceneName(), "second");
  EXPECT_FALSE(h.engine().sceneLoadPending());
  EXPECT_EQ(h.engine().findIncludingInactive("asker"), nullptr);
  EXPECT_EQ(h.engine().objectCount(), 1u);
  h.step();
}

INSTANTIATE_TEST_SUITE_P(Table, NestedLoad,
                         ::testing::Values(NestedLoadCase{"builder", AskFrom::Builder},
                                           NestedLoadCase{"creation_hook", AskFrom::CreationHook},
                                           NestedLoadCase{"scene_start_hook",
                                                          AskFrom::SceneStartHook}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene whose start asks for another scene: inside a frame's load it waits for the next frame's
// end, like any load asked for during a frame.
class LoadsAtStart : public Component {
 public:
  explicit LoadsAtStart(std::string scene) : nextScene(std::move(scene)) {}
  void onSceneStart() override { engine().loadScene(nextScene); }
  void onUpdate() override { ++updates; }
  int updates = 0;

 private:
  std::string nextScene;
};

TEST(NestedLoadInAFrame, TheSecondLoadHappensAtTheEndOfTheNextFrame) {
  TestHarness h;
  Journal j;
  LoadsAtStart* relay = nullptr;
  h.registerScene("relay", [&](Engine& e) {
    j.push_back("relay " + std::to_string(e.frameCount()));
    relay = &e.createObject("relay").addComponent<LoadsAtStart>("final");
  });
  h.registerScene("final", [&](Engine& e) {
    j.push_back("final " + std::to_string(e.frameCount()));
    e.createObject("final");
  });
  class LoadOnce : public Component {
   public:
    void onUpdate() override {
      if (engine().frameCount() == 1) {
        engine().loadScene("relay");
      }
    }
  };
  h.buildScene([](Engine& e) { e.createObject("start").addComponent<LoadOnce>(); });
  h.step();
  EXPECT_THAT(j, ElementsAre("relay 1"));
  EXPECT_TRUE(h.engine().sceneLoadPending());
  ASSERT_NE(relay, nullptr);
  h.step();
  EXPECT_THAT(j, ElementsAre("relay 1", "final 2"));
  EXPECT_EQ(h.engine().sceneName(), "final");
  EXPECT_FALSE(h.engine().sceneLoadPending());
}

TEST(NestedLoadInAFrame, OfTwoLoadsAskedForInOneFrameTheLastWins) {
  TestHarness h;
  Journal j;
  h.registerScene("a", [&](Engine&) { j.push_back("a"); });
  h.registerScene("b", [&](Engine&) { j.push_back("b"); });
  class AsksTwice : public Component {
   public:
    void onUpdate() override {
      engine().loadScene("a");
      engine().loadScene("b");
    }
  };
  h.buildScene([](Engine& e) { e.createObject("asker").addComponent<AsksTwice>(); });
  h.step();
  EXPECT_THAT(j, ElementsAre("b"));
  EXPECT_EQ(h.engine().sceneName(), "b");
  EXPECT_FALSE(h.engine().sceneLoadPending());
}

// A routine started between frames that asks for a load and then goes on using its component:
// the load waits until the routine has handed control back.
class Reloader : public Component {
 public:
  explicit Reloader(Journal& journal) : entries(&journal) {}
  Routine reload() {
    engine().loadScene("next");
    entries->push_back("still " + object().name);
    ++asked;
    co_await WaitForNextFrame{};
    entries->push_back("never");
  }
  int asked = 0;

 private:
  Journal* entries;
};

TEST(NestedLoad, ALoadAskedForByARoutineBetweenFramesWaitsForTheRoutineToWait) {
  TestHarness h;
  Journal j;
  Reloader* reloader = nullptr;
  h.registerScene("next", [&](Engine& e) {
    j.push_back("build next");
    e.createObject("next");
  });
  h.buildScene(
      [&](Engine& e) { reloader = &e.createObject("reloader").addComponent<Reloader>(j); });
  reloader->StartCoroutine(reloader->reload());
  EXPECT_THAT(j, ElementsAre("still reloader", "build next"));
  EXPECT_EQ(h.engine().sceneName(), "next");
  EXPECT_EQ(h.engine().scheduler().size(), 0u);
  h.step(2);
  EXPECT_THAT(j, ElementsAre("still reloader", "build next"));
}

// ---- Routines torn down while they, or their objects, are being removed

// Whatever a routine's frame holds is destroyed with the routine; this one starts a routine on its
// component from its destructor, as a careless "on leaving" helper might.
struct RestartsOnDestruction {
  Component* owner;
  Routine (*body)(int&);
  int* ticks;
  ~RestartsOnDestruction() { owner->StartCoroutine(body(*ticks)); }
};

Routine tickEveryFrame(int& ticks) {
  for (;;) {
    co_await WaitForNextFrame{};
    ++ticks;
  }
}

class Ticker : public Component {
 public:
  Routine guarded(int& ticks) {
    RestartsOnDestruction guard{this, &tickEveryFrame, &ticks};
    co_await WaitForSeconds{100.0};
  }
};

TEST(RoutineTeardown, ADyingComponentCannotStartRoutines) {
  TestHarness h;
  Ticker* ticker = nullptr;
  int ticks = 0;
  h.buildScene([&](Engine& e) { ticker = &e.createObject("ticker").addComponent<Ticker>(); });
  ticker->StartCoroutine(ticker->guarded(ticks));
  h.step();
  h.engine().destroy(ticker->object());
  h.log().clear();
  h.step();
  EXPECT_EQ(h.engine().scheduler().size(), 0u);
  EXPECT_TRUE(h.log().contains("StartCoroutine"));
  h.step(3);
  EXPECT_EQ(ticks, 0);
}

TEST(RoutineTeardown, AComponentGoneWithASceneCannotStartRoutinesEither) {
  TestHarness h;
  int ticks = 0;
  h.registerScene("s", [&](Engine& e) {
    Ticker& ticker = e.createObject("ticker").addComponent<Ticker>();
    ticker.StartCoroutine(ticker.guarded(ticks));
  });
  ASSERT_TRUE(h.loadScene("s"));
  ASSERT_TRUE(h.loadScene("s"));
  EXPECT_EQ(h.engine().scheduler().size(), 1u);  // the new scene's guarded routine alone
  h.step(3);
  EXPECT_EQ(ticks, 0);
}

// A routine that starts a second one, which stops every routine of their component while both are
// running: both end at their next wait, and nothing resumes afterwards.
TEST(RoutineTeardown, ARoutineStartedByARoutineMayStopThemBoth) {
  TestHarness h;
  Host* host = nullptr;
  Journal j;
  int freed = 0;
  h.buildScene([&](Engine& e) { host = &e.createObject("host").addComponent<Host>(); });
  auto stopper = [&]() -> Routine {
    DtorCounter counter(freed);
    host->StopAllCoroutines();
    j.push_back("stopper stopped all");
    co_await WaitForNextFrame{};
    j.push_back("never: stopper");
  };
  auto parent = [&]() -> Routine {
    DtorCounter counter(freed);
    co_await WaitForNextFrame{};
    host->StartCoroutine(stopper());
    j.push_back("parent goes on");
    co_await WaitForNextFrame{};
    j.push_back("never: parent");
  };
  host->StartCoroutine(parent());
  h.step(3);
  EXPECT_THAT(j, ElementsAre("stopper stopped all", "parent goes on"));
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(h.engine().scheduler().size(), 0u);
}

// A routine that destroys the object of another waiting routine, whose frame in turn stops a third:
// each is freed once, the survivors keep running.
TEST(RoutineTeardown, FramesDestroyedInsideADestructionStopOthersSafely) {
  TestHarness h;
  Host* a = nullptr;
  Host* b = nullptr;
  Host* c = nullptr;
  int freed = 0;
  int cTicks = 0;
  h.buildScene([&](Engine& e) {
    a = &e.createObject("a").addComponent<Host>();
    b = &e.createObject("b").addComponent<Host>();
    c = &e.createObject("c").addComponent<Host>();
  });
  RoutineHandle cRoutine = c->StartCoroutine(tickEveryFrame(cTicks));
  struct StopsC {
    Host* c;
    RoutineHandle handle;
    int* freed;
    ~StopsC() {
      c->StopCoroutine(handle);
      ++*freed;
    }
  };
  auto bWaits = [&]() -> Routine {
    StopsC guard{c, cRoutine, &freed};
    co_await WaitForSeconds{100.0};
  };
  b->StartCoroutine(bWaits());
  auto aKills = [&]() -> Routine {
    co_await WaitForNextFrame{};
    a->engine().destroy(b->object());
  };
  a->StartCoroutine(aKills());
  h.step();
  EXPECT_EQ(cTicks, 1);
  h.step();
  EXPECT_EQ(freed, 1);
  EXPECT_FALSE(h.engine().scheduler().isAlive(cRoutine));
  EXPECT_EQ(h.engine().scheduler().size(), 0u);
  h.step();
  EXPECT_EQ(cTicks, 1);
}

// ---- Failures in the middle of a step

enum class Step { Due, EndOfFrame };

class FailingStep : public ::testing::TestWithParam<Step> {};

TEST_P(FailingStep, WaitersAfterAFailingRoutineResumeInTheNextStep) {
  const Step step = GetParam();
  TestHarness h;
  Host* host = nullptr;
  Journal j;
  h.buildScene([&](Engine& e) { host = &e.createObject("host").addComponent<Host>(); });
  auto wait = [step]() -> Routine {
    if (step == Step::Due) {
      co_await WaitForNextFrame{};
    } else {
      co_await WaitForEndOfFrame{};
    }
  };
  auto failing = [&]() -> Routine {
    co_await wait();
    j.push_back("fails in frame " + std::to_string(h.engine().frameCount()));
    throw std::runtime_error("boom");
  };
  auto patient = [&](std::string name) -> Routine {
    co_await wait();
    j.push_back(name + " in frame " + std::to_string(h.engine().frameCount()));
  };
  host->StartCoroutine(failing());
  host->StartCoroutine(patient("first"));
  host->StartCoroutine(patient("second"));
  EXPECT_THROW(h.step(), std::runtime_error);
  h.step();
  EXPECT_THAT(j, ElementsAre("fails in frame 1", "first in frame 2", "second in frame 2"));
  EXPECT_EQ(h.engine().scheduler().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, FailingStep, ::testing::Values(Step::Due, Step::EndOfFrame),
                         [](const auto& info) {
                           return std::string(info.param == Step::Due ? "due" : "end_of_frame");
                         });

// ---- The engine's lists grow while it walks them

TEST(EngineLists, ObjectsMadeWhileWalkingTheListsAreSafeAndNotVisited) {
  TestHarness h;
  h.buildScene([](Engine& e) {
    for (int i = 0; i < 3; ++i) {
      e.createObject("seed").addComponent<Host>();
    }
  });
  int visitedComponents = 0;
  h.engine().forEachComponent<Host>([&](Host& host) {
    ++visitedComponents;
    for (int i = 0; i < 100; ++i) {
      host.engine().createObject("grown").addComponent<Host>();
    }
  });
  EXPECT_EQ(visitedComponents, 3);
  int visitedObjects = 0;
  h.engine().forEachObject([&](SceneObject& o) {
    ++visitedObjects;
    o.engine().createObject("grownToo");
  });
  EXPECT_EQ(visitedObjects, 303);
  EXPECT_EQ(h.engine().objectCount(), 606u);
}

// Adds a sibling component from each hook, as a component that completes its object might.
class Completer : public Component {
 public:
  explicit Completer(Journal& journal) : entries(&journal) {}
  void onCreate() override {
    object().addComponent<Recorder>(*entries, false);
    entries->push_back("completer created");
  }
  void onSceneStart() override {
    object().addComponent<Recorder>(*entries, false);
    entries->push_back("completer started");
  }
  void onUpdate() override {
    if (engine().frameCount() == 1) {
      object().addComponent<Recorder>(*entries, true);
    }
  }

 private:
  Journal* entries;
};

TEST(EngineLists, ComponentsAddedToTheirOwnObjectFromHooksGetTheirHooks) {
  TestHarness h;
  Journal j;
  h.buildScene([&](Engine& e) { e.createObject("o").addComponent<Completer>(j); });
  // The one added at creation starts with the scene, after the completer; the one added at scene
  // start, when the scene is live, gets both hooks at once.
  EXPECT_THAT(j, ElementsAre("create o", "completer created", "create o", "start o",
                             "completer started", "start o"));
  j.clear();
  h.step(2);
  EXPECT_THAT(j, ElementsAre("create o", "start o", "update o"));
  EXPECT_EQ(h.engine().findIncludingInactive("o")->components().size(), 4u);
}

// Destroys its own object in its update and makes a replacement with the same name.
class Replacer : public Component {
 public:
  void onUpdate() override {
    if (engine().frameCount() == 1) {
      engine().destroy(object());
      engine().createObject(object().name).addComponent<Host>();
    }
  }
};

TEST(EngineLists, AnObjectDestroyedInItsOwnUpdateGoesAtTheFramesEnd) {
  TestHarness h;
  Replacer* replacer = nullptr;
  h.buildScene([&](Engine& e) {
    replacer = &e.createObject("card").addComponent<Replacer>();
    e.createObject("after").addComponent<Host>();
  });
  SceneObject* original = &replacer->object();
  h.step();
  SceneObject* now = h.engine().find("card");
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, original);
  EXPECT_EQ(h.engine().objectCount(), 2u);
  EXPECT_NE(now->getComponent<Host>(), nullptr);
  h.step();
}

// ---- Odd numbers from the clock and the game

struct OddStepCase {
  const char* name;
  double step;
};

class OddFrameStep : public ::testing::TestWithParam<OddStepCase> {};

TEST_P(OddFrameStep, CountsAsAFrameOfNoTime) {
  TestHarness h;
  h.buildScene([](Engine& e) { e.createObject("x"); });
  h.step(3);
  const double before = h.engine().time();
  h.backend().setFrameStep(GetParam().step);
  h.step();
  EXPECT_EQ(h.engine().deltaTime(), 0.0);
  EXPECT_EQ(h.engine().time(), before);
  EXPECT_EQ(h.engine().frameCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddFrameStep,
    ::testing::Values(OddStepCase{"negative", -0.5},
                      OddStepCase{"not_a_number", std::numeric_limits<double>::quiet_NaN()},
                      OddStepCase{"infinite", std::numeric_limits<double>::infinity()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OddWaits, AWaitOfNotANumberOfSecondsResumesNextFrame) {
  TestHarness h;
  Host* host = nullptr;
  std::int64_t resumedIn = -1;
  h.buildScene([&](Engine& e) { host = &e.createObject("host").addComponent<Host>(); });
  auto body = [&]() -> Routine {
    co_await WaitForSeconds{std::nan("")};
    resumedIn = h.engine().frameCount();
  };
  host->StartCoroutine(body());
  h.step(2);
  EXPECT_EQ(resumedIn, 1);
}

// ---- Everything at once

// A component that, from its hooks, its update and its routines, does one random thing of many:
// starts or stops routines, awaits child routines, destroys, creates, hides or shows objects,
// destroys itself, loads the scene again. Every routine frame counts itself alive while it lives,
// and some frames start a routine on their component as they are torn down.
struct Chaos {
  std::mt19937 rng;
  int alive = 0;
  int made = 0;
  int roll(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
};

class Agent : public Component {
 public:
  explicit Agent(Chaos& chaos) : c(&chaos) {}
  void onSceneStart() override { act(); }
  void onUpdate() override { act(); }

  struct Life {
    Agent* agent;
    explicit Life(Agent* a) : agent(a) {
      ++agent->c->alive;
      ++agent->c->made;
    }
    ~Life() {
      --agent->c->alive;
      if (agent->c->roll(8) == 0) {
        agent->StartCoroutine(agent->body());
      }
    }
    Life(const Life&) = delete;
    Life& operator=(const Life&) = delete;
  };

  Routine body() {
    Life life(this);
    const int waits = c->roll(6);
    for (int i = 0; i < waits; ++i) {
      switch (c->roll(3)) {
        case 0:
          co_await WaitForNextFrame{};
          break;
        case 1:
          co_await WaitForEndOfFrame{};
          break;
        default:
          co_await WaitForSeconds{c->roll(4) * 0.01};
          break;
      }
      act();
      if (c->roll(4) == 0) {
        co_await body();
      }
    }
  }

  void act() {
    Engine& e = engine();
    const std::string someName = "agent" + std::to_string(c->roll(8));
    switch (c->roll(11)) {
      case 0:
      case 1:
      case 2:
        handles.push_back(StartCoroutine(body()));
        break;
      case 3:
        if (!handles.empty()) {
          StopCoroutine(
              handles[static_cast<std::size_t>(c->roll(static_cast<int>(handles.size())))]);
        }
        break;
      case 4:
        if (c->roll(3) == 0) {
          StopAllCoroutines();
        }
        break;
      case 5:
        if (SceneObject* o = e.findIncludingInactive(someName); o && !o->survivesSceneLoads()) {
          e.destroy(*o);
        }
        break;
      case 6:
      case 7:
        if (e.objectCount() < 40) {
          e.createObject(someName).addComponent<Agent>(*c);
        }
        break;
      case 8:
        if (SceneObject* o = e.findIncludingInactive(someName)) {
          o->setActive(!o->activeSelf());
        }
        break;
      case 9:
        if (c->roll(12) == 0) {
          e.destroy(object());
        }
        break;
      default:
        if (c->roll(10) == 0) {
          e.loadScene("chaos");
        }
        break;
    }
  }

 private:
  Chaos* c;
  std::vector<RoutineHandle> handles;
};

TEST(Chaos, ARandomMixOfStartsStopsRemovalsAndLoadsFreesEveryRoutineFrameOnce) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Chaos chaos{std::mt19937(seed)};
    {
      TestHarness h;
      h.log().quiet = true;
      h.registerScene("chaos", [&](Engine& e) {
        for (int i = 0; i < 6; ++i) {
          e.createObject("agent" + std::to_string(i)).addComponent<Agent>(chaos);
        }
        if (e.findIncludingInactive("keeper") == nullptr) {
          SceneObject& keeper = e.createObject("keeper");
          keeper.addComponent<Agent>(chaos);
          e.keepAcrossSceneLoads(keeper);
        }
      });
      ASSERT_TRUE(h.loadScene("chaos"));
      h.step(300);
      ASSERT_GE(static_cast<std::size_t>(chaos.alive), h.engine().scheduler().size())
          << "seed " << seed << ": a started routine without a live frame";
    }
    ASSERT_EQ(chaos.alive, 0) << "seed " << seed;
    ASSERT_GT(chaos.made, 0) << "seed " << seed;
  }
}

}  // namespace
}  // namespace platform::test
