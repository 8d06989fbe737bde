/*
 * Adds a script's presses and keys to the events of an inner input, and finds where on the screen
 * a card or the discard pile can be pressed. A press or drag is spread over several polls: `held`
 * and `drag` remember what is down, and the source is asked for the next one only when both are
 * empty. While `replayStep` is set, polls add nothing and nothing is drawn.
 */
#include "app/ScriptedPointer.h"

#include "game/gameManagerScript.h"
#include "platform/input/PressPoint.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

namespace app {

void ScriptedPointer::pollPointerEvents(std::int64_t frame,
                                        std::vector<platform::PointerEvent>& out) {
  if (replayStep) {
    return;
  }
  inner.pollPointerEvents(frame, out);
  if (engine == nullptr || source == nullptr) {
    return;
  }
  using Kind = platform::PointerEvent::Kind;
  // The release comes one poll after the press, so the two never share a frame; returning here
  // also keeps the next press out of this poll.
  if (held) {
    out.push_back({Kind::Up, held->x, held->y, false});
    held.reset();
    return;
  }
  if (drag) {
    if (dragAtItsEnd) {
      out.push_back({Kind::Up, drag->to.x, drag->to.y, false});
      drag.reset();
      return;
    }
    // The frame's time is a sum of steps: the last step must not wait a frame for a rounding.
    constexpr double kTolerance = 1e-9;
    // The share of the drag's time gone by, eased at both ends: 0.05 s into 0.2 s gives 0.25, and
    // 0.0625 * 2.5 puts the pointer about 0.156 of the way. At the end the factor is exactly 1, so
    // the last move lands on `to`, and the release follows in the next poll.
    const double part =
        drag->seconds > 0.0 ? (engine->time() - dragStart + kTolerance) / drag->seconds : 1.0;
    dragAtItsEnd = part >= 1.0;
    const float eased = dragAtItsEnd ? 1.0f : static_cast<float>(part * part * (3.0 - 2.0 * part));
    const platform::Vec2 at = drag->from + (drag->to - drag->from) * eased;
    out.push_back({Kind::Move, at.x, at.y, false});
    return;
  }
  if (!source->failure().empty()) {
    return;
  }
  if (const std::optional<PointerDrag> d = source->dragNow(*engine)) {
    out.push_back({Kind::Move, d->from.x, d->from.y, false});
    out.push_back({Kind::Down, d->from.x, d->from.y, false});
    drag = d;
    dragStart = engine->time();
    dragAtItsEnd = false;
    return;
  }
  // Asked again because dragNow may just have failed after using up its line; pressNow would
  // otherwise go on to the line after it.
  if (!source->failure().empty()) {
    return;
  }
  if (const std::optional<platform::Vec2> p = source->pressNow(*engine)) {
    out.push_back({Kind::Move, p->x, p->y, false});
    out.push_back({Kind::Down, p->x, p->y, false});
    held = p;
  }
}

void ScriptedPointer::pollKeyEvents(std::int64_t frame, std::vector<platform::KeyEvent>& out) {
  if (replayStep) {
    return;
  }
  inner.pollKeyEvents(frame, out);
  if (engine != nullptr && source != nullptr && source->failure().empty()) {
    source->keysNow(*engine, out);
  }
}

void ScriptedPointer::render(platform::Engine& e) {
  // The hook runs even in a replay step, which then returns without drawing.
  if (beforeRender) beforeRender(e);
  if (replayStep) return;
  if (source != nullptr) e.wakeAt(e.time());
  inner.render(e);
}

const game::gameManagerScript* tableOf(const platform::Engine& engine) {
  return engine.findComponent<game::gameManagerScript>();
}

std::optional<platform::Vec2> cardPressPoint(const platform::Engine& engine, int faceNumber) {
  const game::gameManagerScript* manager = tableOf(engine);
  if (manager == nullptr) {
    return std::nullopt;
  }
  for (std::size_t cardRef = 0; cardRef < manager->cardDealingOrder.size() &&
                                cardRef < manager->listOfAllShuffledCards.size();
       ++cardRef) {
    // Both lists share one index: the dealing order gives the face, the other list its card.
    if (manager->cardDealingOrder[cardRef] == faceNumber) {
      const platform::SceneObject* card = manager->listOfAllShuffledCards[cardRef].cardObject;
      return card != nullptr ? platform::pressPointOf(engine, *card) : std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<platform::Vec2> discardPilePoint(const platform::Engine& engine) {
  const game::gameManagerScript* manager = tableOf(engine);
  const platform::Camera* camera = engine.mainCamera();
  if (manager == nullptr || camera == nullptr ||
      manager->discardPileSpotRef >= static_cast<int>(manager->listOfAllSpots.size())) {
    return std::nullopt;
  }
  const platform::Vec3 p = camera->worldToScreenPoint(
      manager->listOfAllSpots[manager->discardPileSpotRef].spotObject->position);
  // Unlike a script's pixels, which ScriptPlayer flips from a top-left origin, this point keeps
  // the camera's y.
  return platform::Vec2{p.x, p.y};
}

}  // namespace app
