// A still window sleeps: after a frame that showed nothing new it waits for the engine's next due
// time (at most SdlBackend::kMaxIdleWait) or for input, instead of running every display frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/text/TextRenderer.h"
#include "tests/platform/sdl/TestWindow.h"

namespace platform {
namespace {

// Runs `each` in every frame's update.
class EveryFrame : public Component {
 public:
  std::function<void(EveryFrame&)> each;
  void onUpdate() override {
    // The function stays empty until a case's setUp assigns it, so the first two steps run without
    // one; calling an empty std::function would throw.
    if (each) each(*this);
  }
};

Routine waitSeconds(double seconds) { co_await WaitForSeconds{seconds}; }

// Never finishes: it is due again in each following frame, which leaves the window no gap to sleep
// in.
Routine everyFrame() {
  for (;;) co_await WaitForNextFrame{};
}

// Member order matters, since destruction runs in reverse: the engine goes before the picture,
// text renderer and backend its scene and callbacks use, and the backend goes before the mixer it
// was opened with. The buildFrame callback captures this, so a Window must stay where it was
// constructed.
struct Window {
  AudioMixer mixer;
  std::unique_ptr<SdlBackend> backend = test::openBackend(mixer);
  TextRenderer text;
  Picture picture{"card", 4, 4};
  std::unique_ptr<Engine> engine;
  SceneObject* card = nullptr;
  EveryFrame* host = nullptr;
  // An absolute engine time, noted in setUp and read back by until after the measured step.
  double waitEnds = 0.0;

  Window() {
    // A constructor cannot use ASSERT, so a failed open leaves engine, card and host null; the
    // test checks backend before touching them.
    if (!backend) return;
    backend->buildFrame = [this](Engine& e, DrawList& list) { buildDrawList(e, text, list); };
    engine = std::make_unique<Engine>(*backend);
    engine->buildScene([this](Engine& e) {
      SceneObject& camera = e.createObject("camera");
      camera.position = {0, 0, -10};
      camera.addComponent<Camera>();
      card = &e.createObject("card");
      card->addComponent<PictureRenderer>(&picture);
      host = &card->addComponent<EveryFrame>();
    });
  }
};

struct IdleCase {
  const char* name;
  // Runs once, between the second step, which has already shown that the window would sleep, and
  // the third, whose wait is measured.
  std::function<void(Window&)> setUp;
  // The wait from the last frame's time to this running time (nothing: no sleep).
  std::function<std::optional<double>(Window&)> until;
};

class SdlIdle : public ::testing::TestWithParam<IdleCase> {};

TEST_P(SdlIdle, TheWaitIsTheNextDueTime) {
  Window w;
  ASSERT_NE(w.backend, nullptr);
  w.engine->step();  // the first frame shows the scene
  EXPECT_FALSE(w.backend->idleWait().has_value());
  w.engine->step();
  ASSERT_TRUE(w.backend->idleWait().has_value());
  GetParam().setUp(w);
  w.engine->step();
  // Evaluated after the third step, so a case that reads engine time here gets the time of the
  // frame that set the wait.
  const std::optional<double> until = GetParam().until(w);
  const std::optional<double> wait = w.backend->idleWait();
  ASSERT_EQ(wait.has_value(), until.has_value());
  if (until) {
    // until is a point in time and idleWait a duration, hence the subtraction: a frame asked for
    // at time + 0.25 must give a wait of 0.25.
    EXPECT_NEAR(*wait, *until - w.engine->time(), 1e-9);
    EXPECT_GT(*wait, 0.0);
    EXPECT_LE(*wait, SdlBackend::kMaxIdleWait);
  }
}

std::optional<double> never(Window&) { return std::nullopt; }

INSTANTIATE_TEST_SUITE_P(
    Table, SdlIdle,
    ::testing::Values(
        IdleCase{"nothing_due", [](Window&) {},
                 [](Window& w) -> std::optional<double> {
                   return w.engine->time() + SdlBackend::kMaxIdleWait;
                 }},
        IdleCase{"a_routine_waits",
                 [](Window& w) {
                   // No step comes between this line and the start of the routine, so both count
                   // the 0.4 s from the same engine time.
                   w.waitEnds = w.engine->time() + 0.4;
                   w.host->StartCoroutine(waitSeconds(0.4));
                 },
                 [](Window& w) -> std::optional<double> {
                   // The routine counts as due slightly early, by the scheduler's tolerance, so
                   // the sleep ends that much sooner.
                   return w.waitEnds - Scheduler::kTimeTolerance;
                 }},
        IdleCase{"a_longer_wait_than_the_longest_sleep",
                 [](Window& w) { w.host->StartCoroutine(waitSeconds(30.0)); },
                 [](Window& w) -> std::optional<double> {
                   return w.engine->time() + SdlBackend::kMaxIdleWait;
                 }},
        IdleCase{"a_frame_asked_for",
                 [](Window& w) {
                   // Runs inside the measured frame's update, so the 0.25 s counts from that
                   // frame's own time.
                   w.host->each = [](EveryFrame& c) {
                     c.engine().wakeAt(c.engine().time() + 0.25);
                   };
                 },
                 [](Window& w) -> std::optional<double> { return w.engine->time() + 0.25; }},
        IdleCase{"a_routine_runs_every_frame",
                 [](Window& w) { w.host->StartCoroutine(everyFrame()); }, never},
        IdleCase{
            "the_card_moves",
            [](Window& w) { w.host->each = [](EveryFrame& c) { c.object().position.x += 0.01f; }; },
            never},
        IdleCase{"a_redraw_asked_for", [](Window& w) { w.backend->requestRedraw(); }, never},
        IdleCase{"the_window_exposed",
                 [](Window&) {
                   SDL_Event exposed{};
                   exposed.type = SDL_WINDOWEVENT;
                   exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
                   // The event sits in SDL's queue until the third step polls it, and that frame
                   // is then drawn although the scene is unchanged.
                   SDL_PushEvent(&exposed);
                 },
                 never}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
