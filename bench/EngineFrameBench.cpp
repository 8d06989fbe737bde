// Engine frames: a synthetic one with 200 updating objects and 1,000 waiting routines, and the real
// game table after the deal (a frame in which nothing moves), with and without its draw list, after
// the opponent's first turn, with its captions and the turn line shown, and while the pointer drags
// a card of the hand across it (or moves as much, held, carrying nothing).
// Each reports the heap allocations a frame makes (counted by the allocation counter, which
// replaces operator new in the whole benchmark binary).
// Run: gin-bench --benchmark_filter='EngineFrame|TableFrame'

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "content/Assets.h"
#include "content/scene/GameScene.h"
#include "game/gameManagerScript.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/PressPoint.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/testing/AllocationCounter.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TextLabel.h"

namespace {

using namespace platform;

// Allocations per iteration of the timed loop, as a counter.
class AllocationCount {
 public:
  AllocationCount() : start(allocationCount()) {}
  void report(benchmark::State& state) const {
    const double made = static_cast<double>(allocationCount() - start);
    state.counters["allocs_per_frame"] =
        state.iterations() > 0 ? made / static_cast<double>(state.iterations()) : 0.0;
  }

 private:
  std::uint64_t start;
};

class Counter : public Component {
 public:
  void onUpdate() override { ++updates; }
  std::int64_t updates = 0;
};

class Sleeper : public Component {
 public:
  Routine sleepFar() { co_await WaitForSeconds{1.0e9}; }
  Routine everyFrame() {
    for (;;) {
      ++ticks;
      co_await WaitForNextFrame{};
    }
  }
  std::int64_t ticks = 0;
};

void BM_EngineFrame(benchmark::State& state) {
  const int objects = 200;
  const int routines = 1000;
  const int everyFrame = static_cast<int>(state.range(0));
  HeadlessBackend backend;
  Engine engine(backend);
  engine.buildScene([&](Engine& e) {
    for (int i = 0; i < objects; ++i) {
      e.createObject("object" + std::to_string(i)).addComponent<Counter>();
    }
  });
  auto& sleeper = engine.createObject("sleeper").addComponent<Sleeper>();
  for (int i = 0; i < routines; ++i) {
    sleeper.StartCoroutine(i < everyFrame ? sleeper.everyFrame() : sleeper.sleepFar());
  }
  engine.step();
  const AllocationCount count;
  for (auto _ : state) {
    engine.step();
  }
  count.report(state);
  state.counters["objects"] = objects + 1;
  state.counters["routines"] = static_cast<double>(engine.scheduler().size());
  state.counters["next_frame_waiters"] = everyFrame;
}

// Argument: how many of the 1,000 routines wait for the next frame (the rest wait 1e9 s).
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

std::shared_ptr<const content::Assets> tableAssets() {
  static const auto assets = std::make_shared<const content::Assets>(content::buildAssets());
  return assets;
}

// The game table, 1280 x 720, a fixed seed, stepped until the deal has landed and settled. The
// music is off: its songs follow game time, which runs here thousands of times faster than in
// play, so the next song would always be waited for.
struct Table {
  std::unique_ptr<app::GameSession> session = [] {
    app::SessionSetup setup;
    setup.assets = tableAssets();
    setup.settings.advertProvider = "recording";
    setup.preferences = std::make_unique<Preferences>();
    setup.preferences->setInt("noMusic", 1);
    setup.seed = 7u;
    return app::GameSession::headless(std::move(setup));
  }();
  Engine& engine = session->engine();
  TextRenderer& text = session->text();
  DrawList list;

