// The headless backend: fixed step, virtual screen, scripted pointer events, render hook, the
// mixer's playback moved on frame by frame.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

// A HeadlessBackend built without arguments has to agree with what the Engine reports from it. The
// screen size can be read before any frame, while deltaTime is checked only after a step.
TEST(Headless, DefaultsAre1280x720At60FramesASecond) {
  HeadlessBackend backend;
  EXPECT_EQ(backend.screenSize().width, 1280);
  EXPECT_EQ(backend.screenSize().height, 720);
  EXPECT_DOUBLE_EQ(backend.frameStep(), 1.0 / 60.0);
  Engine engine(backend);
  EXPECT_EQ(engine.screenWidth(), 1280);
  EXPECT_EQ(engine.screenHeight(), 720);
  engine.step();
  EXPECT_DOUBLE_EQ(engine.deltaTime(), 1.0 / 60.0);
}

TEST(Headless, StepAndScreenAreSettableAndTakeEffectWithTheNextFrame) {
  HeadlessBackend backend({800, 600}, 0.5);
  // The engine takes the screen size on construction, so 800 can be read before the first step.
  Engine engine(backend);
  EXPECT_EQ(engine.screenWidth(), 800);
  engine.step();
  EXPECT_DOUBLE_EQ(engine.time(), 0.5);
  backend.setFrameStep(0.25);
  backend.setScreenSize(1080, 1920);
  // The new size is not seen yet: the engine keeps the old one until its next step, so a frame
  // never changes size midway.
  EXPECT_EQ(engine.screenWidth(), 800);
  engine.step();
  EXPECT_DOUBLE_EQ(engine.deltaTime(), 0.25);
  // One step of 0.5 and one of 0.25 add up to 0.75; time already passed is not rescaled by the new
  // step.
  EXPECT_DOUBLE_EQ(engine.time(), 0.75);
  EXPECT_EQ(engine.screenWidth(), 1080);
  EXPECT_EQ(engine.screenHeight(), 1920);
}

TEST(Headless, ScriptedEventsArriveInTheirFrameInOrder) {
  HeadlessBackend backend;
  // Scripted out of order, for frames 4, 2 and 3, so the order of delivery must come from the
  // frame numbers and not from the calls.
  backend.pointerUpAt(4, 30, 30);
  backend.pointerDownAt(2, 10, 10);
  backend.pointerMoveAt(3, 20, 20);
  std::vector<PointerEvent> out;
  backend.pollPointerEvents(1, out);
  EXPECT_TRUE(out.empty());
  // Polling frame 3 also hands over the event due in frame 2, which no poll had collected; the Up
  // of frame 4 stays scripted.
  backend.pollPointerEvents(3, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, PointerEvent::Kind::Down);
  EXPECT_EQ(out[1].kind, PointerEvent::Kind::Move);
  EXPECT_EQ(backend.scriptedEvents(), 1u);
  out.clear();
  // The last poll was for frame 3, so this press falls due in frame 4 and comes after the Up
  // already scripted there.
  backend.pointerDown(5, 5);  // next frame
  backend.pollPointerEvents(4, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, PointerEvent::Kind::Up);
  EXPECT_EQ(out[1].kind, PointerEvent::Kind::Down);
  EXPECT_EQ(backend.scriptedEvents(), 0u);
}

TEST(Headless, ScriptedPressReachesTheEnginesPointer) {
  HeadlessBackend backend;
  Engine engine(backend);
  backend.pointerDownAt(3, 640, 100);
  backend.pointerUpAt(5, 640, 100);
  std::vector<std::string> seen;
  // The first step is frame 1, so entry i belongs to frame i + 1: the press of frame 3 shows in
  // the third entry. A pointer counts as held in the frame it goes down, but no longer in the one
  // it goes up.
  for (int i = 0; i < 6; ++i) {
    engine.step();
    const Pointer& p = engine.pointer();
    seen.push_back(std::string(p.wentDown() ? "D" : "") + (p.held() ? "H" : "") +
                   (p.wentUp() ? "U" : ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", "DH", "H", "U", ""}));
}

TEST(Headless, RenderHookRunsOncePerFrame) {
  HeadlessBackend backend;
  Engine engine(backend);
  std::vector<std::int64_t> frames;
  // The hook sees the frame count already raised for the running frame, hence 1 and not 0 at
  // first.
  backend.onRender = [&](Engine& e) { frames.push_back(e.frameCount()); };
  engine.step();
  engine.step();
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(backend.framesRendered(), 2);
}

// A song put on a source ends after its length in game time, so whatever waits for its end (the
// next song) can be stepped to; a longer frame step moves playback on by as much.
TEST(Headless, AClipPlaysForItsLengthInGameTime) {
  // Declared before the backend and the source that use it, so it is destroyed after them.
  AudioMixer mixer;
  HeadlessBackend backend({1280, 720}, 1.0 / 60.0, &mixer);
  Engine engine(backend);
  AudioSource music(mixer, "MusicManager");
  auto song = std::make_shared<AudioClip>();
  song->name = "song";
  song->samples.assign(AudioMixer::kSampleRate / 2, 1000);  // 0.5 s
  music.setClip(song);
  music.play();
  int frames = 0;
  // The bound of 100 ends the loop should the clip never finish.
  while (music.isPlaying() && frames < 100) {
    engine.step();
    ++frames;
  }
  // 0.5 s at 1/60 s a frame is 30 frames.
  EXPECT_EQ(frames, 30);
  EXPECT_NEAR(mixer.time(), engine.time(), 1e-4);

  // Two steps of 0.25 s now cover the 0.5 s clip: it still plays after the first and has ended
  // after the second.
  backend.setFrameStep(0.25);
  music.play();
  engine.step();
  EXPECT_TRUE(music.isPlaying());
  engine.step();
  EXPECT_FALSE(music.isPlaying());

  // Without a mixer playback stands still.
  backend.setMixer(nullptr);
  // The same two steps ended the clip above, so a source still playing after them shows that
  // nothing moved it on.
  music.play();
  engine.step();
  engine.step();
  EXPECT_TRUE(music.isPlaying());
}

}  // namespace
}  // namespace platform
