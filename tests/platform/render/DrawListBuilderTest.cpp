/*
 * Builds small scenes in a test engine and checks the draw list made from them: paint order, pixel
 * rectangles, colours and the clear colour. The fixture's helpers create cameras, world pictures,
 * canvases and images, then buildDrawList turns the scene into quads, whose order is the paint
 * order. Two tests go on to run the list through the software renderer and read pixels back, to
 * see that tints and text alignment survive to the frame. Quads use top-left pixels while world
 * and interface coordinates grow upwards, so expected y values are flipped.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Camera.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/software/SoftwareRenderer.h"
#include "platform/testing/TestHarness.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace platform {
namespace {

// Every byte is 255, opaque white, so a drawn pixel shows the tint alone.
Picture solid(const char* name) {
  Picture picture(name, 2, 2);
  std::fill(picture.rgba.begin(), picture.rgba.end(), std::uint8_t{255});
  return picture;
}

// Holds the engine, the text renderer and the list that each build refills. Pictures are named
// after their members, which lets paintOrder report quads as short names; quads keep pointers to
// these members, so they have to stay in place while a list is in use.
class DrawListBuilderTest : public ::testing::Test {
 protected:
  SceneObject& camera(float size = 5.0f) {
    SceneObject& object = h.engine().createObject("camera");
    object.position = {0, 0, -100};
    object.addComponent<Camera>().orthographicSize = size;
    return object;
  }
  SceneObject& worldPicture(const Picture& picture, Vec3 position, Vec2 size = {1, 1}) {
    SceneObject& object = h.engine().createObject(picture.name);
    object.position = position;
    object.addComponent<PictureRenderer>(&picture, size);
    return object;
  }
  SceneObject& canvas(Canvas::Mode mode, int sortOrder = 0) {
    SceneObject& object = h.engine().createObject("canvas");
    auto& c = object.addComponent<Canvas>();
    c.mode = mode;
    c.sortOrder = sortOrder;
    c.referenceResolution = {1280, 720};
    return object;
  }
  SceneObject& image(SceneObject& parent, const Picture& picture, Vec2 position = {},
                     Vec2 size = {100, 100}) {
    SceneObject& object = h.engine().createObject(picture.name, &parent);
    object.addComponent<RectTransform>(position, size);
    object.addComponent<Image>(&picture);
    return object;
  }
  // Names of the pictures in paint order.
  std::vector<std::string> paintOrder() {
    // The list stays in the fixture afterwards, so a test can look at the quads behind the names.
    // A later call replaces them.
    buildDrawList(h.engine(), text, list);
    std::vector<std::string> names;
    for (const DrawQuad& quad : list.quads) {
      names.push_back(quad.picture != nullptr ? quad.picture->name : "solid");
    }
    return names;
  }

  TestHarness h;
  TextRenderer text;
  DrawList list;
  Picture a = solid("a"), b = solid("b"), c = solid("c"), d = solid("d"), e = solid("e");
};

TEST_F(DrawListBuilderTest, WorldPicturesPaintFarToNearThenEqualDepthsInCreationOrder) {
  // The camera stands at z = -100, so a larger z is farther away: 5 comes first, then the two at 3
  // as created, then 1.
  camera();
  worldPicture(a, {0, 0, 1});
  worldPicture(b, {0, 0, 5});
  worldPicture(c, {0, 0, 3});
  worldPicture(d, {0, 0, 3});
  EXPECT_EQ(paintOrder(), (std::vector<std::string>{"b", "c", "d", "a"}));
}

TEST_F(DrawListBuilderTest, WorldCanvasesTakeTheirPlaceByDepthAndScreenCanvasesComeLast) {
  camera();
  // The canvas with sort order 1 is created before the one with 0, so the expected d before e can
  // come only from the sort order.
  SceneObject& overlay = canvas(Canvas::Mode::Screen, 1);
  image(overlay, e);
  SceneObject& hud = canvas(Canvas::Mode::Screen, 0);
  image(hud, d);
  SceneObject& back = canvas(Canvas::Mode::World);
  // Depth 10 lies between the pictures at 20 and 1, so the canvas's image c is painted between b
  // and a.
  back.position = {0, 0, 10};
  back.addComponent<RectTransform>(Vec2{}, Vec2{4, 4});
  image(back, c, {}, {1, 1});
  worldPicture(a, {0, 0, 1});
  worldPicture(b, {0, 0, 20});
  EXPECT_EQ(paintOrder(), (std::vector<std::string>{"b", "c", "a", "d", "e"}));
}

TEST_F(DrawListBuilderTest, UiElementsPaintParentsBeforeChildrenAndSkipInactiveOnes) {
  camera();
  SceneObject& screen = canvas(Canvas::Mode::Screen);
  SceneObject& parent = image(screen, a);
  image(parent, b);
  image(screen, c).setActive(false);
  SceneObject& hidden = image(screen, d);
  // This image is active itself and is left out only because its parent is not. The other cases
  // are switched off directly.
  image(hidden, e);
  hidden.setActive(false);
  worldPicture(c, {0, 0, 1}).setActive(false);
  EXPECT_EQ(paintOrder(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DrawListBuilderTest, WorldPicturesGoThroughTheCamera) {
  h.backend().setScreenSize(1000, 500);
  h.step();
  camera(5.0f);  // 10 units high: 50 px a unit; 20 units wide
  worldPicture(a, {2, 1, 0}, {2, 4});
  buildDrawList(h.engine(), text, list);
  ASSERT_EQ(list.quads.size(), 1u);
  const RectF dest = list.quads[0].dest;
  // Centre (500 + 100, 250 - 50) in top-left pixels; 100 x 200 px.
  EXPECT_FLOAT_EQ(dest.x, 550.0f);
  // Row 200 of the centre less half the height of 200 px. One unit up in the world is 50 px less
  // here.
  EXPECT_FLOAT_EQ(dest.y, 100.0f);
  EXPECT_FLOAT_EQ(dest.w, 100.0f);
  EXPECT_FLOAT_EQ(dest.h, 200.0f);
}

// The frame is cleared to the camera's background colour, which also fills a letterbox's bars;
// without a camera, to black.
TEST_F(DrawListBuilderTest, TheClearColourIsTheCamerasBackground) {
  buildDrawList(h.engine(), text, list);
  EXPECT_EQ(list.clear, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  const Color green{0.05f, 0.3f, 0.15f, 1.0f};
  // The camera is added only now, so the build above ran without one and the second has to replace
  // the black.
  camera().getComponent<Camera>()->backgroundColor = green;
  buildDrawList(h.engine(), text, list);
  EXPECT_EQ(list.clear, green);
}

void expectColour(const Color& actual, const Color& expected, const char* what) {
  EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
  EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
  EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

// Every drawn thing carries its colour and opacity into its quads, and the renderer applies them.
TEST_F(DrawListBuilderTest, TintsAndOpacityReachTheQuadsAndThePixels) {
  const Color worldTint{0.2f, 0.4f, 0.6f, 0.8f};
  const Color imageTint{1.0f, 0.5f, 0.25f, 0.6f};
  const Color panelColour{0.0f, 0.0f, 1.0f, 0.3f};
  const Color labelColour{0.0f, 1.0f, 0.0f, 0.5f};
  camera();
  // At x = -10 it lies outside the view, which reaches about 8.9 units to each side at 1280 x 720.
  // It still gets a quad, but cannot colour the centre pixel read below.
  worldPicture(b, {-10, 0, 1}).getComponent<PictureRenderer>()->color = worldTint;
  SceneObject& screen = canvas(Canvas::Mode::Screen);
  image(screen, a).getComponent<Image>()->color = imageTint;
  SceneObject& panel = h.engine().createObject("panel", &screen);
  panel.addComponent<RectTransform>(Vec2{300, 0}, Vec2{50, 50});
  // An Image without a picture becomes a quad with a null picture, filled with its colour.
  panel.addComponent<Image>().color = panelColour;
  SceneObject& label = h.engine().createObject("label", &screen);
  label.addComponent<RectTransform>(Vec2{-300, 0}, Vec2{200, 80});
  label.addComponent<TextLabel>("7", 40.0f).color = labelColour;

  buildDrawList(h.engine(), text, list);
  // Three quads for the world picture, image and panel, and at least one for the label's glyph.
  ASSERT_GE(list.quads.size(), 4u);
  EXPECT_EQ(list.quads[0].picture, &b);
  expectColour(list.quads[0].color, worldTint, "world picture");
  EXPECT_EQ(list.quads[1].picture, &a);
  expectColour(list.quads[1].color, imageTint, "image");
  // 100 x 100 px around the centre of a 1280 x 720 screen: 640 - 50 and 360 - 50.
  EXPECT_FLOAT_EQ(list.quads[1].dest.x, 590.0f);
  EXPECT_FLOAT_EQ(list.quads[1].dest.y, 310.0f);
  EXPECT_EQ(list.quads[2].picture, nullptr);
  expectColour(list.quads[2].color, panelColour, "solid panel");
  for (std::size_t i = 3; i < list.quads.size(); ++i) {
    EXPECT_EQ(list.quads[i].picture, &text.atlas());
    expectColour(list.quads[i].color, labelColour, "glyph");
  }

  // White texels times the tint at 60 % over the black clear colour.
  SoftwareRenderer renderer;
  const Picture& frame = renderer.render(list);
  const std::uint8_t* pixel = frame.pixel(640, 360);
  // 255 x 1.0 x 0.6 = 153, 255 x 0.5 x 0.6 = 76.5 and 255 x 0.25 x 0.6 = 38.25; black adds
  // nothing, and the tolerance of 2 absorbs rounding.
  EXPECT_NEAR(pixel[0], 153, 2);
  EXPECT_NEAR(pixel[1], 77, 2);
  EXPECT_NEAR(pixel[2], 38, 2);
}

struct LabelCase {
  const char* name;
  int width;
  int height;
  HorizontalAlign horizontal;
  VerticalAlign vertical;
};

class DrawListLabelTest : public DrawListBuilderTest,
                          public ::testing::WithParamInterface<LabelCase> {};

// Text is drawn inside the label's rectangle, on the side its alignment asks for, whatever the
// window's size and shape.
TEST_P(DrawListLabelTest, TextInkSitsInsideItsRectangleAsAligned) {
  const LabelCase& param = GetParam();
  h.backend().setScreenSize(param.width, param.height);
  h.step();
  camera();
  SceneObject& screen = canvas(Canvas::Mode::Screen);
  SceneObject& object = h.engine().createObject("label", &screen);
  object.addComponent<RectTransform>(Vec2{100, -50}, Vec2{400, 120});
  // The three escaped bytes are one UTF-8 character, so a glyph outside ASCII is laid out too.
  auto& label = object.addComponent<TextLabel>("KNOCK 7\xE2\x99\xA0", 30.0f);
  label.color = {1, 1, 1, 1};
  label.horizontalAlign = param.horizontal;
  label.verticalAlign = param.vertical;
  h.step();

  const auto rect = uiScreenRect(h.engine(), object);
  ASSERT_TRUE(rect.has_value());
  buildDrawList(h.engine(), text, list);
  SoftwareRenderer renderer;
  const Picture& frame = renderer.render(list);
  // Ink box in bottom-left pixels.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // White text on black makes the red channel a measure of coverage. Faint edge pixels of 128
      // or less are not counted as ink.
      if (frame.pixel(x, y)[0] > 128) {
        // Picture rows run from the top, the label's rectangle from the bottom: in a frame 720
        // high, row 0 becomes 719.
        const float by = static_cast<float>(frame.height - 1 - y);
        minX = std::min(minX, static_cast<float>(x));
        maxX = std::max(maxX, static_cast<float>(x));
        minY = std::min(minY, by);
        maxY = std::max(maxY, by);
      }
    }
  }
  // With no ink the limits keep their starting values of 1e9 and -1e9, and the comparisons below
  // would mean nothing, so the test stops here.
  ASSERT_LT(minX, maxX) << "no ink";
  EXPECT_GE(minX, rect->x - 1);
  EXPECT_LE(maxX, rect->x + rect->width + 1);
  EXPECT_GE(minY, rect->y - 1);
  EXPECT_LE(maxY, rect->y + rect->height + 1);
  const float slackLeft = minX - rect->x;
  const float slackRight = rect->x + rect->width - maxX;
  const float slackBottom = minY - rect->y;
  const float slackTop = rect->y + rect->height - maxY;
  // Taken from the rectangle's width on screen, so it scales with the window: 400 px wide at 1280
  // x 720 allows 20 px.
  const float tolerance = rect->width * 0.05f;
  switch (param.horizontal) {
    case HorizontalAlign::Left:
      EXPECT_LT(slackLeft, slackRight);
      EXPECT_LT(slackLeft, tolerance);
      break;
    case HorizontalAlign::Center:
      EXPECT_NEAR(slackLeft, slackRight, tolerance);
      break;
    case HorizontalAlign::Right:
      EXPECT_LT(slackRight, slackLeft);
      EXPECT_LT(slackRight, tolerance);
      break;
  }
  // Top and bottom are only compared with each other, without a limit on the gap, unlike the
  // sides.
  switch (param.vertical) {
    case VerticalAlign::Top:
      EXPECT_LT(slackTop, slackBottom);
      break;
    case VerticalAlign::Middle:
      EXPECT_NEAR(slackTop, slackBottom, rect->height * 0.15f);
      break;
    case VerticalAlign::Bottom:
      EXPECT_LT(slackBottom, slackTop);
      break;
  }
}

// Each horizontal and each vertical alignment occurs in both landscape and portrait. The names end
// up in the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    LandscapeAndPortrait, DrawListLabelTest,
    ::testing::Values(
        LabelCase{"LandscapeLeftTop", 1280, 720, HorizontalAlign::Left, VerticalAlign::Top},
        LabelCase{"LandscapeCenterMiddle", 1280, 720, HorizontalAlign::Center,
                  VerticalAlign::Middle},
        LabelCase{"LandscapeRightBottom", 1280, 720, HorizontalAlign::Right, VerticalAlign::Bottom},
        LabelCase{"FullHdCenterBottom", 1920, 1080, HorizontalAlign::Center, VerticalAlign::Bottom},
        LabelCase{"PortraitLeftBottom", 720, 1280, HorizontalAlign::Left, VerticalAlign::Bottom},
        LabelCase{"PortraitCenterMiddle", 720, 1280, HorizontalAlign::Center,
                  VerticalAlign::Middle},
        LabelCase{"PortraitRightTop", 720, 1280, HorizontalAlign::Right, VerticalAlign::Top}),
    [](const auto& info) { return std::string(info.param.name); });

// A shadow lies between what is farther and its own picture, around the object's place whatever
// the picture's draw offset, so a picture drawn raised leaves its shadow on the table.
TEST_F(DrawListBuilderTest, AShadowIsPaintedJustBeforeItsPictureAroundTheObjectsPlace) {
  h.backend().setScreenSize(1000, 500);
  h.step();
  camera(5.0f);  // 50 px a unit
  worldPicture(b, {0, 0, 5});
  auto& renderer = *worldPicture(a, {2, 1, 0}, {2, 4}).getComponent<PictureRenderer>();
  worldPicture(c, {0, 0, -1});
  // The third value, 0.5, is a margin added on every side, which makes the 2 x 4 picture's shadow
  // 3 x 5 units, or 150 x 250 px.
  renderer.shadow = {&e, {0.2f, -0.4f}, 0.5f, {0.0f, 0.0f, 0.0f, 0.5f}};
  renderer.drawOffset = {0.0f, 0.3f};
  EXPECT_EQ(paintOrder(), (std::vector<std::string>{"b", "e", "a", "c"}));
  // Refers into the list, so it must not be used after the next paintOrder, which rebuilds the
  // quads.
  const DrawQuad& shadow = list.quads[1];
  // Centre (2.2, 0.6): (610, 220) in top-left pixels; (2 + 1) x (4 + 1) units.
  EXPECT_FLOAT_EQ(shadow.dest.x, 535.0f);
  // 220 - 125 = 95. Had the draw offset of 0.3 units moved the shadow too, it would be 15 px
  // higher, at 80.
  EXPECT_FLOAT_EQ(shadow.dest.y, 95.0f);
  EXPECT_FLOAT_EQ(shadow.dest.w, 150.0f);
  EXPECT_FLOAT_EQ(shadow.dest.h, 250.0f);
  EXPECT_FLOAT_EQ(shadow.color.a, 0.5f);
  // Without a picture the shadow gives no quad at all, rather than a solid one as an Image does.
  renderer.shadow.picture = nullptr;
  EXPECT_EQ(paintOrder(), (std::vector<std::string>{"b", "a", "c"}));
}

}  // namespace
}  // namespace platform
