#pragma once
// The main player arranges the hand by dragging a card. The table's touch check tells it of every
// press on a card, of the pointer held and of the release, in the frames they happen.
//
// A touch acts in the frame the press begins, so by default a press may become a drag only where
// it acts on nothing (a press that would draw or discard has done so already): the offer, the draw
// step, the opponent's turn, the card just taken. With "Discard on release" a card of the hand acts
// when the press ends instead (its touch is `deferred`), so a drag works in the discard step too.
//
// A press that moves more than a small threshold carries its card: the card follows the pointer,
// drawn raised in front of the hand, and the other cards open a gap where it would go. Dropped in
// the hand, it stands there; dropped on the discard pile with a deferred touch, it is touched there
// (through the very same touch, so it is discarded or gives the touch's hint); dropped anywhere
// else it goes back. A press under the threshold stays a touch: acted at once, or, deferred, at the
// release.
//
// The order is the player's own, shown only: the manager keeps it in `handOrder` beside the hand
// list, which keeps its described order. A drag starts only while the hand rests on its spots, and
// ends, with the card flown back, when the hand changes or ends or a pop-up pauses the game.

#include "platform/scene/Math.h"

namespace game {

class gameManagerScript;

class HandDrag {
 public:
  // The press must move more than this part of the screen's shorter side to become a drag (and at
  // least kMinThresholdPixels).
  static constexpr float kThresholdOfShorterSide = 0.015f;
  static constexpr float kMinThresholdPixels = 4.0f;

  // A press began on the card `cardRef` at `pixel` (bottom-left origin), before its touch acts;
  // `deferred`: the card's touch waits for the release.
  void pressBegan(gameManagerScript& manager, int cardRef, platform::Vec2 pixel, bool deferred);
  // The pointer is still held, at `pixel`.
  void pointerHeld(gameManagerScript& manager, platform::Vec2 pixel);
  // The pointer went up at `pixel`.
  void pressEnded(gameManagerScript& manager, platform::Vec2 pixel);

  // A card is carried.
  bool dragging() const { return dragged >= 0; }
  // The carried card's reference, -1 when none.
  int draggedCard() const { return dragged; }
  // Where the carried card would stand if dropped now (its place in `handOrder` without it).
  int gapAt() const { return gap; }

  // The pixels a press must move to become a drag on a screen of this size.
  static float thresholdPixels(int screenWidth, int screenHeight);

 private:
  bool mayStart(const gameManagerScript& manager, int cardRef) const;
  void follow(gameManagerScript& manager, platform::Vec2 pixel, bool settle);
  // Ends the carry with the hand flown to its spots in `handOrder`.
  void putDown(gameManagerScript& manager);
  void clear();

  // The press's own card, while a drag may still start from it.
  int candidate = -1;
  // The card whose touch waits for the release.
  int deferredCard = -1;
  // The press moved past the threshold (a drag or nothing, never a tap).
  bool passedThreshold = false;
  platform::Vec2 pressPixel;
  int dragged = -1;
  int from = -1;
  int gap = -1;
  int handSize = 0;
  // From the pointer's world point to the card's centre when the drag started.
  platform::Vec2 grab;
  bool reducedMotion = false;
};

}  // namespace game
