#pragma once
// Where a press would land on a given thing: a screen point (pixels, bottom-left origin) at which
// that thing is the topmost hit right now. Scripted input, autoplay and the test harness press
// through the pointer at such a point, so they go through the same hit tests as a mouse.
//
// - A UI element: a point of its rectangle where the topmost UI hit is the element itself or
//   belongs to it as a button.
// - A world object with a collider: a point of its footprint where the main camera's ray hits it
//   before anything else and no active UI button lies over it (a press there belongs to the
//   button).
// The centre is tried first, then a 5x5 grid over the rectangle.

#include <functional>
#include <optional>

#include "platform/scene/Math.h"

namespace platform {

class Engine;
class SceneObject;

std::optional<Vec2> pressPointOf(const Engine& engine, const SceneObject& object);
// The same over `object`'s rectangle or footprint, where the topmost hit may be any object that
// `accepts` takes (a card of a pile, whichever lies on top there).
std::optional<Vec2> pressPointOf(const Engine& engine, const SceneObject& object,
                                 const std::function<bool(const SceneObject&)>& accepts);

}  // namespace platform
