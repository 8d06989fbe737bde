// A still scene is not laid out again: the builder keeps the list while nothing it is made from
// has changed, and lays it out again, exactly as a fresh list, after any change.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Camera.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/testing/TestHarness.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace platform {
namespace {

::testing::AssertionResult sameQuads(const DrawList& kept, const DrawList& fresh) {
  // The build counter is left out of the comparison on purpose: a kept list that was laid out
  // twice has to equal a fresh one that was laid out once.
  if (kept.width != fresh.width || kept.height != fresh.height) {
    return ::testing::AssertionFailure() << "other size";
  }
  if (kept.clear != fresh.clear) {
    return ::testing::AssertionFailure() << "other clear colour";
  }
  // This has to come before the loop, which indexes both lists by the kept list's count.
  if (kept.quads.size() != fresh.quads.size()) {
    return ::testing::AssertionFailure()
           << kept.quads.size() << " quads instead of " << fresh.quads.size();
  }
  for (std::size_t i = 0; i < kept.quads.size(); ++i) {
    const DrawQuad& p = kept.quads[i];
    const DrawQuad& q = fresh.quads[i];
    // Quads are matched by index and with exact inequality, so another drawing order or the
    // smallest shift in a rectangle counts as a difference.
    if (p.picture != q.picture || p.source != q.source || p.dest != q.dest || p.color != q.color) {
      return ::testing::AssertionFailure() << "quad " << i << " differs";
    }
  }
  return ::testing::AssertionSuccess();
}

// A world of two pictures (one with a shadow) and a screen canvas with a panel, a button with a
// caption and a label.
struct Scene {
  TestHarness h;
  TextRenderer text;
  DrawList list;
  // The components hold the addresses of these two pictures, so a Scene has to stay where it was
  // constructed; a copy would leave its components pointing at the old one.
  Picture card{"card", 2, 2};
  Picture other{"other", 2, 2};
  // Set by the constructor to objects made by the engine. The table's cases reach into the scene
  // through these pointers.
  SceneObject* camera = nullptr;
  SceneObject* front = nullptr;
  SceneObject* back = nullptr;
  SceneObject* canvas = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* button = nullptr;
  SceneObject* caption = nullptr;

