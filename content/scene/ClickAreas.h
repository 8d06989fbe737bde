#pragma once
// The five click areas that the help routine lights where the main player is expected to touch:
//   0 the main player's hand (the discard step)
//   1 the face-up card and the main button at its PASS place (the first-card offer)
//   2 the stock pile and the discard pile (the draw step)
//   3 nothing: no step lights it, so it holds no glow
//   4 the main button at its knock place (lit with area 0 while a knock is offered)
// Each area is an object, inactive until lit, whose children are soft glows lying on the felt:
// behind the cards and under the screen's UI, so a lit area never hides what it points at, and
// with no collider or UI button, so it never takes a touch. The spots are placed for the screen's
// shape when the scene starts, so ClickAreaPlacement, created after the game manager, places the
// glows right after it.

#include <array>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"

namespace game {
class gameManagerScript;
}

namespace content {

struct TouchGlows;

inline constexpr int kClickAreaCount = 5;
// Between the felt (z 10) and the cards (z 0 and nearer).
inline constexpr float kClickAreaZ = 5.0f;
// Where the main button shows "PASS" and where it offers a knock, in the screen canvas.
inline constexpr platform::Vec2 kPassButtonPlace{200.0f, 0.0f};
inline constexpr platform::Vec2 kKnockButtonPlace{-200.0f, 0.0f};

class ClickAreaPlacement final : public platform::Component {
 public:
  enum class Target { Hand, DiscardPile, StockPile, PassButton, KnockButton };
  struct Glow {
    platform::SceneObject* object;
    Target target;
  };

  explicit ClickAreaPlacement(const game::gameManagerScript& manager) : gameManager(manager) {}

  void onSceneStart() override;

  // Set by buildClickAreas.
  std::array<platform::SceneObject*, kClickAreaCount> areas{};
  std::vector<Glow> glows;

 private:
  // Where a target lies on the table, in world units, as laid out at this scene start.
  platform::Rect targetRect(Target target) const;
  platform::Rect spotRect(int spotRef) const;
  platform::Rect buttonRect(platform::Vec2 place) const;

  const game::gameManagerScript& gameManager;
};

// The folder "clickAreas" with "clickArea0" to "clickArea4", all inactive, bound to the manager's
// clickAreas. Call after the game manager is created.
ClickAreaPlacement& buildClickAreas(platform::Engine& engine, const TouchGlows& pictures,
                                    game::gameManagerScript& manager);

}  // namespace content
