// UI rectangles resolved to pixels through nested anchors, pivots, positions, sizes and scales,
// and canvas scaling.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/Camera.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Canvas (reference 1280x720, match 0.5)
//   panel: centre anchors, pivot centre, at (100, 50), 400 x 200
//     bar: anchors (0,0)-(1,0) (bottom edge, stretched), pivot (0.5, 0), at (0, 10), delta (-20,
//     40),
//          scale 0.5
//       badge: anchors (1,1), pivot (1,1), at (-5, -5), 50 x 10
//   corner: anchors (0,0), pivot (0,0), at (10, 20), 30 x 40
//   full: stretched over the canvas
struct Scene {
  SceneObject* panel = nullptr;
  SceneObject* bar = nullptr;
  SceneObject* badge = nullptr;
  SceneObject* corner = nullptr;
  SceneObject* full = nullptr;
  SceneObject* loose = nullptr;  // an object without a RectTransform under bar
};

// Pointers into the engine's objects are returned, so the result is usable while the engine and
// those objects live. The canvas keeps its default settings, on which the expected rectangles
// below depend.
Scene build(Engine& e) {
  Scene s;
  SceneObject& canvasObject = e.createObject("MainCanvas");
  canvasObject.addComponent<Canvas>();
  s.panel = &e.createObject("panel", &canvasObject);
  s.panel->addComponent<RectTransform>(Vec2{100, 50}, Vec2{400, 200});
  s.bar = &e.createObject("bar", s.panel);
  auto& bar = s.bar->addComponent<RectTransform>();
  // At 1280x720 the panel spans x 540..940 from y 310. The stretched width is 400 - 20 = 380
  // units, halved by the scale to 190 pixels. The pivot sits over the middle of the panel's bottom
  // edge, 10 units up, at (740, 320), so the bar starts at x 740 - 95 = 645.
  bar.anchorMin = {0, 0};
  bar.anchorMax = {1, 0};
  bar.pivot = {0.5f, 0};
  bar.anchoredPosition = {0, 10};
  bar.sizeDelta = {-20, 40};
  // The scale works about the pivot and carries on to the children, so the badge's offsets and
  // size are halved too.
  s.bar->localScale = {0.5f, 0.5f, 1};
  s.loose = &e.createObject("loose", s.bar);
  s.badge = &e.createObject("badge", s.loose);
  auto& badge = s.badge->addComponent<RectTransform>();
  // Both anchors and the pivot are the top right corner. The bar's corner is at (835, 340) and the
  // offset of -5 units shrinks to 2.5 pixels, which puts the badge's corner at (832.5, 337.5).
  // Taking off its 25 x 5 pixels gives the origin (807.5, 332.5).
  badge.anchorMin = badge.anchorMax = {1, 1};
  badge.pivot = {1, 1};
  badge.anchoredPosition = {-5, -5};
  badge.sizeDelta = {50, 10};
  s.corner = &e.createObject("corner", &canvasObject);
  auto& corner = s.corner->addComponent<RectTransform>();
  corner.anchorMin = corner.anchorMax = {0, 0};
  corner.pivot = {0, 0};
  corner.anchoredPosition = {10, 20};
  corner.sizeDelta = {30, 40};
  s.full = &e.createObject("full", &canvasObject);
  s.full->addComponent<RectTransform>().stretchToParent();
  return s;
}

struct LayoutCase {
  const char* name;
  ScreenSize screen;
  const char* element;
  Rect expected;
  // Pixels per UI unit inside the element: the canvas scale times the scales down to and including
  // the element. The bar has 0.5 at 1280x720 and 2 x 0.5 = 1 at 2560x1440.
  float unitScale;
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, ResolvesToPixels) {
  const LayoutCase& tc = GetParam();
  TestHarness h(tc.screen);
  Scene s;
  h.buildScene([&](Engine& e) { s = build(e); });
  SceneObject* o = h.engine().find(tc.element);
  ASSERT_NE(o, nullptr);
  std::optional<Rect> r = uiScreenRect(h.engine(), *o);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->x, tc.expected.x, 1e-3);
  EXPECT_NEAR(r->y, tc.expected.y, 1e-3);
  EXPECT_NEAR(r->width, tc.expected.width, 1e-3);
  EXPECT_NEAR(r->height, tc.expected.height, 1e-3);
  // uiScreenRect takes the screen size from the engine, while resolveUi has to be told it. Both
  // must be given the same size for the rectangle and the unit scale to describe one layout.
  std::optional<UiPlacement> p =
      resolveUi(*o, {static_cast<float>(tc.screen.width), static_cast<float>(tc.screen.height)});
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->unitScale.y, tc.unitScale, 1e-5);
}

