// The three tweens, frame by frame: what each frame draws, with frames of 0.1 s. Each tween starts
// inside a frame, as the pop-ups start them, takes its first step at once and the others at the
// ends of frames, after the frame has been drawn.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/CoreStaticMove.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/ui/InFrame.h"

namespace game::test {
namespace {

class Host : public platform::Component {};

class Tweens : public ::testing::Test {
 protected:
  explicit Tweens(double frameStep = 0.1) : harness({1280, 720}, frameStep) {
    harness.buildScene([this](platform::Engine& e) {
      host = &e.createObject("host").addComponent<Host>();
      panel = &e.createObject("panel");
      rect = &panel->addComponent<platform::RectTransform>();
      image = &panel->addComponent<platform::Image>();
    });
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
  }

  struct Drawn {
    float alpha;
    bool active;
  };
  // What each of the next `frames` frames draws.
  std::vector<Drawn> drawnAlpha(int frames) {
    std::vector<Drawn> drawn;
    harness.backend().onRender = [&](platform::Engine&) {
      drawn.push_back({image->color.a, panel->activeSelf()});
    };
    harness.step(frames);
    harness.backend().onRender = nullptr;
    return drawn;
  }
  bool tweenRunning() { return harness.engine().scheduler().countOwnedBy(host) > 0; }

  platform::TestHarness harness;
  Host* host = nullptr;
  platform::SceneObject* panel = nullptr;
  platform::RectTransform* rect = nullptr;
  platform::Image* image = nullptr;
};

void expectDrawn(const std::vector<float>& alphas, const std::vector<bool>& active,
                 const auto& drawn) {
  ASSERT_EQ(drawn.size(), alphas.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i].alpha, alphas[i], 1e-5) << "frame " << i + 1;
    EXPECT_EQ(drawn[i].active, active[i]) << "frame " << i + 1;
  }
}

// s = 0.5: the counter moves 0.2 a frame and stops at 0.5, so three steps (0.2, 0.4, 0.6 of what
// is left), ending at 0.808 of the way, not at a.
TEST_F(Tweens, FadeInStartsFromZeroActivatesAndStopsShortOfItsOpacity) {
  panel->setActive(false);
  inNextFrame(*host, CoreStaticMove::ChangeObjectOpacity(panel, true, 1.0f, 0.5f));
  expectDrawn({0.2f, 0.52f, 0.808f, 0.808f}, {true, true, true, true}, drawnAlpha(4));
  EXPECT_FALSE(tweenRunning());
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
  EXPECT_FLOAT_EQ(image->color.g, 0.4f);
  EXPECT_FLOAT_EQ(image->color.b, 0.6f);
}

// Hiding starts from the opacity the image has, stays active through the fade and goes one frame
// after its last change.
TEST_F(Tweens, FadeOutKeepsTheTargetUntilAFrameAfterItsLastStep) {
  inNextFrame(*host, CoreStaticMove::ChangeObjectOpacity(panel, false, 0.0f, 0.5f));
  expectDrawn({0.8f, 0.48f, 0.192f, 0.192f}, {true, true, true, false}, drawnAlpha(4));
  EXPECT_FALSE(tweenRunning());
}

// With s above 1 the counter passes 1 before it reaches s: the opacity lands on a and holds.
TEST_F(Tweens, ALongFadeReachesItsOpacityAndHoldsIt) {
  inNextFrame(*host, CoreStaticMove::ChangeObjectOpacity(panel, true, 0.5f, 1.25f));
  harness.step(14);  // counter 0.08 a frame: 1 at the 13th step
  EXPECT_EQ(image->color.a, 0.5f);
  EXPECT_TRUE(tweenRunning());  // until 1.25 * 1.25 s
  harness.step(3);
  EXPECT_FALSE(tweenRunning());
  EXPECT_EQ(image->color.a, 0.5f);
}

