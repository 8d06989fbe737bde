/*
 * Lets the keyboard play by moving a focus over the things that can be pressed and drawing an
 * outline round it. Each frame compares the game's context with the last one, lists the targets
 * anew when a key came or the focus may be stale, handles the keys in order and then draws. The
 * focus is a copy of a target, found again by comparison after each listing, because indexes do
 * not survive a new list. Keys do not call the game's touch or button code: they queue a pointer
 * tap at a pixel, so that a press takes the same route as a finger's. Only reordering a hand card
 * goes straight to the manager.
 */
#include "game/turn/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/gameManagerScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;

// Over every other canvas, the pop-ups' included.
constexpr int kOutlineSortOrder = 100;
constexpr platform::Color kBright{0.35f, 0.95f, 1.0f, 1.0f};
constexpr platform::Color kDark{0.02f, 0.08f, 0.12f, 0.85f};

bool shown(const SceneObject* object) {
  return object != nullptr && object->activeInHierarchy() && !object->isPendingRemoval();
}

Vec2 centre(const Rect& r) { return r.center(); }

// Bars are anchored and pivoted at the lower left, so x and y give the bar's lower-left corner.
void place(SceneObject& bar, float x, float y, float w, float h) {
  auto* rect = bar.getComponent<platform::RectTransform>();
  rect->anchoredPosition = {x, y};
  rect->sizeDelta = {w, h};
}

}  // namespace

void KeyboardFocus::onSceneStart() {
  manager = engine().findComponent<gameManagerScript>();
  auto& canvas = object().addComponent<platform::Canvas>();
  canvas.sortOrder = kOutlineSortOrder;
  canvas.matchWidthOrHeight = 0.0f;
  object().addComponent<platform::RectTransform>();
  // Bars 0 to 3 form the dark ring and 4 to 7 the bright one; drawOutline relies on this order.
  for (std::size_t i = 0; i < bars.size(); ++i) {
    SceneObject& bar = engine().createObject("keyboardFocusBar" + std::to_string(i), &object());
    auto& rect = bar.addComponent<platform::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
    // The bars must not catch rays, or they could take a tap meant for what lies under them.
    bar.addComponent<platform::Image>(nullptr, i < 4 ? kDark : kBright).raycastTarget = false;
    bar.setActive(false);
    bars[i] = &bar;
  }
}

void KeyboardFocus::onUpdate() {
  if (manager == nullptr) {
    return;
  }
  // Reset once per frame, before the keys, so that several keys in one frame lead to one press at
  // most.
  pressedThisFrame = false;
  const Context now = context();
  const bool changed = !(now == last);
  last = now;
  const std::vector<platform::KeyEvent>& keys = engine().keyboard().pressed();
  // While the outline shows and nothing is focused, focusInReach() is false, so the list is made
  // again every frame until a target appears.
  if (!keys.empty() || (showing && (changed || !focusInReach()))) {
    refresh();
  }
  for (const platform::KeyEvent& key : keys) {
    handle(key);
  }
  drawOutline();
}

KeyboardFocus::Context KeyboardFocus::context() const {
  return {topOpenPopUp(*manager),        manager->gameIsPaused, manager->handIsFinished,
          manager->anAnimationIsRunning, manager->gameStatus,   shown(manager->mainButtonRef)};
}

