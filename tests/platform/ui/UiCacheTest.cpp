// The paint order, the element lists and the hit test are kept between calls until the hierarchy
// changes. Over a scripted sequence of changes (objects added, removed, moved to another parent,
// moved to the end of their siblings, turned on and off, canvases re-sorted, a canvas added under
// another, hit flags and rectangles changed) every answer equals the one worked out from scratch
// by the plain walk below.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace platform {
namespace {

// ---- The answers from scratch: every canvas and object walked again.

std::vector<Canvas*> paintOrderNow(const Engine& engine) {
  std::vector<Canvas*> canvases;
  engine.forEachComponent<Canvas>([&](Canvas& canvas) {
    // A canvas whose parent is turned off drops out here too, and so does one marked for removal
    // whose object still exists.
    if (canvas.object().activeInHierarchy() && !canvas.object().isPendingRemoval()) {
      canvases.push_back(&canvas);
    }
  });
  // World canvases come first, the larger z before the smaller, then screen canvases by rising
  // sortOrder. The scene below therefore starts as table (z 5), near (z 2), back (0), front (1).
  // The sort has to be stable because canvases with equal keys keep the order in which the engine
  // visits them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    const bool aWorld = a->mode == Canvas::Mode::World;
    const bool bWorld = b->mode == Canvas::Mode::World;
    if (aWorld != bWorld) return aWorld;
    return aWorld ? a->object().position.z > b->object().position.z : a->sortOrder < b->sortOrder;
  });
  return canvases;
}

// Walks parent before children and siblings in their order, so a later entry is painted over an
// earlier one. An inactive object ends the walk for its whole subtree. A nested canvas does the
// same, since it has a list of its own; root lets the canvas the walk starts from past that check.
void elementsNow(SceneObject& object, bool root, std::vector<SceneObject*>& out) {
  if (!object.activeSelf() || (!root && object.getComponent<Canvas>() != nullptr)) return;
  out.push_back(&object);
  for (SceneObject* child : object.children()) elementsNow(*child, false, out);
}

// Goes through both orders backwards, so the first element that takes the pixel is the one painted
// last, on top of the others.
UiHit hitNow(const Engine& engine, Vec2 pixel) {
  std::vector<Canvas*> order = paintOrderNow(engine);
  for (auto canvas = order.rbegin(); canvas != order.rend(); ++canvas) {
    std::vector<SceneObject*> elements;
    elementsNow((*canvas)->object(), true, elements);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      SceneObject* element = *it;
      const Image* image = element->getComponent<Image>();
      const TextLabel* label = element->getComponent<TextLabel>();
      const bool takes = element->getComponent<Button>() != nullptr ||
                         (image != nullptr && image->raycastTarget) ||
                         (label != nullptr && label->raycastTarget);
      // The rectangle is worked out just for elements that take hits. An element that takes none
      // and one without a screen rectangle both end up as nullopt and are passed over.
      const std::optional<Rect> rect = takes ? uiScreenRect(engine, *element) : std::nullopt;
      if (!rect || !rect->contains(pixel)) continue;
      UiHit hit{element, nullptr};
      // The hit belongs to the nearest button at or above the element. The canvas object is itself
      // checked for a Button before the climb stops there, so a button outside this canvas is not
      // found. A point on the panel's bare image gives the panel as element and a null button.
      for (SceneObject* o = element; o != nullptr; o = o->parent()) {
        if (o->getComponent<Button>() != nullptr) {
          hit.button = o;
          break;
        }
        if (o == &(*canvas)->object()) break;
      }
      return hit;
    }
  }
  return {};
}

// ---- The scene and its changes

SceneObject& box(Engine& e, const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
  SceneObject& o = e.createObject(name, parent);
  o.addComponent<RectTransform>(at, size);
  return o;
}

SceneObject& button(Engine& e, const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
  SceneObject& o = box(e, name, parent, at, size);
  o.addComponent<Image>();
  o.addComponent<Button>();
  return o;
}

SceneObject& screenCanvas(Engine& e, const std::string& name, int sortOrder) {
  SceneObject& o = e.createObject(name);
  o.addComponent<Canvas>().sortOrder = sortOrder;
  return o;
}

