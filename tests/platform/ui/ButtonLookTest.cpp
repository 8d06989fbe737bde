// Buttons' looks: hovered while a mouse is over them, pressed while a press that began on them is
// held over them, neither for a finger that has lifted; drawn with the state's tint and picture.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Hands the engine the events queued for the next frame, from a mouse or a finger.
class PointerBackend : public Backend {
 public:
  // Events for the coming frame. Polling empties the list, so a step given no events shows what a
  // quiet frame does instead of replaying the last one.
  std::vector<PointerEvent> next;

  double nextFrameStep() override { return 1.0 / 60.0; }
  void pollPointerEvents(std::int64_t, std::vector<PointerEvent>& out) override {
    out.insert(out.end(), next.begin(), next.end());
    next.clear();
  }
  ScreenSize screenSize() const override { return {1280, 720}; }
  void render(Engine&) override {}
};

// A 200 x 100 button at (200, 0) from the centre of a 1280x720 canvas: pixels x 740..940,
// y 310..410.
constexpr Vec2 kOver{840, 360};
constexpr Vec2 kOff{100, 100};

// The engine is built from the backend, so backend has to stay declared before it. The click
// listener captures this and the image holds the address of own, so a copied scene would leave
// both pointing into the old one.
struct LookScene {
  PointerBackend backend;
  Engine engine{backend};
  SceneObject* buttonObject = nullptr;
  Button* button = nullptr;
  Image* image = nullptr;
  int clicks = 0;

  LookScene() {
    engine.buildScene([this](Engine& e) {
      SceneObject& canvas = e.createObject("canvas");
      canvas.addComponent<Canvas>();
      buttonObject = &e.createObject("button", &canvas);
      buttonObject->addComponent<RectTransform>(Vec2{200, 0}, Vec2{200, 100});
      // The member own is declared last but already exists here, because the constructor body runs
      // after all members are set up.
      image = &buttonObject->addComponent<Image>(&own, Color{1.0f, 0.8f, 0.5f, 1.0f});
      button = &buttonObject->addComponent<Button>();
      button->onClick.addListener([this] { ++clicks; });
    });
  }
  void step(std::vector<PointerEvent> events) {
    backend.next = std::move(events);
    engine.step();
  }

  Picture own{"own", 2, 2};
};

PointerEvent mouse(PointerEvent::Kind kind, Vec2 at) { return {kind, at.x, at.y, false}; }
PointerEvent finger(PointerEvent::Kind kind, Vec2 at) { return {kind, at.x, at.y, true}; }

using Kind = PointerEvent::Kind;

