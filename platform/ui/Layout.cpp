/*
 * Places UI elements by walking from a canvas down through each RectTransform, and uses those
 * placements to answer where an element is and what a pixel falls on. Paint order and per-canvas
 * element lists live in the engine's UiCache and are rebuilt when the hierarchy version moves; the
 * canvas order is also re-sorted when a sort key changes. Hit testing walks the paint order
 * backwards and the first match wins. UiInput feeds on that hit once per update to track a press
 * from down to up and fire clicks, and buttons derive their look from the state it keeps.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiCache.h"
#include "platform/ui/UiInput.h"

namespace platform {

float Canvas::scaleFactor(float screenWidth, float screenHeight) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0.0f ||
      screenHeight <= 0.0f) {
    return 1.0f;
  }
  // The cached entry starts with a width of -1, which cannot match here because sizes of zero or
  // less have already returned.
  Scale& last = lastScale;
  if (last.screenWidth == screenWidth && last.screenHeight == screenHeight &&
      last.reference.x == referenceResolution.x && last.reference.y == referenceResolution.y &&
      last.match == matchWidthOrHeight) {
    return last.factor;
  }
  // Blending logarithms makes doubling and halving cancel out. A 2560x720 screen with a 1280x720
  // reference gives logs 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
  const float logWidth = std::log2(screenWidth / referenceResolution.x);
  const float logHeight = std::log2(screenHeight / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Keeps the match value as set, not the clamped one, because the comparison above reads the raw
  // field; an out-of-range value would otherwise miss the cache on each call.
  last = {screenWidth, screenHeight, referenceResolution, matchWidthOrHeight,
          std::exp2(logWidth + (logHeight - logWidth) * match)};
  return last.factor;
}

namespace {

// Maps a local point p to sx * p.x + tx, sy * p.y + ty.
struct Affine {
  // Scale and offset without rotation, so a mapped rectangle stays axis-aligned and two opposite
  // corners describe it.
  float sx = 1.0f;
  float sy = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;
};

// A negative scale swaps the mapped corners, so the minimum and absolute difference are taken to
// keep the width and height from going negative.
Rect apply(const Affine& m, const Rect& r) {
  const float x0 = m.sx * r.x + m.tx;
  const float x1 = m.sx * (r.x + r.width) + m.tx;
  const float y0 = m.sy * r.y + m.ty;
  const float y1 = m.sy * (r.y + r.height) + m.ty;
  return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// The search starts at the object itself, so a canvas object resolves to its own canvas and a
// nested canvas wins over the outer one. `canvas` is left untouched when nothing is found.
const SceneObject* canvasObjectOf(const SceneObject& object, const Canvas** canvas) {
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    if (const Canvas* c = o->getComponent<Canvas>()) {
      *canvas = c;
      return o;
    }
  }
  return nullptr;
}

void collect(SceneObject& object, bool isRoot, std::vector<SceneObject*>& out) {
  // Skipping an inactive object skips its whole subtree, so activeSelf is enough below the root.
  // The root's own ancestors are not looked at here.
  if (!object.activeSelf()) {
    return;
  }
  if (!isRoot && object.getComponent<Canvas>() != nullptr) {
    return;  // a nested canvas is its own root
  }
  out.push_back(&object);
  for (SceneObject* child : object.children()) {
    collect(*child, false, out);
  }
}

}  // namespace

namespace {

// A rectangle in its own space (origin at its pivot) and the map from that space to the result.
struct Placed {
  // `m` maps the pivot, the origin of `local`, to its place in the result. Keeping the two apart
  // lets a child's scale act about its own pivot.
  Affine m;
  Rect local;
};

// Places `object`, with its RectTransform `rt`, inside the rectangle `placed` holds (its parent's).
void placeIn(const SceneObject& object, const RectTransform& rt, Placed& placed) {
  const Rect& local = placed.local;
  const Vec2 parentMin{local.x, local.y};
  const Vec2 parentSize{local.width, local.height};
  const Vec2 anchorLo{parentMin.x + rt.anchorMin.x * parentSize.x,
                      parentMin.y + rt.anchorMin.y * parentSize.y};
  const Vec2 anchorHi{parentMin.x + rt.anchorMax.x * parentSize.x,
                      parentMin.y + rt.anchorMax.y * parentSize.y};
  // With anchors 0 and 1 in a parent spanning -50 to 50, a sizeDelta of -20 gives a size of 80.
  // Equal anchors span nothing, so sizeDelta is then the size itself.
  const Vec2 size{anchorHi.x - anchorLo.x + rt.sizeDelta.x,
                  anchorHi.y - anchorLo.y + rt.sizeDelta.y};
  const Vec2 pivotAt{anchorLo.x + (anchorHi.x - anchorLo.x) * rt.pivot.x + rt.anchoredPosition.x,
                     anchorLo.y + (anchorHi.y - anchorLo.y) * rt.pivot.y + rt.anchoredPosition.y};
  const Affine& m = placed.m;
  // `m` refers to the very field assigned here; the braces build the complete new value from the
  // old one first. The offset uses the parent's scale, since pivotAt is in the parent's space, and
  // the object's own scale affects just what lies inside it.
  placed.m = {m.sx * object.localScale.x, m.sy * object.localScale.y, m.sx * pivotAt.x + m.tx,
              m.sy * pivotAt.y + m.ty};
  placed.local = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

// Places `object` inside its parent, the parents up to (not including) `root` placed first.
void placeBelow(const SceneObject& object, const SceneObject& root, Placed& placed) {
  if (&object == &root) {
    return;
  }
  // Recursing before placing makes the outermost parent go first, as placeIn needs the parent's
  // finished rectangle in `placed`. `object` must be `root` or lie below it, or the walk would run
  // past the top of the tree.
  placeBelow(*object.parent(), root, placed);
  if (const RectTransform* rt = object.getComponent<RectTransform>()) {
    placeIn(object, *rt, placed);
  }  // otherwise it passes its parent's rectangle through
}

// The canvas's own rectangle: the screen for a screen canvas, its object's rectangle in the world
// for a world canvas.
Placed rootPlacement(const Canvas& canvas, const SceneObject& root, Vec2 screenSize) {
  Placed placed;
  if (canvas.mode == Canvas::Mode::Screen) {
    // A 2560x1440 screen with a 1280x720 reference gives k = 2 and a local rectangle from -640 to
    // 640 across; the map 2 * x + 1280 takes that to pixels 0 to 2560. The canvas object's own
    // RectTransform and scale play no part in this mode.
    const float k = canvas.scaleFactor(screenSize.x, screenSize.y);
    const Vec2 size{screenSize.x / k, screenSize.y / k};
    placed.local = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    placed.m = {k, k, screenSize.x * 0.5f, screenSize.y * 0.5f};
  } else {
    const RectTransform* rt = root.getComponent<RectTransform>();
    // Without a RectTransform the canvas is an empty rectangle at the object's position, though
    // children with a sizeDelta can still have an extent.
    const Vec2 size = rt != nullptr ? rt->sizeDelta : Vec2{0.0f, 0.0f};
    const Vec2 pivot = rt != nullptr ? rt->pivot : Vec2{0.5f, 0.5f};
    placed.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    placed.m = {root.localScale.x, root.localScale.y, root.position.x, root.position.y};
  }
  return placed;
}

UiPlacement placementOf(const Placed& placed, const Canvas& canvas) {
  // The absolute scales keep unitScale from going negative under mirrored objects, so a font size
  // multiplied by it does not change sign.
  return UiPlacement{
      apply(placed.m, placed.local), {std::fabs(placed.m.sx), std::fabs(placed.m.sy)}, &canvas};
}

Vec2 screenOf(const Engine& engine) {
  return {static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight())};
}

// A placement in screen pixels; world canvases go through the camera (nothing without one).
std::optional<Rect> onScreen(const UiPlacement& placed, const Camera* camera) {
  if (placed.canvas->mode == Canvas::Mode::Screen) {
    return placed.rect;
  }
  if (camera == nullptr) {
    return std::nullopt;
  }
  const float z = placed.canvas->object().position.z;
  const Rect& r = placed.rect;
  // The canvas is flat at one z, so two opposite corners are projected and then put in order,
  // whichever way round they come out.
  const Vec3 a = camera->worldToScreenPoint({r.x, r.y, z});
  const Vec3 b = camera->worldToScreenPoint({r.x + r.width, r.y + r.height, z});
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

std::optional<UiPlacement> resolveUi(const SceneObject& object, Vec2 screenSize) {
  const Canvas* canvas = nullptr;
  const SceneObject* root = canvasObjectOf(object, &canvas);
  if (root == nullptr) {
    return std::nullopt;
  }
  Placed placed = rootPlacement(*canvas, *root, screenSize);
  placeBelow(object, *root, placed);
  return placementOf(placed, *canvas);
}

std::optional<Rect> uiScreenRect(const Engine& engine, const SceneObject& object) {
  std::optional<UiPlacement> placed = resolveUi(object, screenOf(engine));
  if (!placed) {
    return std::nullopt;
  }
  // The main camera is looked up just for world canvases; onScreen ignores it in screen mode.
  return onScreen(*placed,
                  placed->canvas->mode == Canvas::Mode::Screen ? nullptr : engine.mainCamera());
}

namespace {

// Holds each field the paint order depends on, so comparing keys reveals a mode, sortOrder or z
// changed directly, which need not move the hierarchy version.
UiCache::SortKey sortKeyOf(const Canvas& canvas) {
  return {canvas.mode == Canvas::Mode::World, canvas.sortOrder, canvas.object().position.z};
}

// The active canvases, in creation order, as the hierarchy now stands. Lists kept for canvases
// that are gone are dropped.
void refreshActive(const Engine& engine, UiCache& cache) {
  if (cache.version == engine.hierarchyVersion()) {
    return;
  }
  cache.version = engine.hierarchyVersion();
  cache.active.clear();
  // Entries before `kept` belong to canvases that still exist. With lists for A, B, C and B gone,
  // A stays at 0, C is swapped into 1, and the resize to 2 drops B. Inactive canvases keep their
  // lists too, since the search runs outside the active test. The stored pointers are compared but
  // not followed, as they may refer to destroyed canvases.
  std::size_t kept = 0;
  engine.forEachComponent<Canvas>([&](Canvas& canvas) {
    const SceneObject& o = canvas.object();
    if (o.activeInHierarchy() && !o.isPendingRemoval()) {
      cache.active.push_back(&canvas);
    }
    for (std::size_t i = kept; i < cache.perCanvas.size(); ++i) {
      if (cache.perCanvas[i].canvas == &canvas) {
        std::swap(cache.perCanvas[i], cache.perCanvas[kept++]);
        break;
      }
    }
  });
  cache.perCanvas.resize(kept);
  // The sorted list holds canvas pointers that may now be gone, so it must be rebuilt even if the
  // new keys happen to equal the old ones.
  cache.sortedValid = false;
}

// World canvases first, far to near, then screen canvases by sort order. A stable insertion sort
// of the canvases in creation order: ties keep creation order, and no buffer is allocated.
void sortCanvases(UiCache& cache) {
  std::vector<Canvas*>& out = cache.sorted;
  out.assign(cache.active.begin(), cache.active.end());
  // Equal canvases compare false both ways, which stops the insertion loop and keeps them in
  // creation order. World canvases ignore sortOrder and screen canvases ignore z.
  const auto before = [](const Canvas* a, const Canvas* b) {
    const bool aWorld = a->mode == Canvas::Mode::World;
    const bool bWorld = b->mode == Canvas::Mode::World;
    if (aWorld != bWorld) {
      return aWorld;
    }
    return aWorld ? a->object().position.z > b->object().position.z : a->sortOrder < b->sortOrder;
  };
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* moving = out[i];
    std::size_t j = i;
    for (; j > 0 && before(moving, out[j - 1]); --j) {
      out[j] = out[j - 1];
    }
    out[j] = moving;
  }
  // Keys are stored in the order of `active`, not of `sorted`, because paintOrder compares them
  // with `active` index by index.
  cache.sortedKeys.clear();
  for (const Canvas* canvas : cache.active) {
    cache.sortedKeys.push_back(sortKeyOf(*canvas));
  }
  cache.sortedValid = true;
}

// Returns the cache's own list, which a later sort overwrites, so a caller that could trigger one
// while iterating needs a copy.
const std::vector<Canvas*>& paintOrder(const Engine& engine) {
  UiCache& cache = engine.uiCache();
  refreshActive(engine, cache);
  bool same = cache.sortedValid && cache.sortedKeys.size() == cache.active.size();
  for (std::size_t i = 0; same && i < cache.active.size(); ++i) {
    same = cache.sortedKeys[i] == sortKeyOf(*cache.active[i]);
  }
  if (!same) {
    sortCanvases(cache);
  }
  return cache.sorted;
}

// The canvas's element and hit lists as the hierarchy now stands.
const UiCache::CanvasLists& listsOf(const Canvas& canvas) {
  const Engine& engine = canvas.engine();
  UiCache& cache = engine.uiCache();
  // Must run before the search below, since it reorders and shrinks perCanvas and would leave
  // `lists` pointing at the wrong entry.
  refreshActive(engine, cache);
  UiCache::CanvasLists* lists = nullptr;
  for (UiCache::CanvasLists& each : cache.perCanvas) {
    if (each.canvas == &canvas) {
      lists = &each;
      break;
    }
  }
  if (lists == nullptr) {
    lists = &cache.perCanvas.emplace_back();
    lists->canvas = &canvas;
  }
  if (lists->version == engine.hierarchyVersion()) {
    return *lists;
  }
  lists->version = engine.hierarchyVersion();
  lists->elements.clear();
  collect(canvas.object(), true, lists->elements);
  lists->candidates.clear();
  lists->steps.clear();
  // Fetched the same way as in canvasObjectOf, so hit tests place elements by the same canvas
  // component as resolveUi does.
  lists->placing = canvas.object().getComponent<Canvas>();
  // Walking the paint order backwards puts the topmost element first among the candidates, which
  // is what lets uiHitTest stop at its first match.
  for (auto it = lists->elements.rbegin(); it != lists->elements.rend(); ++it) {
    SceneObject* element = *it;
    UiCache::HitCandidate candidate{element, element->getComponent<Image>(),
                                    element->getComponent<TextLabel>(),
                                    element->getComponent<Button>() != nullptr, nullptr};
    if (candidate.image == nullptr && candidate.label == nullptr && !candidate.hasButton) {
      continue;
    }
    // The Button test comes before the root test so that a button on the canvas object itself
    // counts; the search then ends there, and a button outside a nested canvas does not answer for
    // elements inside it.
    for (SceneObject* o = element; o != nullptr; o = o->parent()) {
      if (o->getComponent<Button>() != nullptr) {
        candidate.button = o;
        break;
      }
      if (o == &canvas.object()) {
        break;
      }
    }
    // The rectangles it is placed through, from the canvas object's child down to itself.
    candidate.firstStep = lists->steps.size();
    // Steps are gathered from the element upwards, so just the newly added tail is reversed: a
    // label in a panel is stored as label, panel and becomes panel, label. Objects without a
    // RectTransform add no step, matching placeBelow, and the canvas object itself has none.
    for (const SceneObject* o = element; o != &canvas.object(); o = o->parent()) {
      if (const RectTransform* rt = o->getComponent<RectTransform>()) {
        lists->steps.push_back({o, rt});
      }
    }
    candidate.stepCount = lists->steps.size() - candidate.firstStep;
    std::reverse(lists->steps.begin() + static_cast<std::ptrdiff_t>(candidate.firstStep),
                 lists->steps.end());
    lists->candidates.push_back(candidate);
  }
  return *lists;
}

// Whether the element takes pointer hits now: a button always, an image or a label when its
// raycastTarget is set.
bool takesHits(const UiCache::HitCandidate& candidate) {
  // The flags are read at each test instead of when the lists are built, so switching
  // raycastTarget takes effect without a hierarchy change.
  return candidate.hasButton || (candidate.image != nullptr && candidate.image->raycastTarget) ||
         (candidate.label != nullptr && candidate.label->raycastTarget);
}

}  // namespace

void canvasesInPaintOrder(const Engine& engine, std::vector<Canvas*>& out) {
  // Copied out so that the caller's list stays as it is when the cache is next rebuilt.
  const std::vector<Canvas*>& order = paintOrder(engine);
  out.assign(order.begin(), order.end());
}

std::vector<Canvas*> canvasesInPaintOrder(const Engine& engine) {
  std::vector<Canvas*> out;
  canvasesInPaintOrder(engine, out);
  return out;
}

void uiElementsInPaintOrder(const Canvas& canvas, std::vector<SceneObject*>& out) {
  const std::vector<SceneObject*>& elements = listsOf(canvas).elements;
  out.assign(elements.begin(), elements.end());
}

std::vector<SceneObject*> uiElementsInPaintOrder(const Canvas& canvas) {
  std::vector<SceneObject*> out;
  uiElementsInPaintOrder(canvas, out);
  return out;
}

UiHit uiHitTest(const Engine& engine, Vec2 pixel) {
  // Reverse paint order: screen canvases topmost first, then world canvases nearest first. The
  // lists are the cache's own, and nothing below changes the hierarchy.
  // Each element is placed as resolveUi places it, through the steps kept for it, from its
  // canvas's rectangle worked out once per canvas.
  const std::vector<Canvas*>& order = paintOrder(engine);
  const Vec2 screen = screenOf(engine);
  const Camera* camera = nullptr;
  bool cameraFound = false;
  for (auto canvas = order.rbegin(); canvas != order.rend(); ++canvas) {
    const UiCache::CanvasLists& lists = listsOf(**canvas);
    const SceneObject& root = (*canvas)->object();
    // Filled in at the first candidate that takes hits, so a canvas with none costs no placement
    // or camera lookup.
    std::optional<Placed> rootPlaced;
    for (const UiCache::HitCandidate& candidate : lists.candidates) {
      if (!takesHits(candidate)) {
        continue;
      }
      if (!rootPlaced) {
        rootPlaced = rootPlacement(*lists.placing, root, screen);
        // `cameraFound` records that the lookup was made, so a null camera is not searched for
        // again at the next world canvas.
        if (lists.placing->mode == Canvas::Mode::World && !cameraFound) {
          camera = engine.mainCamera();
          cameraFound = true;
        }
      }
      // placeIn overwrites its argument, so each candidate starts from a fresh copy of the
      // canvas's placement.
      Placed placed = *rootPlaced;
      for (std::size_t i = 0; i < candidate.stepCount; ++i) {
        const UiCache::Step& step = lists.steps[candidate.firstStep + i];
        placeIn(*step.object, *step.rect, placed);
      }
      const std::optional<Rect> rect = onScreen(placementOf(placed, *lists.placing), camera);
      if (!rect || !rect->contains(pixel)) {
        continue;
      }
      // `button` may be null here: a plain image lying over a button ends the search and hides
      // that button.
      return {candidate.element, candidate.button};
    }
  }
  return {};
}

// ---- UiInput

void UiInput::update(Engine& engine) {
  const Pointer& pointer = engine.pointer();
  // The press is cleared at the update after its release, so its fields can still be read during
  // the frame of the release.
  if (releasedLastFrame) {
    pressActive = false;
    pressOnUi = false;
    pressInteractable = false;
    pressTarget = nullptr;
    releasedLastFrame = false;
  }
  held = pointer.held();
  hovering = pointer.hovering();
  UiHit hit;
  // Between a press's ends the hit only gives the buttons their looks, which a run that draws
  // nothing never shows.
  const bool pressEnds = pointer.wentDown() || pointer.wentUp();
  // When no test is made the hit stays empty, so underPointer below becomes null and buttons read
  // as Normal.
  if ((hovering || held || pointer.wentUp()) && (pressEnds || engine.framesDrawn())) {
    hit = uiHitTest(engine, pointer.position());
  }
  underPointer = hit.button;
  // Down is handled before up, so a press and release that arrive within one frame still make a
  // click.
  if (pointer.wentDown()) {
    pressActive = true;
    // Set for a hit on any element, button or not, so a press on a plain panel also counts as on
    // the UI.
    pressOnUi = hit.element != nullptr;
    pressTarget = hit.button;
    const Button* button = hit.button != nullptr ? hit.button->getComponent<Button>() : nullptr;
    pressInteractable = button != nullptr && button->interactable;
  }
  if (pointer.wentUp()) {
    releasedLastFrame = true;
    // A click needs the release over the same button object as the press, though not the same
    // element: pressing a button's label and releasing on its image counts. The button must have
    // been interactable at the press and must still be so now.
    if (pressActive && pressTarget != nullptr && pressInteractable && hit.button == pressTarget) {
      const Button* button = pressTarget->getComponent<Button>();
      if (button != nullptr && button->interactable) {
        // Runs last, as a listener may change the scene; nothing after it reads the hit or the
        // button.
        button->onClick.invoke();
      }
    }
  }
}

SceneObject* UiInput::hoveredButton() const {
  // The null test comes first because stateOf takes a reference. A button shown as pressed is not
  // reported as hovered.
  return underPointer != nullptr && stateOf(*underPointer) == ButtonState::Hovered ? underPointer
                                                                                   : nullptr;
}

ButtonState UiInput::stateOf(const SceneObject& buttonObject) const {
  // Sliding off a held button makes it Normal at once, and sliding back makes it Pressed again,
  // because the press target outlives the excursion.
  if (underPointer != &buttonObject) {
    return ButtonState::Normal;
  }
  const Button* button = buttonObject.getComponent<Button>();
  if (button == nullptr || !button->interactable) {
    return ButtonState::Normal;
  }
  if (held) {
    // While a press is held, only the button it began on answers.
    return pressActive && pressTarget == &buttonObject ? ButtonState::Pressed : ButtonState::Normal;
  }
  // With nothing held, a button under the pointer can still be Normal, as on the frame a finger
  // lifts, when there is a hit but no hovering.
  return hovering ? ButtonState::Hovered : ButtonState::Normal;
}

// Drops stored pointers to the object so they are not followed later. pressActive and pressOnUi
// stay, so the press still belongs to the UI until its release but can no longer click.
void UiInput::forget(const SceneObject* object) {
  if (pressTarget == object) {
    pressTarget = nullptr;
    pressInteractable = false;
  }
  if (underPointer == object) {
    underPointer = nullptr;
  }
}

// ---- Button

ButtonState Button::state() const { return engine().ui().stateOf(object()); }

Color Button::tinted(Color color) const {
  Color tint;
  switch (state()) {
    case ButtonState::Hovered:
      tint = hoverTint;
      break;
    case ButtonState::Pressed:
      tint = pressedTint;
      break;
    case ButtonState::Normal:
      return color;
  }
  // Multiplies each channel, alpha included: a red of 0.5 under the default hover tint of 0.88
  // becomes 0.44.
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

const Picture* Button::shown(const Picture* own) const {
  switch (state()) {
    case ButtonState::Hovered:
      // A state without its own picture falls back to the image's, so such a button shows the
      // state by tint alone.
      return hoverPicture != nullptr ? hoverPicture : own;
    case ButtonState::Pressed:
      return pressedPicture != nullptr ? pressedPicture : own;
    case ButtonState::Normal:
      break;
  }
  return own;
}

}  // namespace platform
