#pragma once
// The card under a mouse that a press would act on (PressTargets.h) is drawn a little raised. Only
// its picture moves: the card's position, depth and collider stay where the table put them, so a
// press, a ray and a flight all start from the same place. Nothing is raised for a finger, while a
// press is held, or with reduced motion.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace game {

class gameManagerScript;

class HoverRaise final : public platform::Component {
 public:
  // World units the picture is drawn above the card.
  static constexpr float kRaise = 0.12f;

  void onSceneStart() override;
  void onUpdate() override;

  // The player's reduced-motion option: nothing is raised.
  void setReducedMotion(bool on);
  // The raised card's reference, -1 when none.
  int raised() const { return raisedCard; }

 private:
  // What the answer depends on; it is asked again only when this changes, so a still mouse over a
  // still table costs nothing.
  struct Asked {
    platform::Vec2 pixel;
    bool hovering = false;
    bool held = false;
    bool busy = false;
    bool paused = false;
    bool finished = false;
    int status = 0;
    int lastDrawn = -1;
    int handSize = 0;
    std::size_t stockSize = 0;
    std::size_t discardSize = 0;
    friend bool operator==(const Asked&, const Asked&) = default;
  };

  void raise(int cardRef);

  gameManagerScript* manager = nullptr;
  bool reducedMotion = false;
  int raisedCard = -1;
  Asked last;
  bool askedOnce = false;
};

}  // namespace game