// 1280x720: scale 1. 2560x1440: scale 2, every rectangle doubles. 720x1280 (portrait): scale 1,
// the canvas is 720 x 1280 units, so centre-anchored elements move with the centre.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutTable,
    ::testing::Values(
        LayoutCase{"panel_landscape", {1280, 720}, "panel", {540, 310, 400, 200}, 1},
        LayoutCase{"bar_landscape", {1280, 720}, "bar", {645, 320, 190, 20}, 0.5f},
        LayoutCase{"loose_passes_bar_through", {1280, 720}, "loose", {645, 320, 190, 20}, 0.5f},
        LayoutCase{"badge_landscape", {1280, 720}, "badge", {807.5f, 332.5f, 25, 5}, 0.5f},
        LayoutCase{"corner_landscape", {1280, 720}, "corner", {10, 20, 30, 40}, 1},
        LayoutCase{"full_landscape", {1280, 720}, "full", {0, 0, 1280, 720}, 1},
        LayoutCase{"panel_double", {2560, 1440}, "panel", {1080, 620, 800, 400}, 2},
        LayoutCase{"bar_double", {2560, 1440}, "bar", {1290, 640, 380, 40}, 1},
        LayoutCase{"badge_double", {2560, 1440}, "badge", {1615, 665, 50, 10}, 1},
        LayoutCase{"corner_double", {2560, 1440}, "corner", {20, 40, 60, 80}, 2},
        LayoutCase{"full_double", {2560, 1440}, "full", {0, 0, 2560, 1440}, 2},
        LayoutCase{"panel_portrait", {720, 1280}, "panel", {260, 590, 400, 200}, 1},
        LayoutCase{"bar_portrait", {720, 1280}, "bar", {365, 600, 190, 20}, 0.5f},
        LayoutCase{"badge_portrait", {720, 1280}, "badge", {527.5f, 612.5f, 25, 5}, 0.5f},
        LayoutCase{"full_portrait", {720, 1280}, "full", {0, 0, 720, 1280}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
  const char* name;
  float screenW, screenH, match, expected;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, MatchesWidthOrHeightInLogSpace) {
  const ScaleCase& tc = GetParam();
  // The canvas belongs to no scene object here; scaleFactor works from the canvas's own fields and
  // the given size.
  Canvas canvas;  // reference 1280x720
  canvas.matchWidthOrHeight = tc.match;
  EXPECT_NEAR(canvas.scaleFactor(tc.screenW, tc.screenH), tc.expected, 1e-4);
}

// The scale is (width / 1280)^(1 - match) x (height / 720)^match. At 720x1280 the ratios are
// 0.5625 and 1.7778: match 0 takes the first, match 1 the second, and 0.5 gives the square root of
// their product, 1. At 1280x1440 the ratios are 1 and 2, hence the square root of 2.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScale,
    ::testing::Values(ScaleCase{"reference", 1280, 720, 0.5f, 1},
                      ScaleCase{"double", 2560, 1440, 0.5f, 2},
                      ScaleCase{"half", 640, 360, 0.5f, 0.5f},
                      ScaleCase{"full_hd", 1920, 1080, 0.5f, 1.5f},
                      ScaleCase{"portrait_balanced", 720, 1280, 0.5f, 1},
                      ScaleCase{"portrait_match_width", 720, 1280, 0, 0.5625f},
                      ScaleCase{"portrait_match_height", 720, 1280, 1, 1280.0f / 720.0f},
                      ScaleCase{"tall_balanced", 1280, 1440, 0.5f, std::sqrt(2.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, ReferenceAndMatchChangeTheLayout) {
  TestHarness h({720, 1280});
  Canvas* canvas = nullptr;
  SceneObject* corner = nullptr;
  h.buildScene([&](Engine& e) {
    build(e);
    canvas = e.find("MainCanvas")->getComponent<Canvas>();
    corner = e.find("corner");
  });
  // No frame is run between these changes and the queries, so the layout has to be worked out from
  // the canvas's current fields and not from a stored result.
  canvas->matchWidthOrHeight = 0;  // scale 0.5625
  std::optional<Rect> r = uiScreenRect(h.engine(), *corner);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->x, 10 * 0.5625f, 1e-4);
  EXPECT_NEAR(r->height, 40 * 0.5625f, 1e-4);
  // The reference now equals the screen, so the scale is 1 and the corner is back to its 30 units
  // in pixels.
  canvas->referenceResolution = {720, 1280};
  r = uiScreenRect(h.engine(), *corner);
  EXPECT_NEAR(r->width, 30, 1e-4);
}

TEST(Canvas, WorldCanvasUnitsAreWorldUnits) {
  // The background canvas: a world rectangle of W x H covering the camera's view.
  TestHarness h({1280, 720});
  SceneObject* background = nullptr;
  h.buildScene([&](Engine& e) {
    SceneObject& cam = e.createObject("Main Camera");
    cam.position = {0, 0, -100};
    // The orthographic size is half the view's height, so the camera sees 7.2 world units
    // vertically and 7.2 x 1280 / 720 = 12.8 horizontally, which is the background's size.
    cam.addComponent<Camera>().orthographicSize = 3.6f;
    SceneObject& backCanvas = e.createObject("backCanvas");
    backCanvas.position = {0, 0, 50};
    backCanvas.addComponent<Canvas>().mode = Canvas::Mode::World;
    // The canvas itself is just 1 x 1. The background has a size of its own and is not stretched,
    // so it may be larger than its parent.
    backCanvas.addComponent<RectTransform>(Vec2{0, 0}, Vec2{1, 1});
    background = &e.createObject("backgroundRef", &backCanvas);
    background->addComponent<RectTransform>(Vec2{0, 0}, Vec2{12.8f, 7.2f});
  });
  // For a world canvas the placement stays in world units, centred on the origin, so the screen
  // size passed in does not scale it. Pixels appear when uiScreenRect maps the rectangle through
  // the camera, at 100 pixels per unit here.
  std::optional<UiPlacement> p = resolveUi(*background, {1280, 720});
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->rect.x, -6.4f, 1e-4);
  EXPECT_NEAR(p->rect.y, -3.6f, 1e-4);
  EXPECT_NEAR(p->rect.width, 12.8f, 1e-4);
  std::optional<Rect> pixels = uiScreenRect(h.engine(), *background);
  ASSERT_TRUE(pixels);
  EXPECT_NEAR(pixels->x, 0, 1e-2);
  EXPECT_NEAR(pixels->y, 0, 1e-2);
  EXPECT_NEAR(pixels->width, 1280, 1e-2);
  EXPECT_NEAR(pixels->height, 720, 1e-2);
}

TEST(Canvas, PaintOrderAndElements) {
  TestHarness h;
  h.buildScene([&](Engine& e) {
    SceneObject& top = e.createObject("top");
    // This canvas is created first and painted last, so the order comes from sortOrder and not
    // from creation. The world canvas goes before both screen canvases, although it was created
    // after them.
    top.addComponent<Canvas>().sortOrder = 5;
    SceneObject& bottom = e.createObject("bottom");
    bottom.addComponent<Canvas>();
    SceneObject& world = e.createObject("world");
    world.addComponent<Canvas>().mode = Canvas::Mode::World;
    SceneObject& a = e.createObject("a", &bottom);
    e.createObject("a1", &a);
    e.createObject("b", &bottom).setActive(false);
    e.createObject("c", &bottom);
  });
  std::vector<std::string> canvases;
  for (Canvas* c : canvasesInPaintOrder(h.engine())) {
    canvases.push_back(c->object().name);
  }
  EXPECT_EQ(canvases, (std::vector<std::string>{"world", "bottom", "top"}));
  std::vector<std::string> elements;
  // The walk begins with the canvas's own object and goes depth first, a parent before its
  // children and siblings in creation order: a1 comes before c because it is inside a. The
  // inactive b is left out.
  for (SceneObject* o :
       uiElementsInPaintOrder(*h.engine().find("bottom")->getComponent<Canvas>())) {
    elements.push_back(o->name);
  }
  EXPECT_EQ(elements, (std::vector<std::string>{"bottom", "a", "a1", "c"}));
  // An object with no canvas above it has nothing to be laid out in, so resolveUi returns an empty
  // optional that callers must check for.
  EXPECT_FALSE(resolveUi(h.engine().createObject("outside"), {1280, 720}));
}

}  // namespace
}  // namespace platform