// The curve stops half way; the slide takes its steps at t = 0, 0.1, 0.2 and 0.3 and then snaps.
TEST_F(Tweens, SlideStepsAtTheEndsOfFramesAndSnapsOntoItsTarget) {
  const platform::Curve halfWay = platform::Curve::linear(0.0f, 0.0f, 1.0f, 0.5f);
  rect->anchoredPosition = {800.0f, 0.0f};
  inNextFrame(*host, CoreStaticMove::MoveObjectFromAToB(panel, {200.0f, 60.0f}, &halfWay, 0.3f));
  std::vector<platform::Vec2> drawn;
  harness.backend().onRender = [&](platform::Engine&) { drawn.push_back(rect->anchoredPosition); };
  harness.step(6);
  const std::vector<platform::Vec2> expected{{800.0f, 0.0f},  {700.0f, 10.0f}, {600.0f, 20.0f},
                                             {500.0f, 30.0f}, {200.0f, 60.0f}, {200.0f, 60.0f}};
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-3) << "frame " << i + 1;
    EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-3) << "frame " << i + 1;
  }
  EXPECT_FALSE(tweenRunning());
}

// Only the x scale is read; x and y get the value, z gets 0; the end snaps onto the target.
TEST_F(Tweens, ScaleReadsXWritesXAndYAndSnapsOntoItsTarget) {
  const platform::Curve halfWay = platform::Curve::linear(0.0f, 0.0f, 1.0f, 0.5f);
  panel->localScale = {2.0f, 5.0f, 1.0f};
  inNextFrame(*host, CoreStaticMove::ChangeObjectScale(panel, 1.0f, &halfWay, 0.2f));
  std::vector<platform::Vec3> drawn;
  harness.backend().onRender = [&](platform::Engine&) { drawn.push_back(panel->localScale); };
  harness.step(5);
  const std::vector<float> expected{2.0f, 1.75f, 1.5f, 1.0f, 1.0f};
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i].x, expected[i], 1e-5) << "frame " << i + 1;
    EXPECT_EQ(drawn[i].y, drawn[i].x) << "frame " << i + 1;
    EXPECT_EQ(drawn[i].z, 0.0f) << "frame " << i + 1;
  }
}

class MenuFade : public Tweens {
 protected:
  MenuFade() : Tweens(1.0 / 60.0) {}
};

// The pop-ups' fade (0.6, 0.7) on an opaque image: down to 0, then up to just under 0.6 in about
// 0.49 s.
TEST_F(MenuFade, ClimbsToJustUnderItsOpacityInAboutHalfASecond) {
  panel->setActive(false);
  inNextFrame(*host, CoreStaticMove::ChangeObjectOpacity(panel, true, 0.6f, 0.7f));
  std::vector<Drawn> drawn;
  harness.backend().onRender = [&](platform::Engine&) {
    drawn.push_back({image->color.a, panel->activeSelf()});
  };
  const double started = harness.engine().time();
  ASSERT_TRUE(
      harness.runUntil([&] { return harness.engine().frameCount() > 1 && !tweenRunning(); }));
  EXPECT_NEAR(harness.engine().time() - started, 0.49, 0.05);
  EXPECT_TRUE(drawn.front().active);
  EXPECT_LT(drawn.front().alpha, 0.05f);
  for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_GE(drawn[i].alpha, drawn[i - 1].alpha);
  // Short of 0.6 by a few parts in ten million, which the float may round away.
  EXPECT_LE(image->color.a, 0.6f);
  EXPECT_GT(image->color.a, 0.599f);
}

// Nothing to act on: the tweens end at once and touch nothing.
TEST_F(Tweens, ATargetWithoutItsComponentIsLeftAlone) {
  platform::SceneObject& bare = harness.engine().createObject("bare");
  bare.setActive(false);
  host->StartCoroutine(CoreStaticMove::ChangeObjectOpacity(&bare, true, 1.0f, 0.5f));
  host->StartCoroutine(CoreStaticMove::MoveObjectFromAToB(&bare, {1.0f, 1.0f}, nullptr, 0.4f));
  host->StartCoroutine(CoreStaticMove::ChangeObjectScale(&bare, 2.0f, nullptr, 0.4f));
  host->StartCoroutine(CoreStaticMove::ChangeObjectOpacity(nullptr, true, 1.0f, 0.5f));
  EXPECT_FALSE(tweenRunning());
  EXPECT_FALSE(bare.activeSelf());
  EXPECT_EQ(bare.localScale, (platform::Vec3{1.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace game::test
