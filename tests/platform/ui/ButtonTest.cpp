// Buttons: clicks (press and release inside an active, interactable button), blocking, and the
// "press began on an active button" query.

#include <string>

#include <gtest/gtest.h>

#include "platform/testing/TestHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace platform {
namespace {

// The main button: 200 x 100 at (200, 0) from the centre of a 1280x720 canvas, i.e. pixels
// x 740..940, y 310..410, with a label child.
struct ButtonScene {
  TestHarness h;
  SceneObject* canvasObject = nullptr;
  SceneObject* buttonObject = nullptr;
  Button* button = nullptr;
  TextLabel* label = nullptr;
  int clicks = 0;

  // The listener captures this, so the scene has to stay where it was constructed.
  ButtonScene() {
    h.buildScene([this](Engine& e) {
      canvasObject = &e.createObject("MainCanvas");
      canvasObject->addComponent<Canvas>();
      buttonObject = &e.createObject("mainButtonRef", canvasObject);
      buttonObject->addComponent<RectTransform>(Vec2{200, 0}, Vec2{200, 100});
      buttonObject->addComponent<Image>();
      button = &buttonObject->addComponent<Button>();
      button->onClick.addListener([this] { ++clicks; });
      SceneObject& text = e.createObject("text", buttonObject);
      // The label fills the whole button, so once it is made a raycast target it lies between the
      // pointer and the button's image.
      text.addComponent<RectTransform>().stretchToParent();
      label = &text.addComponent<TextLabel>("PASS");
    });
  }
  // A panel over the button, as a pop-up's dimmed background would be.
  Image& cover(int sortOrder = 0) {
    // The panel gets a canvas of its own, so sortOrder alone decides whether it lies above or
    // below the main canvas, which keeps its default order: 1 puts it above, -1 below. The image
    // is returned so that a test can stop it from taking presses.
    SceneObject& overlay = h.engine().createObject("overlay");
    overlay.addComponent<Canvas>().sortOrder = sortOrder;
    SceneObject& panel = h.engine().createObject("menuBackground", &overlay);
    panel.addComponent<RectTransform>().stretchToParent();
    return panel.addComponent<Image>();
  }
};

enum class Setup {
  None,
  Inactive,
  ParentInactive,
  NotInteractable,
  CoveredAbove,
  CoverNotTarget,
  CoveredBelow,
  LabelIsTarget
};

// The positions are in screen pixels. The last field is what pressBeganOnActiveButton must answer
// from the press up to and including the release frame, which is separate from whether a click
// follows.
struct ClickCase {
  const char* name;
  Setup setup;
  Vec2 down;
  Vec2 up;
  int clicks;
  bool pressBeganOnButton;
};

class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};

// Press, move and release take a frame each, and the query is checked after each of them. It must
// keep its answer through the release frame, so that code running in that frame can still ask
// where the press began, and drop it one frame later.
TEST_P(ButtonClicks, ClickNeedsPressAndReleaseInside) {
  const ClickCase& tc = GetParam();
  ButtonScene s;
  switch (tc.setup) {
    case Setup::None:
      break;
    case Setup::Inactive:
      s.buttonObject->setActive(false);
      break;
    case Setup::ParentInactive:
      s.canvasObject->setActive(false);
      break;
    case Setup::NotInteractable:
      // The query and the click part ways here: a button that is not interactable still counts as
      // the place where the press began, but its listeners do not run.
      s.button->interactable = false;
      break;
    case Setup::CoveredAbove:
      s.cover(1);
      break;
    case Setup::CoverNotTarget:
      s.cover(1).raycastTarget = false;
      break;
    case Setup::CoveredBelow:
      s.cover(-1);
      break;
    case Setup::LabelIsTarget:
      // The press now hits the label first, and the click has to be credited to the button above
      // it in the hierarchy.
      s.label->raycastTarget = true;
      break;
  }
  s.h.pointerDown(tc.down.x, tc.down.y);
  s.h.step();
  EXPECT_EQ(s.h.engine().ui().pressBeganOnActiveButton(), tc.pressBeganOnButton);
  s.h.pointerMove(tc.up.x, tc.up.y);
  s.h.step();
  EXPECT_EQ(s.h.engine().ui().pressBeganOnActiveButton(), tc.pressBeganOnButton);  // held
  s.h.pointerUp(tc.up.x, tc.up.y);
  s.h.step();
  EXPECT_EQ(s.h.engine().ui().pressBeganOnActiveButton(), tc.pressBeganOnButton);  // up frame
  EXPECT_EQ(s.clicks, tc.clicks);
  s.h.step();
  EXPECT_FALSE(s.h.engine().ui().pressBeganOnActiveButton());  // the press is over
}

const Vec2 kInside{840, 360};
const Vec2 kInsideToo{745, 405};
const Vec2 kOutside{600, 360};

