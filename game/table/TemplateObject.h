#pragma once
// A template object as the scene sets it up: `build` makes an instance under a parent (the
// engine's template), and `object` is one copy that the scene keeps inactive, so that the
// template's own components can be read before any instance exists; the table takes the card size
// from the card template's rectangle.

#include "platform/scene/Engine.h"

namespace game {

struct TemplateObject {
  platform::Template build;
  platform::SceneObject* object = nullptr;
};

}  // namespace game
