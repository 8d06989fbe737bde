// One engine frame with 200 updating objects and 1,000 waiting routines.
// Run: gin-bench --benchmark_filter=EngineFrame

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;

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
  for (auto _ : state) {
    engine.step();
  }
  state.counters["objects"] = objects + 1;
  state.counters["routines"] = static_cast<double>(engine.scheduler().size());
  state.counters["next_frame_waiters"] = everyFrame;
}

}  // namespace

// Argument: how many of the 1,000 routines wait for the next frame (the rest wait 1e9 s).
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
