#include "app/ScriptedPointer.h"

#include "game/gameManagerScript.h"
#include "platform/input/PressPoint.h"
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
  if (held) {
    out.push_back({Kind::Up, held->x, held->y, false});
    held.reset();
    return;
  }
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
    if (manager->cardDealingOrder[cardRef] == faceNumber) {
      const platform::SceneObject* card = manager->listOfAllShuffledCards[cardRef].cardObject;
      return card != nullptr ? platform::pressPointOf(engine, *card) : std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace app