  // With `opponentHasPlayed`, the main player then passes the first card and the table settles
  // again once the opponent has answered.
  explicit Table(bool opponentHasPlayed = false) {
    session->start(game::kGameSceneName);
    const auto* manager = engine.findComponent<game::gameManagerScript>();
    for (int frame = 0; frame < 1200 && manager != nullptr; ++frame) {
      engine.step();
      if (!manager->cardArdBeingDealedAtTheStart && engine.time() > 6.0) {
        break;
      }
    }
    const SceneObject* pass = engine.find("mainButtonRef");
    if (opponentHasPlayed && pass != nullptr) {
      if (const std::optional<Vec2> at = pressPointOf(engine, *pass)) {
        engine.queuePointerEvent({PointerEvent::Kind::Down, at->x, at->y, true});
        engine.queuePointerEvent({PointerEvent::Kind::Up, at->x, at->y, true});
      }
      // The opponent's answer, then time for the signs lit since to breathe and hold still.
      const std::size_t logged = manager->moveLog.events.size();
      for (int frame = 0; frame < 1200; ++frame) {
        engine.step();
        if (manager->moveLog.events.size() > logged + 1 &&
            manager->gameStatus != game::GameStatus::kOpponentsTurn) {
          break;
        }
      }
      const double until = engine.time() + 6.0;
      while (engine.time() < until) engine.step();
    }
    buildDrawList(engine, text, list);
  }
};

// The draw list of the settled table, built again and again.
void BM_TableFrameDrawList(benchmark::State& state) {
  Table table;
  const AllocationCount count;
  for (auto _ : state) {
    buildDrawList(table.engine, table.text, table.list);
    benchmark::DoNotOptimize(table.list.quads.data());
  }
  count.report(state);
  state.counters["quads"] = static_cast<double>(table.list.quads.size());
}
BENCHMARK(BM_TableFrameDrawList)->Unit(benchmark::kMicrosecond);

// A whole frame of the settled table: the engine's step and the draw list.
void BM_TableFrame(benchmark::State& state) {
  Table table;
  const AllocationCount count;
  for (auto _ : state) {
    table.engine.step();
    buildDrawList(table.engine, table.text, table.list);
    benchmark::DoNotOptimize(table.list.quads.data());
  }
  count.report(state);
  state.counters["quads"] = static_cast<double>(table.list.quads.size());
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond);

// The same after the opponent's first turn: its captions and the turn line are on the table.
void BM_TableFrameWithCaptions(benchmark::State& state) {
  Table table(true);
  const AllocationCount count;
  for (auto _ : state) {
    table.engine.step();
    buildDrawList(table.engine, table.text, table.list);
    benchmark::DoNotOptimize(table.list.quads.data());
  }
  count.report(state);
  state.counters["quads"] = static_cast<double>(table.list.quads.size());
  // 1 when the caption and the turn line both have their text.
  const auto written = [&table](const char* name) {
    const SceneObject* object = table.engine.find(name);
    const auto* label = object != nullptr ? object->getComponent<TextLabel>() : nullptr;
    return label != nullptr && !label->text.empty();
  };
  state.counters["captions_shown"] = written("opponentCaption") && written("turnLine") ? 1 : 0;
}
BENCHMARK(BM_TableFrameWithCaptions)->Unit(benchmark::kMicrosecond);

// A frame of the settled table while a held mouse moves along the hand, a new position every frame:
// carrying one of the main player's cards (argument 1; the others open and close the gap under
// it), or pressed on the felt, where it carries nothing (argument 0). The difference from
// BM_TableFrame is what the pointer and the drag add to a steady frame.
void BM_TableFrameWhileDragging(benchmark::State& state) {
  const bool onACard = state.range(0) == 1;
  Table table;
  Engine& engine = table.engine;
  const auto* manager = engine.findComponent<game::gameManagerScript>();
  const int card = manager->listOfCardsInTheMainPlayerHandRef[2];
  const std::optional<Vec2> onCard =
      pressPointOf(engine, *manager->listOfAllShuffledCards[card].cardObject);
  // Above the middle of the table, clear of the piles and the hands.
  const Vec3 felt = engine.mainCamera()->worldToScreenPoint({0.0f, 1.0f, 0.0f});
  const Vec2 start = onACard && onCard ? *onCard : Vec2{felt.x, felt.y};
  engine.queuePointerEvent({PointerEvent::Kind::Down, start.x, start.y, false});
  engine.step();
  std::int64_t frame = 0;
  const auto moveOn = [&] {
    // Back and forth over most of the hand's width, about two seconds each way.
    const float x = start.x + 300.0f * std::sin(static_cast<float>(frame++) * 0.025f);
    engine.queuePointerEvent({PointerEvent::Kind::Move, x, start.y + 40.0f, false});
  };
  // The press on a card of the hand during the offer is also a touch: its hint writes the help
  // text at once and lights a click area 0.2 s later. Five seconds of carrying let that settle and
  // take the card once along the whole path before the frames are counted.
  for (int i = 0; i < 300; ++i) {
    moveOn();
    engine.step();
    buildDrawList(engine, table.text, table.list);
  }
  const AllocationCount count;
  bool carried = true;
  for (auto _ : state) {
    moveOn();
    engine.step();
    buildDrawList(engine, table.text, table.list);
    benchmark::DoNotOptimize(table.list.quads.data());
    carried = carried && manager->handDrag.dragging();
  }
  count.report(state);
  state.counters["dragging"] = carried ? 1 : 0;
  state.counters["quads"] = static_cast<double>(table.list.quads.size());
}
BENCHMARK(BM_TableFrameWhileDragging)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The UI's queries on the settled table, asked as a frame asks them: the hit test under a still
// pointer (over the felt, where every canvas is tried; over the SORT button, found early), and
// the paint order. Their lists are kept while the hierarchy stays as it is.
void BM_TableUiQueries(benchmark::State& state) {
  Table table;
  Engine& engine = table.engine;
  const SceneObject* sort = engine.find("sortButtonObject");
  const std::optional<Vec2> onSort =
      sort != nullptr ? pressPointOf(engine, *sort) : std::optional<Vec2>{};
  const Vec3 felt = engine.mainCamera()->worldToScreenPoint({0.0f, 1.0f, 0.0f});
  const Vec2 at = state.range(0) == 1 && onSort ? *onSort : Vec2{felt.x, felt.y};
  std::vector<Canvas*> order;
  const AllocationCount count;
  for (auto _ : state) {
    benchmark::DoNotOptimize(uiHitTest(engine, at).element);
    canvasesInPaintOrder(engine, order);
    benchmark::DoNotOptimize(order.data());
  }
  count.report(state);
  state.counters["canvases"] = static_cast<double>(order.size());
  state.counters["on_a_button"] = uiHitTest(engine, at).button != nullptr ? 1 : 0;
}
BENCHMARK(BM_TableUiQueries)
    ->ArgName("felt0_sortButton1")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
