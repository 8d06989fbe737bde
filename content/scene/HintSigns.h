#pragma once
// The HINT button on the table and what it lights: the button "hintButton" in the table's button
// column, over SORT, the same size; its game::HintButton on the object "hintCoach"; and the hint's
// light, a green halo behind the card to press ("hintCardGlow", the hand's card or the pile's top
// card) or around the main button ("hintButtonGlow"), kept where its target is drawn each frame.

#include "platform/render/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace platform {
class TextLabel;
}

namespace game {
class gameManagerScript;
class HintButton;
}  // namespace game

namespace content {

struct Assets;

// The halo's tint over the touch glows' gold: the hint's own colour.
inline constexpr platform::Color kHintGlowTint{0.55f, 1.0f, 0.7f, 1.0f};

class HintLight final : public platform::Component {
 public:
  HintLight(const game::gameManagerScript& manager, const game::HintButton& hint,
            platform::SceneObject& cardGlow, platform::SceneObject& buttonGlow)
      : gameManager(manager), hint(hint), cardGlow(cardGlow), buttonGlow(buttonGlow) {}

  void onSceneStart() override;
  void onUpdate() override;

 private:
  const game::gameManagerScript& gameManager;
  const game::HintButton& hint;
  platform::SceneObject& cardGlow;
  platform::SceneObject& buttonGlow;
};

// On the table's canvas `canvas`; the hint line is `line` (TurnNotes). Build after HoverRaise, so
// the light follows a raised card.
game::HintButton& buildHintSigns(platform::Engine& engine, platform::SceneObject& canvas,
                                 const Assets& assets, const game::gameManagerScript& manager,
                                 platform::TextLabel& line);

}  // namespace content