  Scene() {
    Engine& e = h.engine();
    camera = &e.createObject("camera");
    camera->position = {0, 0, -100};
    camera->addComponent<Camera>().orthographicSize = 5.0f;
    back = &e.createObject("back");
    // Depth 5 is 105 from the camera at -100, while the front picture at depth 0 is 100 away. The
    // depth case moves this one to -5, which is 95 away, so the two swap places in depth.
    back->position = {1, 0, 5};
    back->addComponent<PictureRenderer>(&other);
    front = &e.createObject("front");
    auto& picture = front->addComponent<PictureRenderer>(&card, Vec2{2, 3});
    picture.shadow.picture = &other;
    picture.shadow.spread = 0.1f;
    canvas = &e.createObject("canvas");
    canvas->addComponent<Canvas>();
    panel = &e.createObject("panel", canvas);
    panel->addComponent<RectTransform>(Vec2{-300, 0}, Vec2{200, 100});
    panel->addComponent<Image>(&card);
    button = &e.createObject("button", canvas);
    // On a 1280 x 720 screen the centre is (640, 360), so an offset of 300 puts the button's
    // centre at (940, 360), the point where the hover steps place the pointer. With a size of 200
    // x 100 it covers x from 840 to 1040.
    button->addComponent<RectTransform>(Vec2{300, 0}, Vec2{200, 100});
    button->addComponent<Image>(nullptr, Color{0.5f, 0.5f, 0.5f, 1.0f});
    button->addComponent<Button>();
    caption = &e.createObject("caption", button);
    caption->addComponent<RectTransform>().stretchToParent();
    caption->addComponent<TextLabel>("PASS", 30.0f);
    h.step();
    // The list is laid out only by direct calls such as this one, as no render callback is set
    // here. Stepping the harness therefore leaves the counter alone, and it stands at 1 when the
    // constructor ends.
    buildDrawList(e, text, list);
  }
};

struct Change {
  // Becomes the test's name through the generator at the end of the table, so it must be unique
  // and hold only letters, digits and underscores.
  const char* name;
  // The test builds straight after this call without a frame between, so a change that takes
  // effect in a frame has to step the harness itself.
  std::function<void(Scene&)> apply;
};

class DrawListSource : public ::testing::TestWithParam<Change> {};

TEST_P(DrawListSource, AChangeLaysTheListOutAgainAsAFreshOne) {
  Scene s;
  ASSERT_EQ(s.list.builds, 1u);
  // Guards against a hollow pass, since two empty lists would compare as equal.
  ASSERT_GT(s.list.quads.size(), 5u);
  GetParam().apply(s);
  buildDrawList(s.h.engine(), s.text, s.list);
  // The constructor's build was the first. A counter still at 1 means the change went unnoticed,
  // which the quads alone may not show: new_pixels, for one, only raises a version number that the
  // comparison does not read.
  EXPECT_EQ(s.list.builds, 2u);
  DrawList fresh;
  // The fresh list shares the engine and the text renderer with the kept one, so the two differ
  // only in what the list went through before.
  buildDrawList(s.h.engine(), s.text, fresh);
  EXPECT_TRUE(sameQuads(s.list, fresh));
}

// Each entry starts from its own Scene and touches one kind of input. The last one empties the
// list instead of changing the scene, so the builder must also notice that its earlier result is
// gone.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawListSource,
    ::testing::Values(
        Change{"move", [](Scene& s) { s.front->position.x += 0.5f; }},
        Change{"depth", [](Scene& s) { s.back->position.z = -5.0f; }},
        Change{"scale", [](Scene& s) { s.front->localScale.y = 2.0f; }},
        Change{"hide", [](Scene& s) { s.panel->setActive(false); }},
        Change{"remove", [](Scene& s) { s.h.engine().destroy(*s.back); }},
        Change{"reorder_children",
               [](Scene& s) {
                 // The panel ends under the canvas it started from, so comparing parents would
                 // show nothing; what can differ is its place among the children.
                 s.panel->setParent(nullptr);
                 s.panel->setParent(s.canvas);
               }},
        Change{"new_object",
               [](Scene& s) {
                 s.h.engine().createObject("more").addComponent<PictureRenderer>(&s.card);
               }},
        Change{"picture",
               [](Scene& s) { s.front->getComponent<PictureRenderer>()->picture = &s.other; }},
        Change{"new_pixels", [](Scene& s) { ++s.card.version; }},
        Change{"tint",
               [](Scene& s) { s.front->getComponent<PictureRenderer>()->color.a = 0.5f; }},
        Change{"size", [](Scene& s) { s.front->getComponent<PictureRenderer>()->size.x = 1.0f; }},
        Change{"raised",
               [](Scene& s) { s.front->getComponent<PictureRenderer>()->drawOffset.y = 0.1f; }},
        Change{"shadow_offset",
               [](Scene& s) { s.front->getComponent<PictureRenderer>()->shadow.offset.x = 0.1f; }},
        Change{"shadow_spread",
               [](Scene& s) { s.front->getComponent<PictureRenderer>()->shadow.spread = 0.3f; }},
        Change{"shadow_colour",
               [](Scene& s) { s.front->getComponent<PictureRenderer>()->shadow.color.a = 0.2f; }},
        Change{"no_shadow",
               [](Scene& s) {
                 s.front->getComponent<PictureRenderer>()->shadow.picture = nullptr;
               }},
        Change{"zoom", [](Scene& s) { s.camera->getComponent<Camera>()->orthographicSize = 4.0f; }},
        Change{"pan", [](Scene& s) { s.camera->position.x = 1.0f; }},
        Change{"background",
               [](Scene& s) { s.camera->getComponent<Camera>()->backgroundColor.g = 0.5f; }},
        Change{"canvas_match",
               [](Scene& s) { s.canvas->getComponent<Canvas>()->matchWidthOrHeight = 1.0f; }},
        Change{"canvas_order", [](Scene& s) { s.canvas->getComponent<Canvas>()->sortOrder = 3; }},
        Change{"canvas_resolution",
               [](Scene& s) { s.canvas->getComponent<Canvas>()->referenceResolution.x = 900.0f; }},
        Change{"canvas_mode",
               [](Scene& s) { s.canvas->getComponent<Canvas>()->mode = Canvas::Mode::World; }},
        Change{"anchored",
               [](Scene& s) {
                 s.panel->getComponent<RectTransform>()->anchoredPosition.y = 40.0f;
               }},
        Change{"rect_size",
               [](Scene& s) { s.panel->getComponent<RectTransform>()->sizeDelta.x = 20.0f; }},
        Change{"anchors",
               [](Scene& s) { s.panel->getComponent<RectTransform>()->anchorMax = {1.0f, 1.0f}; }},
        Change{"pivot", [](Scene& s) { s.panel->getComponent<RectTransform>()->pivot.x = 0.0f; }},
        Change{"image_colour",
               [](Scene& s) { s.panel->getComponent<Image>()->color.g = 0.0f; }},
        Change{"image_picture",
               [](Scene& s) { s.panel->getComponent<Image>()->picture = nullptr; }},
        Change{"hovered",
               [](Scene& s) {
                 // The pointer goes to the button's centre, and the frame after it lets the engine
                 // handle the move before the list is built.
                 s.h.pointerMove(640.0f + 300.0f, 360.0f);
                 s.h.step();
               }},
        Change{"label_text",
               [](Scene& s) { s.caption->getComponent<TextLabel>()->text = "KNOCK"; }},
        Change{"long_label_text",
               [](Scene& s) {
                 // This is 750 times as long as the four letters it replaces, so the kept list has
                 // to cope with a text far larger than the one it was first built from.
                 s.caption->getComponent<TextLabel>()->text = std::string(3000, 'K');
               }},
        Change{"label_size",
               [](Scene& s) { s.caption->getComponent<TextLabel>()->fontSize = 20.0f; }},
        Change{"label_colour",
               [](Scene& s) { s.caption->getComponent<TextLabel>()->color.r = 1.0f; }},
        Change{"label_bold", [](Scene& s) { s.caption->getComponent<TextLabel>()->bold = true; }},
        Change{"label_alignment",
               [](Scene& s) {
                 s.caption->getComponent<TextLabel>()->horizontalAlign = HorizontalAlign::Left;
               }},
        Change{"screen",
               [](Scene& s) {
                 // The shape goes from 16:9 to 4:3 as well as getting smaller; the step lets a
                 // frame run at the new size.
                 s.h.backend().setScreenSize(800, 600);
                 s.h.step();
               }},
        Change{"cleared_by_its_owner", [](Scene& s) { s.list.quads.clear(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The builder's counter stays while the scene stands still, over frames too.
TEST(DrawListSource, AStillSceneIsNotLaidOutAgain) {
  Scene s;
  // A copy is needed because later builds write into the same list.
  const DrawList first = s.list;
  for (int frame = 0; frame < 5; ++frame) {
    s.h.step();
    buildDrawList(s.h.engine(), s.text, s.list);
  }
  EXPECT_EQ(s.list.builds, 1u);
  EXPECT_TRUE(sameQuads(s.list, first));
  // A hover that ends gives the first look back, laid out again.
  s.h.pointerMove(640.0f + 300.0f, 360.0f);
  s.h.step();
  buildDrawList(s.h.engine(), s.text, s.list);
  // This point is well outside the button, whose left edge is at 840, so the hover ends in the
  // next frame.
  s.h.pointerMove(10.0f, 10.0f);
  s.h.step();
  buildDrawList(s.h.engine(), s.text, s.list);
  // One build from the constructor, one for the hover and one for its end. A build is judged
  // against the one just before it, so returning to the first look still counts as a change.
  EXPECT_EQ(s.list.builds, 3u);
  EXPECT_TRUE(sameQuads(s.list, first));
}

}  // namespace
}  // namespace platform