// The edge row presses at one corner of the button, (740, 310), and releases at the opposite one,
// (940, 410), so points exactly on the border count as inside. Releasing at a different inside
// point still clicks, as the first row shows.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonClicks,
    ::testing::Values(
        ClickCase{"press_release_inside", Setup::None, kInside, kInsideToo, 1, true},
        ClickCase{"on_the_edge", Setup::None, {740, 310}, {940, 410}, 1, true},
        ClickCase{"release_outside", Setup::None, kInside, kOutside, 0, true},
        ClickCase{"press_outside_release_inside", Setup::None, kOutside, kInside, 0, false},
        ClickCase{"inactive_button", Setup::Inactive, kInside, kInside, 0, false},
        ClickCase{"inactive_canvas", Setup::ParentInactive, kInside, kInside, 0, false},
        ClickCase{"not_interactable", Setup::NotInteractable, kInside, kInside, 0, true},
        ClickCase{"covered_by_a_panel_above", Setup::CoveredAbove, kInside, kInside, 0, false},
        ClickCase{"panel_above_not_a_target", Setup::CoverNotTarget, kInside, kInside, 1, true},
        ClickCase{"panel_below", Setup::CoveredBelow, kInside, kInside, 1, true},
        ClickCase{"on_its_label", Setup::LabelIsTarget, kInside, kInside, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Button, AQuickPressClicksOnceAndListenersRunInOrder) {
  ButtonScene s;
  std::string order;
  s.button->onClick.addListener([&] { order += "a"; });
  s.button->onClick.addListener([&] { order += "b"; });
  s.h.pressAt(kInside.x, kInside.y);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(order, "ab");
  EXPECT_TRUE(s.h.pressObject("mainButtonRef"));
  EXPECT_EQ(s.clicks, 2);
  // This also removes the scene's own counting listener, which is why clicks stays at 2 after
  // another press.
  s.button->onClick.removeAllListeners();
  s.h.pressAt(kInside.x, kInside.y);
  EXPECT_EQ(s.clicks, 2);
}

TEST(Button, AButtonHiddenDuringThePressDoesNotClick) {
  ButtonScene s;
  s.h.pointerDown(kInside.x, kInside.y);
  s.h.step();
  // The release lands inside the button's rectangle, so hiding the object between press and
  // release is the sole reason that no click follows.
  s.buttonObject->setActive(false);
  s.h.pointerUp(kInside.x, kInside.y);
  s.h.step();
  EXPECT_EQ(s.clicks, 0);
}

TEST(Button, ARemovedButtonIsForgotten) {
  ButtonScene s;
  s.h.pointerDown(kInside.x, kInside.y);
  s.h.step();
  // The button is destroyed while the press is still held. From here on s.button and
  // s.buttonObject must not be read; the test looks at the UI's answers and the click count
  // instead.
  s.h.engine().destroy(*s.buttonObject);
  s.h.step();
  EXPECT_FALSE(s.h.engine().ui().pressBeganOnActiveButton());
  s.h.pointerUp(kInside.x, kInside.y);
  s.h.step();
  EXPECT_EQ(s.clicks, 0);
}

TEST(Button, PressOnUiOtherThanAButton) {
  ButtonScene s;
  s.cover(1);
  s.h.pointerDown(100, 100);
  s.h.step();
  EXPECT_TRUE(s.h.engine().ui().pressBeganOnUi());
  EXPECT_FALSE(s.h.engine().ui().pressBeganOnActiveButton());
  // The hit test names the topmost element even when it belongs to no button; button is null then,
  // so callers have to check the two separately.
  const UiHit hit = uiHitTest(s.h.engine(), {100, 100});
  ASSERT_NE(hit.element, nullptr);
  EXPECT_EQ(hit.element->name, "menuBackground");
  EXPECT_EQ(hit.button, nullptr);
}

TEST(Button, PressBeganOnActiveButtonOnlyForThePressThatBeganThere) {
  ButtonScene s;
  s.h.pointerDown(kOutside.x, kOutside.y);
  s.h.step();
  EXPECT_FALSE(s.h.engine().ui().pressBeganOnActiveButton());
  s.h.pointerMove(kInside.x, kInside.y);  // dragging onto the button does not make it the UI's
  s.h.step();
  EXPECT_FALSE(s.h.engine().ui().pressBeganOnActiveButton());
  // The release and the next press are queued together but arrive in separate frames. After the
  // first step the query still describes the old press, which began outside; the second step
  // brings the new one.
  s.h.pointerUp(kInside.x, kInside.y);
  s.h.pointerDown(kInside.x, kInside.y);
  s.h.step();  // up
  EXPECT_FALSE(s.h.engine().ui().pressBeganOnActiveButton());
  s.h.step();  // the next press, on the button
  EXPECT_TRUE(s.h.engine().ui().pressBeganOnActiveButton());
  EXPECT_EQ(s.h.engine().ui().pressedButton(), s.buttonObject);
}

}  // namespace
}  // namespace platform