SceneObject& worldCanvas(Engine& e, const std::string& name, float z) {
  SceneObject& o = e.createObject(name);
  // Among world canvases z decides the paint order, so it is set here and not left to the caller.
  o.position = {0.0f, 0.0f, z};
  o.addComponent<Canvas>().mode = Canvas::Mode::World;
  o.addComponent<RectTransform>(Vec2{}, Vec2{8.0f, 6.0f});
  return o;
}

SceneObject& named(Engine& e, const char* name) {
  // Inactive objects must be found as well: the script turns the panel and a camera off and then
  // looks them up by name to turn them on again.
  SceneObject* o = e.findIncludingInactive(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

// The object must already carry a Canvas. The panel gets one partway through the script, so the
// change that sets its mode has to stay after the one that adds it.
Canvas& canvasOf(Engine& e, const char* name) { return *named(e, name).getComponent<Canvas>(); }

// The text in what labels a failure. The function gets the harness and not just the engine,
// because some changes must also run a frame.
struct Change {
  const char* what;
  std::function<void(TestHarness&)> make;
};

// Besides comparing, the calls made here leave kept answers behind, which the next change then has
// to make stale.
void expectSameAsFromScratch(TestHarness& h) {
  Engine& e = h.engine();
  const std::vector<Canvas*> order = paintOrderNow(e);
  EXPECT_EQ(canvasesInPaintOrder(e), order);
  e.forEachComponent<Canvas>([&](Canvas& canvas) {
    std::vector<SceneObject*> elements;
    elementsNow(canvas.object(), true, elements);
    EXPECT_EQ(uiElementsInPaintOrder(canvas), elements) << canvas.object().name;
  });
  // The grid has 54 columns (x from 4 to 1276) and 30 rows (y from 4 to 700), so 1620 points are
  // compared on each call.
  for (float x = 4.0f; x < 1280.0f; x += 24.0f) {
    for (float y = 4.0f; y < 720.0f; y += 24.0f) {
      const UiHit cached = uiHitTest(e, {x, y});
      const UiHit fresh = hitNow(e, {x, y});
      // A mismatch leaves this function at once, so one stale answer gives a single failure and
      // not hundreds. The loop over the changes still goes on.
      ASSERT_EQ(cached.element, fresh.element) << x << ", " << y;
      ASSERT_EQ(cached.button, fresh.button) << x << ", " << y;
    }
  }
}

TEST(UiCache, EveryAnswerAfterEachChangeIsTheOneWorkedOutFromScratch) {
  TestHarness h;
  h.buildScene([](Engine& e) {
    e.createObject("camera").addComponent<Camera>().orthographicSize = 3.0f;
    SceneObject& back = screenCanvas(e, "back", 0);
    SceneObject& panel = box(e, "panel", &back, {0, 0}, {600, 400});
    panel.addComponent<Image>().raycastTarget = true;
    button(e, "ok", &panel, {-100, -100}, {160, 60});
    button(e, "cancel", &panel, {100, -100}, {160, 60});
    SceneObject& label = box(e, "title", &panel, {0, 120}, {300, 50});
    label.addComponent<TextLabel>().text = "Title";
    SceneObject& front = screenCanvas(e, "front", 1);
    button(e, "close", &front, {500, 300}, {100, 60});
    SceneObject& table = worldCanvas(e, "table", 5.0f);
    button(e, "pile", &table, {-2.0f, 0.0f}, {1.0f, 1.4f});
    // This canvas has nothing that takes hits, so it tests the paint order alone.
    worldCanvas(e, "near", 2.0f);
  });
  h.step();
  // The changes add up: each one works on the scene the earlier ones left, so they can't be
  // reordered freely.
  const Change changes[] = {
      {"at the start", [](TestHarness&) {}},
      {"a button added under the panel",
       [](TestHarness& t) {
         button(t.engine(), "extra", &named(t.engine(), "panel"), {0, 0}, {200, 200});
       }},
      {"the panel turned off", [](TestHarness& t) { named(t.engine(), "panel").setActive(false); }},
      {"the panel turned on again",
       [](TestHarness& t) { named(t.engine(), "panel").setActive(true); }},
      {"the ok button moved to the front canvas",
       [](TestHarness& t) { named(t.engine(), "ok").setParent(&named(t.engine(), "front")); }},
      {"the cancel button moved after its siblings",
       [](TestHarness& t) { named(t.engine(), "cancel").setParent(&named(t.engine(), "panel")); }},
      {"the front canvas sorted under the back one",
       [](TestHarness& t) { canvasOf(t.engine(), "front").sortOrder = -1; }},
      {"the near world canvas moved behind the table",
       [](TestHarness& t) { named(t.engine(), "near").position.z = 9.0f; }},
      {"a canvas added on the panel, which becomes its own root",
       [](TestHarness& t) { named(t.engine(), "panel").addComponent<Canvas>().sortOrder = 3; }},
      {"the title takes hits",
       [](TestHarness& t) {
         // The flag is assigned directly on the component, with no call on the object or engine to
         // announce it, and the next hit test must still see it.
         named(t.engine(), "title").getComponent<TextLabel>()->raycastTarget = true;
       }},
      {"the panel's image stops taking hits",
       [](TestHarness& t) {
         // Points on the bare panel now fall through to whatever is painted beneath it.
         named(t.engine(), "panel").getComponent<Image>()->raycastTarget = false;
       }},
      {"the close button moved and grown",
       [](TestHarness& t) {
         // The front canvas sorts at -1 by now, so the grown button is hit just where nothing
         // painted above it takes the point.
         auto* rect = named(t.engine(), "close").getComponent<RectTransform>();
         rect->anchoredPosition = {-300, 0};
         rect->sizeDelta = {400, 300};
       }},
      {"the panel's canvas turned into a world canvas",
       [](TestHarness& t) { canvasOf(t.engine(), "panel").mode = Canvas::Mode::World; }},
      {"the extra button destroyed, a frame later",
       [](TestHarness& t) {
         // The frame is run inside the change, so the comparison that follows already expects the
         // object to be gone.
         t.engine().destroy(named(t.engine(), "extra"));
         t.step();
       }},
      {"the back canvas destroyed with its children, a frame later",
       [](TestHarness& t) {
         // This takes the panel with its canvas, the cancel button and the title along. The ok
         // button survives because it was moved to the front canvas earlier.
         t.engine().destroy(named(t.engine(), "back"));
         t.step();
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Asked before the change too, so a kept answer is there to go stale.
    expectSameAsFromScratch(h);
    change.make(h);
    // No frame has run since most of these changes, so a kept answer that is refreshed just once a
    // frame would fail here.
    expectSameAsFromScratch(h);
    h.step();
    expectSameAsFromScratch(h);
  }
}

// The colliders a ray test walks, and the main camera, are kept too: a collider added, a camera
// turned off or another turned on gives the answer a walk over every component gives.
TEST(UiCache, RayTestsAndTheMainCameraFollowTheHierarchy) {
  TestHarness h;
  h.buildScene([](Engine& e) {
    e.createObject("first").addComponent<Camera>().orthographicSize = 3.0f;
    e.createObject("second").addComponent<Camera>().orthographicSize = 3.0f;
    SceneObject& far = e.createObject("far");
    far.position = {0, 0, 5};
    far.addComponent<BoxCollider>();
  });
  // The ray starts at z -10 and looks along +z, so an object at z 1 is met before one at z 5.
  const Ray ray{{0, 0, -10}, {0, 0, 1}};
  const auto nearest = [&] {
    const std::optional<RaycastHit> hit = raycast(h.engine(), ray, 100.0f);
    return hit ? hit->object->name : std::string("none");
  };
  EXPECT_EQ(nearest(), "far");
  // Both cameras are active, and the one created first is the main one.
  EXPECT_EQ(&h.engine().mainCamera()->object(), &named(h.engine(), "first"));
  // The collider arrives after a ray test has already been answered and with no frame in between,
  // so a kept list of colliders must notice it by itself.
  SceneObject& near = h.engine().createObject("near");
  near.position = {0, 0, 1};
  near.addComponent<BoxCollider>();
  EXPECT_EQ(nearest(), "near");
  near.setActive(false);
  EXPECT_EQ(nearest(), "far");
  named(h.engine(), "first").setActive(false);
  EXPECT_EQ(&h.engine().mainCamera()->object(), &named(h.engine(), "second"));
  // Turning the first camera on again makes it the main one once more, so the choice does not stay
  // with the camera that took over.
  named(h.engine(), "first").setActive(true);
  EXPECT_EQ(&h.engine().mainCamera()->object(), &named(h.engine(), "first"));
  h.engine().destroy(named(h.engine(), "far"));
  // The destroyed object leaves with the next frame. The near box is still turned off, so nothing
  // remains for the ray to meet.
  h.step();
  EXPECT_EQ(nearest(), "none");
}

}  // namespace
}  // namespace platform
