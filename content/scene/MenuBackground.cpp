/*
 * Builds a fully transparent image over the whole canvas, inactive until a pop-up needs it.
 */
#include "content/scene/Menus.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {

// Call before building the pop-ups on the same canvas, so that they lie over it and still get
// their presses.
platform::SceneObject& buildMenuBackground(platform::Engine& engine,
                                           platform::SceneObject& canvas) {
  platform::SceneObject& background = engine.createObject("menuBackground", &canvas);
  background.addComponent<platform::RectTransform>().stretchToParent();
  // Takes presses, so nothing under an open pop-up reacts.
  background.addComponent<platform::Image>(nullptr, platform::Color{0.0f, 0.0f, 0.0f, 0.0f});
  background.setActive(false);
  return background;
}

}  // namespace content
