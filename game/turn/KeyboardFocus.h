#pragma once
// Keyboard play: a visible focus over what the keys can press, moved by Tab (Shift+Tab back) and
// the arrow keys (to the nearest target that way), and pressed by Enter or Space. S presses SORT,
// H presses HINT, Escape the open pop-up's close button (or, with none open, SETTINGS). A key
// presses a button only where a press of the pointer would act on it, and a card whenever the table
// takes card touches (PressTargets.h: keyPressPoint), so a card that a touch would only hint at
// gets the same hint. It presses through the pointer: a tap at a point where the thing is the
// topmost hit, taken by the next frame's pointer state, so the game's own touch check and the
// buttons' clicks decide what happens, as for a finger.
//
// Shift+Left and Shift+Right move a focused card of the main player's hand one place in the order
// shown, which makes the order the player's own (HandDrag.h); the focus stays on the card. They
// press nothing, so they work in every turn state of a hand in play, the discard step included.
//
// The focus shows from the first key; it keeps to its thing while that stays in reach (a pile
// stays the same pile whatever its top card). A thing gone out of reach (hidden, or a button
// covered) passes the focus on: into an opened pop-up, on its main action (MainAction in
// PressTargets.h), to a card that a press would act on, or to the thing now in its place. While
// nothing is in reach (a pop-up sliding in) no thing holds the focus, and none is outlined.

#include <array>
#include <optional>
#include <vector>

#include "game/turn/PressTargets.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class RectTransform;
class SceneObject;
}  // namespace platform

namespace game {

class gameManagerScript;

class KeyboardFocus final : public platform::Component {
 public:
  void onSceneStart() override;
  void onUpdate() override;

  // The focused thing, when the focus shows and something is in reach.
  const std::optional<PressTarget>& focus() const { return focused; }
  // The focus outline's rectangle on screen (pixels, bottom-left origin), when it is drawn.
  std::optional<platform::Rect> outline() const;

 private:
  // What decides which things are in reach; when it changes, the focus is checked.
  struct Context {
    const platform::SceneObject* popUp = nullptr;
    bool paused = false;
    bool finished = false;
    bool busy = false;
    int status = 0;
    bool mainButton = false;
    friend bool operator==(const Context&, const Context&) = default;
  };

  void handle(const platform::KeyEvent& key);
  void moveLinear(int step);
  void moveToward(platform::Vec2 direction);
  // Moves the focused card of the hand `step` places; false when the focus is on no such card.
  bool moveFocusedCard(int step);
  void pressFocused();
  void pressButton(platform::SceneObject* button);
  void pressAt(platform::Vec2 pixel);
  // Lists the things in reach and keeps a shown focus on one of them.
  void refresh();
  // Focuses targets[index], or, for -1, the thing the focus passes to.
  void placeFocus(int index);
  int indexOfFocus() const;
  // The focused thing can still be pressed where it is (a card: it is still shown).
  bool focusInReach() const;
  std::optional<platform::Rect> screenRectOf(const PressTarget& target) const;
  Context context() const;
  void drawOutline();

  gameManagerScript* manager = nullptr;
  std::vector<PressTarget> targets;
  std::optional<PressTarget> focused;
  // The focus shows: a key has been pressed in this scene.
  bool showing = false;
  int lastIndex = 0;
  Context last;
  bool pressedThisFrame = false;
  // Two rings of four bars: a dark one under a bright one, so the outline shows on felt, cards and
  // the cream pop-ups alike.
  std::array<platform::SceneObject*, 8> bars{};
  std::optional<platform::Rect> drawn;
};

}  // namespace game