TEST(ButtonLook, FollowsTheMouseAndTheFinger) {
  struct Step {
    const char* what;
    std::vector<PointerEvent> events;
    ButtonState state;
    int clicks;
  };
  // The rows run in order on one scene: a row starts from the pointer position and held press left
  // by the rows before it, and clicks is a running total. Inserting or moving a row changes what
  // the later ones test.
  const std::vector<Step> steps = {
      {"no pointer seen yet", {}, ButtonState::Normal, 0},
      {"mouse moves over", {mouse(Kind::Move, kOver)}, ButtonState::Hovered, 0},
      {"mouse stays over", {}, ButtonState::Hovered, 0},
      {"mouse moves off", {mouse(Kind::Move, kOff)}, ButtonState::Normal, 0},
      {"mouse comes back", {mouse(Kind::Move, kOver)}, ButtonState::Hovered, 0},
      {"pressed over", {mouse(Kind::Down, kOver)}, ButtonState::Pressed, 0},
      {"held, dragged off", {mouse(Kind::Move, kOff)}, ButtonState::Normal, 0},
      {"held, dragged back", {mouse(Kind::Move, kOver)}, ButtonState::Pressed, 0},
      {"released over: a click", {mouse(Kind::Up, kOver)}, ButtonState::Hovered, 1},
      {"pressed off", {mouse(Kind::Down, kOff)}, ButtonState::Normal, 1},
      {"another press dragged over", {mouse(Kind::Move, kOver)}, ButtonState::Normal, 1},
      {"that press released over", {mouse(Kind::Up, kOver)}, ButtonState::Hovered, 1},
      {"finger down over", {finger(Kind::Down, kOver)}, ButtonState::Pressed, 1},
      {"finger held", {}, ButtonState::Pressed, 1},
      {"finger lifts: a click, no hover", {finger(Kind::Up, kOver)}, ButtonState::Normal, 2},
      {"nothing after the finger", {}, ButtonState::Normal, 2},
      {"the mouse again", {mouse(Kind::Move, kOver)}, ButtonState::Hovered, 2},
  };
  LookScene s;
  for (const Step& step : steps) {
    s.step(step.events);
    EXPECT_EQ(s.button->state(), step.state) << step.what;
    EXPECT_EQ(s.clicks, step.clicks) << step.what;
    // While the button is held down, hoveredButton is null even though the mouse is over it.
    EXPECT_EQ(s.engine.ui().hoveredButton(),
              step.state == ButtonState::Hovered ? s.buttonObject : nullptr)
        << step.what;
  }
  // The mouse still rests over the button from the last row and no frame runs before the check, so
  // the state has to follow interactable at the moment it is asked for.
  s.button->interactable = false;
  EXPECT_EQ(s.button->state(), ButtonState::Normal) << "not interactable";
  s.step({mouse(Kind::Down, kOver)});
  EXPECT_EQ(s.button->state(), ButtonState::Normal) << "not interactable, pressed";
}

TEST(ButtonLook, IsDrawnWithTheStatesTintAndPicture) {
  LookScene s;
  Picture hover("hover", 2, 2);
  s.button->hoverPicture = &hover;
  s.button->hoverTint = {0.5f, 0.5f, 0.5f, 1.0f};
  s.button->pressedTint = {0.25f, 0.5f, 1.0f, 0.5f};
  TextRenderer text;
  DrawList list;
  struct Look {
    const char* what;
    std::vector<PointerEvent> events;
    const Picture* picture;
    Color color;
  };
  // The expected colour is the image's colour times the state's tint, channel by channel: hovered
  // green is 0.8 x 0.5 = 0.4, pressed blue is 0.5 x 1.0 = 0.5. No pressed picture is set, so that
  // row falls back to the image's own. The last row repeats the first, which shows that tints do
  // not build up over frames.
  const std::vector<Look> looks = {
      {"normal", {}, &s.own, {1.0f, 0.8f, 0.5f, 1.0f}},
      {"hovered", {mouse(Kind::Move, kOver)}, &hover, {0.5f, 0.4f, 0.25f, 1.0f}},
      {"pressed", {mouse(Kind::Down, kOver)}, &s.own, {0.25f, 0.4f, 0.5f, 0.5f}},
      {"off again", {mouse(Kind::Up, kOff)}, &s.own, {1.0f, 0.8f, 0.5f, 1.0f}},
  };
  for (const Look& look : looks) {
    s.step(look.events);
    // One list serves all the rows, so finding exactly one quad after each build also proves that
    // buildDrawList starts the list afresh.
    buildDrawList(s.engine, text, list);
    ASSERT_EQ(list.quads.size(), 1u) << look.what;
    const DrawQuad& quad = list.quads[0];
    EXPECT_EQ(quad.picture, look.picture) << look.what;
    EXPECT_FLOAT_EQ(quad.color.r, look.color.r) << look.what;
    EXPECT_FLOAT_EQ(quad.color.g, look.color.g) << look.what;
    EXPECT_FLOAT_EQ(quad.color.b, look.color.b) << look.what;
    EXPECT_FLOAT_EQ(quad.color.a, look.color.a) << look.what;
  }
  // The image's own colour is left as the game set it.
  EXPECT_FLOAT_EQ(s.image->color.g, 0.8f);
}

}  // namespace
}  // namespace platform
