/*
 * Builds the touch-hint glows at set-up and gives them their place and size when the scene starts.
 * buildClickAreas creates the folder, its inactive areas and their glows, and records each glow
 * with its target in the placement component. onSceneStart later walks that list, turns each
 * target into a world rectangle and fits the glow around it. Card targets are measured from the
 * manager's spots, button targets from the UI layout through the main camera, so both must be
 * ready by then.
 */
#include "content/scene/ClickAreas.h"

#include <algorithm>
#include <string>

#include "content/art/TouchGlow.h"
#include "game/gameManagerScript.h"
#include "platform/scene/Camera.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// The hand lays its melds out half a card further left.
constexpr float kMeldShift = 0.5f;

// Spans any gap between the two: x from 0 to 2 and x from 3 to 5 give x 0, width 5.
Rect enclosing(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x);
  const float y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width);
  const float y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// A spot's position is the middle of its card, so half a card is taken off to reach the corner.
Rect ClickAreaPlacement::spotRect(int spotRef) const {
  const Vec3 at =
      gameManager.listOfAllSpots[static_cast<std::size_t>(spotRef)].spotObject->position;
  return {at.x - gameManager.cardXSize * 0.5f, at.y - gameManager.cardYSize * 0.5f,
          gameManager.cardXSize, gameManager.cardYSize};
}

// The main button is centred in its folder, which covers the screen canvas.
Rect ClickAreaPlacement::buttonRect(Vec2 place) const {
  const platform::Engine& e = engine();
  const Vec2 screen{static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())};
  const auto folder = platform::resolveUi(*gameManager.buttonFolder, screen);
  const platform::Camera* camera = e.mainCamera();
  // The empty rect leaves the glow at the world origin, no larger than its margins.
  if (!folder || camera == nullptr) return {};
  const Vec2 size = gameManager.mainButtonRef->getComponent<platform::RectTransform>()->sizeDelta;
  const Vec2 centre = folder->rect.center();
  // Canvas units become screen pixels here: with a scale of 1.5 and the folder's centre at x 960,
  // place 200 gives 1260, and a 100 wide button reaches from 1185 to 1335.
  const Vec2 half{size.x * 0.5f * folder->unitScale.x, size.y * 0.5f * folder->unitScale.y};
  const float x = centre.x + place.x * folder->unitScale.x;
  const float y = centre.y + place.y * folder->unitScale.y;
  const Vec3 a = camera->screenToWorldPoint({x - half.x, y - half.y, 0.0f});
  const Vec3 b = camera->screenToWorldPoint({x + half.x, y + half.y, 0.0f});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Rect ClickAreaPlacement::targetRect(Target target) const {
  switch (target) {
    case Target::Hand: {
      const auto& spots = gameManager.listOfSpotsOfTheMainPlayerRef;
      // Needs at least one spot: front() on an empty list is undefined.
      Rect row = spotRect(spots.front());
      for (int spot : spots) row = enclosing(row, spotRect(spot));
      // Moving x and widening by the same amount keeps the right edge still: -4 to 4 becomes -4.5
      // to 4.
      row.x -= kMeldShift;
      row.width += kMeldShift;
      return row;
    }
    case Target::DiscardPile:
      return spotRect(gameManager.discardPileSpotRef);
    case Target::StockPile:
      return spotRect(gameManager.stockPileSpotRef);
    case Target::PassButton:
      return buttonRect(kPassButtonPlace);
    case Target::KnockButton:
      return buttonRect(kKnockButtonPlace);
  }
  return {};
}

void ClickAreaPlacement::onSceneStart() {
  for (const Glow& glow : glows) {
    const Rect rect = targetRect(glow.target);
    const Vec2 centre = rect.center();
    glow.object->position = {centre.x, centre.y, kClickAreaZ};
    // The margin is added on both sides, so the glow stays centred on its target.
    glow.object->getComponent<platform::PictureRenderer>()->size = {
        rect.width + 2.0f * kTouchGlowMargin, rect.height + 2.0f * kTouchGlowMargin};
  }
}

ClickAreaPlacement& buildClickAreas(platform::Engine& engine, const TouchGlows& pictures,
                                    game::gameManagerScript& manager) {
  using Target = ClickAreaPlacement::Target;
  SceneObject& folder = engine.createObject("clickAreas");
  auto& placement = folder.addComponent<ClickAreaPlacement>(manager);
  const auto addGlow = [&](SceneObject& area, const char* name, const platform::Picture& picture,
                           Target target) {
    SceneObject& glow = engine.createObject(name, &area);
    glow.addComponent<platform::PictureRenderer>(&picture);
    // Without this entry onSceneStart would never place or size the glow.
    placement.glows.push_back({&glow, target});
  };
  for (int i = 0; i < kClickAreaCount; ++i) {
    SceneObject& area = engine.createObject("clickArea" + std::to_string(i), &folder);
    area.setActive(false);
    placement.areas[static_cast<std::size_t>(i)] = &area;
  }
  addGlow(*placement.areas[0], "handGlow", pictures.hand, Target::Hand);
  addGlow(*placement.areas[1], "faceUpCardGlow", pictures.card, Target::DiscardPile);
  addGlow(*placement.areas[1], "passButtonGlow", pictures.button, Target::PassButton);
  addGlow(*placement.areas[2], "stockPileGlow", pictures.card, Target::StockPile);
  // The discard pile has a second glow here because areas 1 and 2 are lit separately.
  addGlow(*placement.areas[2], "discardPileGlow", pictures.card, Target::DiscardPile);
  addGlow(*placement.areas[4], "knockButtonGlow", pictures.button, Target::KnockButton);
  // Must follow the loop, which fills the array with the created areas.
  manager.clickAreas = placement.areas;
  return placement;
}

}  // namespace content
