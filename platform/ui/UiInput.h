#pragma once
// The UI side of the pointer, run by the engine right after the pointer state of each frame:
// it finds the button under a press and fires its click listeners on release.
//
// A click is a press and a release both inside the same active, interactable button, with that
// button the topmost UI element under the pointer at both moments (see uiHitTest in Layout.h).
// Click listeners run during the pointer step, before the components' updates.
//
// Every frame in which the pointer's position means something (a mouse over the screen, a press
// held or just released) it also finds the button under the pointer, for the buttons' looks.

#include "platform/ui/Button.h"

namespace platform {

class Engine;
class SceneObject;

class UiInput {
 public:
  // Called by the engine once per frame, after Pointer::beginFrame().
  void update(Engine& engine);

  // The current press (from its went-down frame to its went-up frame, both included) began on an
  // active button (interactable or not): the press is the UI's, not a touch on the world.
  bool pressBeganOnActiveButton() const { return pressActive && pressTarget != nullptr; }
  // The current press began on any UI element that takes pointer hits (a button, or an Image or
  // TextLabel with raycastTarget).
  bool pressBeganOnUi() const { return pressActive && pressOnUi; }
  // The button object of the current press, nullptr when none.
  SceneObject* pressedButton() const { return pressActive ? pressTarget : nullptr; }

  // The button object shown hovered: a mouse is over it (the topmost UI element under the mouse
  // belongs to it) and no press is held. Nullptr when none, and always for a finger.
  SceneObject* hoveredButton() const;
  // The look of the button on `buttonObject` (see Button.h).
  ButtonState stateOf(const SceneObject& buttonObject) const;

  // Called by the engine before an object is removed.
  void forget(const SceneObject* object);

 private:
  bool pressActive = false;
  bool pressOnUi = false;
  bool pressInteractable = false;
  bool releasedLastFrame = false;
  bool held = false;
  bool hovering = false;
  SceneObject* pressTarget = nullptr;
  SceneObject* underPointer = nullptr;
};

}  // namespace platform
