// A frame in which nothing changes allocates nothing: the engine's step with its draw list, over a
// table-like scene of world pictures, a world canvas, a screen canvas with panels, buttons and
// labels of one and several lines, with the mouse resting on a button. Allocations are counted by
// the allocation counter, which replaces operator new in this test binary.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Camera.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/testing/AllocationCounter.h"
#include "platform/testing/TestHarness.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace platform {
namespace {

class Ticker : public Component {
 public:
  void onUpdate() override { ++updates; }
  int updates = 0;
};

class FrameAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine& e = h.engine();
    SceneObject& camera = e.createObject("camera");
    camera.position = {0, 0, -100};
    camera.addComponent<Camera>().orthographicSize = 3.6f;

    SceneObject& back = e.createObject("back");
    back.position = {0, 0, 50};
    back.addComponent<Canvas>().mode = Canvas::Mode::World;
    back.addComponent<RectTransform>(Vec2{}, Vec2{12.8f, 7.2f});
    SceneObject& felt = e.createObject("felt", &back);
    felt.addComponent<RectTransform>().stretchToParent();
    felt.addComponent<Image>(&picture);

    for (int i = 0; i < 30; ++i) {
      SceneObject& card = e.createObject("card" + std::to_string(i));
      card.position = {static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10), 10.0f - i};
      card.addComponent<PictureRenderer>(&picture, Vec2{1.0f, 1.4f});
      card.addComponent<Ticker>();
    }

    SceneObject& ui = e.createObject("ui");
    ui.addComponent<Canvas>();
    ui.addComponent<RectTransform>();
    for (int i = 0; i < 4; ++i) {
      SceneObject& label = e.createObject("label" + std::to_string(i), &ui);
      label.addComponent<RectTransform>(Vec2{-400.0f + 200.0f * i, 300.0f}, Vec2{180, 60});
      label.addComponent<TextLabel>("Score " + std::to_string(i * 17) + "\nDeadwood \u2660\u2665",
                                    20.0f);
    }
    SceneObject& button = e.createObject("button", &ui);
    button.addComponent<RectTransform>(Vec2{200, -200}, Vec2{160, 60});
    button.addComponent<Image>(&picture);
    button.addComponent<Button>();
    SceneObject& caption = e.createObject("caption", &button);
    caption.addComponent<RectTransform>().stretchToParent();
    caption.addComponent<TextLabel>("SORT", 24.0f).bold = true;

    h.backend().onRender = [this](Engine& engine) { buildDrawList(engine, text, list); };
    // The mouse comes to rest on the button (1280 x 720: the button's centre is at 840, 160).
    h.pointerMove(840.0f, 160.0f);
    h.step(3);
  }

  // Allocations made by `frames` frames.
  std::uint64_t allocationsOver(int frames) {
    const std::uint64_t before = allocationCount();
    h.step(frames);
    return allocationCount() - before;
  }

  TestHarness h;
  TextRenderer text;
  DrawList list;
  Picture picture{"picture", 4, 4};
};

TEST_F(FrameAllocation, AFrameInWhichNothingChangesAllocatesNothing) {
  ASSERT_GT(list.quads.size(), 40u);
  ASSERT_EQ(h.engine().ui().hoveredButton(), h.engine().find("button"));
  EXPECT_EQ(allocationsOver(10), 0u);
}

TEST_F(FrameAllocation, ALabelIsLaidOutAgainOnlyWhenItChanges) {
  auto* label = h.engine().find("label0")->getComponent<TextLabel>();
  const std::size_t layouts = label->laidOut.layouts();
  h.step(5);
  EXPECT_EQ(label->laidOut.layouts(), layouts);
  label->text = "Score 99";
  h.step(5);
  EXPECT_EQ(label->laidOut.layouts(), layouts + 1);
  EXPECT_EQ(allocationsOver(5), 0u);
}

}  // namespace
}  // namespace platform