// The shortcuts S, H and Escape come before the `showing` check, so they work at once and do not
// bring up the outline.
void KeyboardFocus::handle(const platform::KeyEvent& key) {
  using platform::Key;
  if (key.key == Key::F11) {
    return;  // the window's
  }
  if (key.key == Key::S) {
    pressButton(manager->sortButtonObject);
    return;
  }
  if (key.key == Key::H) {
    pressButton(engine().find("hintButton"));
    return;
  }
  if (key.key == Key::Escape) {
    if (SceneObject* popUp = topOpenPopUp(*manager)) {
      pressButton(closeButtonOf(*popUp));
    } else {
      pressButton(engine().find("settingsButton"));
    }
    return;
  }
  if (!showing) {
    // The first key only shows where the focus is.
    showing = true;
    placeFocus(-1);
    return;
  }
  switch (key.key) {
    case Key::Tab:
      moveLinear(key.shift ? -1 : 1);
      break;
    case Key::Left:
      // moveFocusedCard returns false only when the focus is not on an own card; Shift with an
      // arrow then moves the focus like the plain arrow.
      if (!key.shift || !moveFocusedCard(-1)) {
        moveToward({-1.0f, 0.0f});
      }
      break;
    case Key::Right:
      if (!key.shift || !moveFocusedCard(1)) {
        moveToward({1.0f, 0.0f});
      }
      break;
    case Key::Up:
      moveToward({0.0f, 1.0f});
      break;
    case Key::Down:
      moveToward({0.0f, -1.0f});
      break;
    case Key::Enter:
    case Key::Space:
      pressFocused();
      break;
    default:
      break;
  }
}

// Gives -1 both when nothing is focused and when the focused target has left the list.
int KeyboardFocus::indexOfFocus() const {
  if (!focused) {
    return -1;
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].sameAs(*focused)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// A card or pile only has to be shown, but a button must also have a point where a press would
// act, so one that is covered loses the focus.
bool KeyboardFocus::focusInReach() const {
  if (!focused || !shown(focused->object)) {
    return false;
  }
  return focused->kind != PressTarget::Kind::Button ||
         actingPressPoint(engine(), *manager, *focused).has_value();
}

void KeyboardFocus::refresh() {
  listPressTargets(engine(), *manager, targets);
  if (showing) {
    placeFocus(indexOfFocus());
  }
}

// Takes the index to keep, or -1 to choose anew. A pop-up prefers its button marked with
// MainAction; the table prefers the first card or pile on which a press would act.
void KeyboardFocus::placeFocus(int index) {
  if (targets.empty()) {
    // Nothing in reach for now (a pop-up still sliding in): the focus waits for something to be.
    focused.reset();
    return;
  }
  const SceneObject* popUp = topOpenPopUp(*manager);
  // Under a pop-up a focus left on a card or pile is given up, so that the search below moves it
  // to a button.
  if (index >= 0 && popUp != nullptr && targets[index].kind != PressTarget::Kind::Button) {
    index = -1;
  }
  if (index < 0 && popUp != nullptr) {
    for (std::size_t i = 0; i < targets.size() && index < 0; ++i) {
      if (targets[i].kind == PressTarget::Kind::Button &&
          targets[i].object->getComponent<MainAction>() != nullptr) {
        index = static_cast<int>(i);
      }
    }
  }
  if (index < 0 && popUp == nullptr) {
    for (std::size_t i = 0; i < targets.size() && index < 0; ++i) {
      if (targets[i].kind != PressTarget::Kind::Button &&
          actingPressPoint(engine(), *manager, targets[i])) {
        index = static_cast<int>(i);
      }
    }
  }
  if (index < 0) {
    // On the table the focus stays near its old position: if `lastIndex` was 9 and only 6 targets
    // remain, it becomes 5. Under a pop-up, or with no earlier focus, the first target is taken.
    index = focused && popUp == nullptr
                ? std::clamp(lastIndex, 0, static_cast<int>(targets.size()) - 1)
                : 0;
  }
  focused = targets[index];
  lastIndex = index;
}

void KeyboardFocus::moveLinear(int step) {
  const int count = static_cast<int>(targets.size());
  if (count == 0) {
    return;
  }
  // Adding `count` keeps the left side of % from going negative: from index 0 of 8, a step of -1
  // gives (0 - 1 + 8) % 8 = 7.
  const int index = (std::max(indexOfFocus(), 0) + step + count) % count;
  focused = targets[index];
  lastIndex = index;
}

// Compares the centres of the targets in screen pixels. There is no wrapping: with nothing on that
// side, the focus stays.
void KeyboardFocus::moveToward(Vec2 direction) {
  const std::optional<Rect> from = focused ? screenRectOf(*focused) : std::nullopt;
  if (!from) {
    return;
  }
  const Vec2 origin = centre(*from);
  // Within 45 degrees of the key's direction first, else anywhere on that side; nearest wins, a
  // sideways step counting twice.
  int best = -1;
  bool bestInCone = false;
  float bestScore = std::numeric_limits<float>::max();
  const int current = indexOfFocus();
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
    const std::optional<Rect> rect = i == current ? std::nullopt : screenRectOf(targets[i]);
    if (!rect) {
      continue;
    }
    const Vec2 d = centre(*rect) - origin;
    // `direction` has length 1, so `along` is the distance in pixels on the key's axis and
    // `across` the distance sideways from it.
    const float along = d.x * direction.x + d.y * direction.y;
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    // Leaves out targets behind the focus and those level with it, which would otherwise score
    // well for being close.
    if (along < 1.0f) {
      continue;
    }
    const bool inCone = across <= along;
    const float score = along + 2.0f * across;
    // The cone comes before the score. A target 300 along and 100 across scores 500 and still
    // beats one 40 along and 50 across, which scores 140 but lies outside; within the same group
    // the lower score wins.
    if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
      best = i;
      bestInCone = inCone;
      bestScore = score;
    }
  }
  if (best >= 0) {
    focused = targets[best];
    lastIndex = best;
  }
}

