#pragma once
// What a press would act on right now. Keyboard play and the raised card under the pointer both go
// by these answers, so neither can do what a press of the pointer could not.
//
// A card acts when the table takes card touches (not during the opponent's turn, a card flight
// or a pop-up's animation, an open pop-up or after the hand) and a touch on it would draw it, take
// it or discard it; a touch that would only give a hint does not act. A button acts when it is
// active and interactable and the topmost hit somewhere on its rectangle, so a button under an
// open pop-up does not.

#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {

class gameManagerScript;

struct PressTarget {
  enum class Kind { OwnCard, StockPile, DiscardPile, Button };
  Kind kind = Kind::Button;
  // The card's object (the pile's card a press there finds), or the button's.
  platform::SceneObject* object = nullptr;
  // The card's reference, -1 for a button.
  int cardRef = -1;

  // The same thing to keep a focus on: a pile is the same pile whatever its top card.
  bool sameAs(const PressTarget& other) const {
    return kind == other.kind &&
           (kind == Kind::StockPile || kind == Kind::DiscardPile || object == other.object);
  }
};

// The table takes touches on cards at all (the guards every card touch passes first).
bool tableTakesCardTouches(const gameManagerScript& manager);
// A touch on this card now would draw, take or discard it.
bool pressWouldActOnCard(const gameManagerScript& manager, int cardRef);

// The things keys move over, in Tab order, into `out`: while the table takes card touches or
// waits for the opponent, the main player's cards as shown (left to right) and the two piles; then
// every button a press would act on, in paint order (with a pop-up open, only its own buttons are
// left).
void listPressTargets(const platform::Engine& engine, const gameManagerScript& manager,
                      std::vector<PressTarget>& out);
// Where to press the target so that the press acts on it, when it would.
std::optional<platform::Vec2> actingPressPoint(const platform::Engine& engine,
                                               const gameManagerScript& manager,
                                               const PressTarget& target);
// Where Enter presses the target: where a press acts on it, and for a card also where a touch
// would only hint, so that a key gets the same hint as a finger; nothing while the table takes no
// card touches.
std::optional<platform::Vec2> keyPressPoint(const platform::Engine& engine,
                                            const gameManagerScript& manager,
                                            const PressTarget& target);
// The card a press at this pixel would act on, -1 when none: the card the camera's ray meets
// first, where no button takes the press.
int cardAPressWouldActOnAt(const platform::Engine& engine, const gameManagerScript& manager,
                           platform::Vec2 pixel);

// Marks a pop-up's main action, where the keyboard's focus goes when the pop-up opens: CONTINUE,
// START, NEW MATCH, the statistics' CLOSE, a confirmation's "no". A pop-up without one opens on its
// first button.
class MainAction final : public platform::Component {};

// The open pop-up drawn over the others, nullptr when none is open.
platform::SceneObject* topOpenPopUp(const gameManagerScript& manager);
// The button that closes it: a confirmation's "no" where one is shown, else its close button;
// nullptr when it has none.
platform::SceneObject* closeButtonOf(platform::SceneObject& popUp);

}  // namespace game
