#pragma once
// What the table tells of the turn, beside the described signs: the captions of the opponent's
// moves under its corner, the turn line above the main player's hand, right of their name, the
// hint line over it (game::HintButton writes it), and a soft light on the card the main player has
// just drawn. All drawing only.
//
// The two texts keep one size in pixels on every screen shape (the table's canvas matches the
// screen's width, so its units shrink on an upright phone and grow on a wide one): they read the
// same everywhere and stay inside the free felt beside the corners, clear of the piles, the stock
// count, the knock button and the hands.

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"

namespace platform {
class TextLabel;
}

namespace game {
class gameManagerScript;
class TurnLine;
}  // namespace game

namespace content {

struct Assets;
class TableDepth;

// Pixels of the em: the captions' newest line and the turn line, and the caption under it. DejaVu
// Sans capitals stand 0.73 em tall.
inline constexpr float kNotePixels = 22.0f;
inline constexpr float kEarlierCaptionPixels = 17.0f;

// The card the main player has just drawn or taken, -1 when none: until their next move, and never
// once the hand is over.
int cardJustDrawn(const game::gameManagerScript& manager);

// Keeps the light on the card just drawn: the same place and drawing offset (a raise or a shake),
// just behind the card and in front of the card before it in the row, so it shows round the card's
// free edges.
class DrawnCardLight final : public platform::Component {
 public:
  DrawnCardLight(const game::gameManagerScript& manager, platform::SceneObject& light)
      : gameManager(manager), light(light) {}

  void onSceneStart() override;
  void onUpdate() override;

  // The card lit, -1 when none.
  int lit() const { return litCard; }

 private:
  const game::gameManagerScript& gameManager;
  platform::SceneObject& light;
  int litCard = -1;
};

struct TurnNotes {
  platform::TextLabel* newestCaption = nullptr;
  platform::TextLabel* earlierCaption = nullptr;
  platform::TextLabel* turnLine = nullptr;
  platform::TextLabel* hintLine = nullptr;
  platform::SceneObject* drawnCardLight = nullptr;
};

// The labels "opponentCaption" and "opponentEarlierCaption" with the captions' component,
// "turnLine" with game::TurnLine, the empty "hintLine", on the table's canvas `canvas`, and the
// folder "drawnCardLight"
// with its DrawnCardLight and the halo "drawnCardHalo", which `depth` breathes. Build after
// HoverRaise, so the light follows a raise.
TurnNotes buildTurnNotes(platform::Engine& engine, platform::SceneObject& canvas,
                         const Assets& assets, const game::gameManagerScript& manager,
                         TableDepth& depth);

}  // namespace content