// The result says whether the key was used up, not whether the card moved: true also covers a
// refused move, so the arrow does not then shift the focus instead.
bool KeyboardFocus::moveFocusedCard(int step) {
  if (!focused || focused->kind != PressTarget::Kind::OwnCard) {
    return false;
  }
  gameManagerScript& m = *manager;
  // Not under a carried card, nor once the hand is over, paused or still being dealt.
  if (m.gameIsPaused || m.handIsFinished || m.cardArdBeingDealedAtTheStart ||
      m.handDrag.dragging() || engine().pointer().held()) {
    return true;
  }
  const int at = m.cardsAsShown().indexOf(focused->cardRef);
  // `at + step` can fall one before or one past the hand; the flight starts only when
  // moveCardInHandOrder reports that it moved the card.
  if (at >= 0 && m.moveCardInHandOrder(focused->cardRef, at + step)) {
    m.StartCoroutine(m.MoveCardToTheCorrectMainPlayerSpot());
  }
  return true;
}

// Presses the entry from the current list instead of the stored copy, so a focus that is no longer
// listed does nothing.
void KeyboardFocus::pressFocused() {
  const int index = indexOfFocus();
  if (index < 0) {
    return;
  }
  if (const std::optional<Vec2> p = keyPressPoint(engine(), *manager, targets[index])) {
    pressAt(*p);
  }
}

void KeyboardFocus::pressButton(SceneObject* button) {
  if (button == nullptr) {
    return;
  }
  const PressTarget target{PressTarget::Kind::Button, button, -1};
  // Without a point where a press would act on this button, the key has no effect.
  if (const std::optional<Vec2> p = actingPressPoint(engine(), *manager, target)) {
    pressAt(*p);
  }
}

void KeyboardFocus::pressAt(Vec2 pixel) {
  // One press at a time: not over a held pointer, nor over a press still on its way.
  const platform::Pointer& pointer = engine().pointer();
  if (pressedThisFrame || pointer.held() || pointer.queued() > 0) {
    return;
  }
  pressedThisFrame = true;
  using Kind = platform::PointerEvent::Kind;
  // As a finger's tap: it leaves nothing hovered behind.
  engine().queuePointerEvent({Kind::Move, pixel.x, pixel.y, true});
  engine().queuePointerEvent({Kind::Down, pixel.x, pixel.y, true});
  engine().queuePointerEvent({Kind::Up, pixel.x, pixel.y, true});
}

