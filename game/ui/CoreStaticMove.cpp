/*
 * Builds three coroutine tweens that find what they need on the target, read its starting state
 * and hand TimedMove a step to run over time. Those checks and readings belong to the routine's
 * body, not to its caller. The slide and the scale share one progress function and finish with an
 * exact write; the fade closes in on its goal by shares and has no such write.
 */
#include "game/ui/CoreStaticMove.h"

#include <algorithm>

#include "game/table/TimedMove.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {

// Turns elapsed time into progress: t = 0.1 with s = 0.4 gives 0.25, which the curve then
// reshapes. Without a curve the motion is linear.
float along(const platform::Curve* ac, double t, float s) {
  const float x = static_cast<float>(t / s);
  return ac != nullptr ? ac->evaluate(x) : x;
}

}  // namespace

platform::Routine CoreStaticMove::ChangeObjectOpacity(platform::SceneObject* target, bool appear,
                                                      float a, float s) {
  platform::Image* image = target != nullptr ? target->getComponent<platform::Image>() : nullptr;
  if (image == nullptr) {
    co_return;
  }
  const platform::Engine& engine = target->engine();
  const platform::Color read = image->color;
  float alpha = read.a;
  if (appear) {
    alpha = 0.0f;
    // Cleared before the activation, so the image is not active at its old opacity.
    image->color = {read.r, read.g, read.b, alpha};
    target->setActive(true);
  }
  // The counter runs in shares of s yet stops at s, so the loop lasts s * s seconds.
  float counter = 0.0f;
  // The step captures locals by reference; they live in the coroutine's frame, which co_await
  // keeps until the move is over.
  co_await TimedMove(engine, {static_cast<double>(s) * s, false, TimedMoveRule::Wait::EndOfFrame},
                     [&](double) {
                       counter += static_cast<float>(engine.deltaTime()) / s;
                       // With s = 0.7, a = 0.6 and frames of 0.07 s, the counter goes 0.1, 0.2 and
                       // the opacity 0.06, 0.168. The clamp matters when s is above 1: a share
                       // over 1 would overshoot a.
                       alpha += (a - alpha) * std::clamp(counter, 0.0f, 1.0f);
                       image->color = {read.r, read.g, read.b, alpha};
                     });
  if (!appear) {
    target->setActive(false);
  }
}

platform::Routine CoreStaticMove::MoveObjectFromAToB(platform::SceneObject* target,
                                                     platform::Vec2 targetPos,
                                                     const platform::Curve* ac, float s) {
  auto* rect = target != nullptr ? target->getComponent<platform::RectTransform>() : nullptr;
  if (rect == nullptr) {
    co_return;
  }
  const platform::Vec2 start = rect->anchoredPosition;
  const platform::Vec2 change = targetPos - start;
  co_await TimedMove(target->engine(), {s, true, TimedMoveRule::Wait::EndOfFrame},
                     [&](double t) { rect->anchoredPosition = start + change * along(ac, t, s); });
  // A curve need not end at 1, so the last step alone could leave the object off its goal.
  rect->anchoredPosition = targetPos;
}

platform::Routine CoreStaticMove::ChangeObjectScale(platform::SceneObject* target,
                                                    float target_scale, const platform::Curve* ac,
                                                    float s) {
  if (target == nullptr || target->getComponent<platform::RectTransform>() == nullptr) {
    co_return;
  }
  const float start = target->localScale.x;
  const float change = target_scale - start;
  co_await TimedMove(target->engine(), {s, true, TimedMoveRule::Wait::EndOfFrame}, [&](double t) {
    const float v = start + change * along(ac, t, s);
    target->localScale = {v, v, 0.0f};
  });
  target->localScale = {target_scale, target_scale, 0.0f};
}

}  // namespace game