// Empty when the target is not shown or cannot be measured. An empty pile falls back to the object
// of the target itself.
std::optional<Rect> KeyboardFocus::screenRectOf(const PressTarget& target) const {
  const SceneObject* object = target.object;
  // A pile is drawn where its top card lies.
  if (target.kind == PressTarget::Kind::StockPile && !manager->listOfCardsInStockPile.empty()) {
    object = manager->listOfAllShuffledCards[manager->listOfCardsInStockPile.back()].cardObject;
  } else if (target.kind == PressTarget::Kind::DiscardPile &&
             !manager->listOfCardsInTheDiscardPileRef.empty()) {
    object =
        manager->listOfAllShuffledCards[manager->listOfCardsInTheDiscardPileRef.back()].cardObject;
  }
  if (!shown(object)) {
    return std::nullopt;
  }
  if (target.kind == PressTarget::Kind::Button) {
    return platform::uiScreenRect(engine(), *object);
  }
  const auto* box = object->getComponent<platform::BoxCollider>();
  const platform::Camera* camera = engine().mainCamera();
  if (box == nullptr || camera == nullptr) {
    return std::nullopt;
  }
  // Two opposite corners of the collider are projected at the depth of its centre. The minimum and
  // absolute values below keep the size positive whichever way the corners land on the screen.
  const platform::Vec3 c = box->worldCenter();
  const platform::Vec3 half = box->worldSize() * 0.5f;
  const platform::Vec3 lo = camera->worldToScreenPoint({c.x - half.x, c.y - half.y, c.z});
  const platform::Vec3 hi = camera->worldToScreenPoint({c.x + half.x, c.y + half.y, c.z});
  return Rect{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x),
              std::abs(hi.y - lo.y)};
}

std::optional<Rect> KeyboardFocus::outline() const { return drawn; }

void KeyboardFocus::drawOutline() {
  // Measured anew every frame, so the outline follows a card in flight. If the target cannot be
  // measured, the bars are hidden but the focus is kept.
  drawn = focused ? screenRectOf(*focused) : std::nullopt;
  if (!drawn) {
    for (SceneObject* bar : bars) {
      bar->setActive(false);
    }
    return;
  }
  // One canvas unit is one pixel.
  object().getComponent<platform::Canvas>()->referenceResolution = {
      static_cast<float>(std::max(engine().screenWidth(), 1)),
      static_cast<float>(std::max(engine().screenHeight(), 1))};
  // The bar's width in pixels: a shorter side of 1080 gives 4.5, rounded to 5, while 600 gives
  // 2.5, which also rounds to 3, the minimum.
  const float t = std::max(
      3.0f,
      std::round(static_cast<float>(std::min(engine().screenWidth(), engine().screenHeight())) /
                 240.0f));
  // With t = 5 the bright ring covers 1 to 6 pixels outside the target and the dark one 4 to 11,
  // so they overlap by 2 and no gap shows between them.
  for (int ring = 0; ring < 2; ++ring) {
    // The dark ring is wider and reaches one bar's width further out, round the bright one.
    const float margin = ring == 0 ? t * 2.0f + 1.0f : t + 1.0f;
    const float w = ring == 0 ? t + 2.0f : t;
    const Rect r{drawn->x - margin, drawn->y - margin, drawn->width + 2.0f * margin,
                 drawn->height + 2.0f * margin};
    SceneObject** b = &bars[static_cast<std::size_t>(ring) * 4];
    // The four bars are the bottom, top, left and right edges; each lies inside `r`, so the margin
    // alone sets how far the ring reaches.
    place(*b[0], r.x, r.y, r.width, w);
    place(*b[1], r.x, r.y + r.height - w, r.width, w);
    place(*b[2], r.x, r.y, w, r.height);
    place(*b[3], r.x + r.width - w, r.y, w, r.height);
    for (int i = 0; i < 4; ++i) {
      b[i]->setActive(true);
    }
  }
}

}  // namespace game
