/*
 * Adds the HINT button and the lights that show what a hint points to. A press goes to the
 * HintButton component; HintLight asks that same component at every update which card or button is
 * lit, then places, sizes and switches two glows to match. The glows are world objects while the
 * main button is laid out on the screen, so the button's light needs a conversion that the card's
 * does not.
 */
#include "content/scene/HintSigns.h"

#include <cmath>
#include <optional>

#include "content/Assets.h"
#include "content/art/TouchGlow.h"
#include "content/scene/ClickAreas.h"
#include "content/scene/UiPieces.h"
#include "game/coach/Hint.h"
#include "game/gameManagerScript.h"
#include "platform/scene/Camera.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"

namespace content {

namespace {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Over SORT in the column right of the hands (SORT's centre lies 184 units over the bottom edge),
// the same size as SORT.
constexpr Vec2 kHintButtonSize{120.0f, 44.0f};
// SORT reaches from 162 to 206 units above the edge and this button from 218 to 262, so 12 units
// stay free between them.
constexpr Vec2 kHintButtonPlace{-76.0f, 240.0f};
// Behind the card, in front of the card before it in the row, as the drawn card's light.
constexpr float kLightDepth = 0.05f;

// Called at every update, so it touches the object only when the state really changes.
void show(SceneObject& object, bool on) {
  if (object.activeSelf() != on) object.setActive(on);
}

}  // namespace

void HintLight::onSceneStart() {
  // The margin counts twice because the glow sticks out on both sides of the card.
  cardGlow.getComponent<platform::PictureRenderer>()->size = {
      gameManager.cardXSize + 2.0f * kTouchGlowMargin,
      gameManager.cardYSize + 2.0f * kTouchGlowMargin};
}

void HintLight::onUpdate() {
  // A negative number means that no card is lit; any other is an index into the shuffled list and
  // must lie within it. A card without an object also turns the glow off.
  const int card = hint.litCard();
  const SceneObject* object =
      card >= 0 ? gameManager.listOfAllShuffledCards[static_cast<std::size_t>(card)].cardObject
                : nullptr;
  show(cardGlow, object != nullptr);
  if (object != nullptr) {
    const auto* picture = object->getComponent<platform::PictureRenderer>();
    // The picture may be drawn away from its object's position, so the same offset is added to
    // keep the glow under what is seen. The camera looks from negative z, so adding depth puts the
    // light behind the card.
    const Vec2 offset = picture != nullptr ? picture->drawOffset : Vec2{};
    cardGlow.position = {object->position.x + offset.x, object->position.y + offset.y,
                         object->position.z + kLightDepth};
  }

  const SceneObject* button = gameManager.mainButtonRef;
  const platform::Engine& e = engine();
  const platform::Camera* camera = e.mainCamera();
  std::optional<platform::UiPlacement> placed;
  // The place is worked out afresh at each update, so the glow follows a moved button or a resized
  // screen. If any condition fails, or no placement comes back, the optional stays empty and the
  // glow goes off.
  if (hint.litsMainButton() && button != nullptr && button->activeInHierarchy() &&
      camera != nullptr) {
    placed = platform::resolveUi(
        *button, {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())});
  }
  show(buttonGlow, placed.has_value());
  if (placed) {
    const platform::Rect& r = placed->rect;
    // Two opposite corners give the centre as their midpoint and the size as their distance.
    // Corners at x = 1.0 and 2.6 give centre 1.8 and width 1.6 before the margins; the absolute
    // value makes the corners' order irrelevant.
    const Vec3 a = camera->screenToWorldPoint({r.x, r.y, 0.0f});
    const Vec3 b = camera->screenToWorldPoint({r.x + r.width, r.y + r.height, 0.0f});
    buttonGlow.position = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, kClickAreaZ};
    buttonGlow.getComponent<platform::PictureRenderer>()->size = {
        std::abs(b.x - a.x) + 2.0f * kTouchGlowMargin,
        std::abs(b.y - a.y) + 2.0f * kTouchGlowMargin};
  }
}

game::HintButton& buildHintSigns(platform::Engine& engine, SceneObject& canvas,
                                 const Assets& assets, const game::gameManagerScript& manager,
                                 platform::TextLabel& line) {
  SceneObject& button = engine.createObject("hintButton", &canvas);
  buildButton(engine, button, assets, kHintButtonSize, "HINT");
  auto& rect = *button.getComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = kBottomRight;
  rect.anchoredPosition = kHintButtonPlace;

  SceneObject& coach = engine.createObject("hintCoach");
  // The click listener and HintLight both keep a reference to this component, so it must last as
  // long as they do.
  auto& hint = coach.addComponent<game::HintButton>(button, line);
  button.getComponent<platform::Button>()->onClick.addListener([&hint] { hint.press(); });

  SceneObject& folder = engine.createObject("hintLight");
  const auto addGlow = [&](const char* name, const platform::Picture& picture) -> SceneObject& {
    SceneObject& glow = engine.createObject(name, &folder);
    glow.addComponent<platform::PictureRenderer>(&picture).color = kHintGlowTint;
    // Glows start hidden until an update finds something to light.
    glow.setActive(false);
    return glow;
  };
  SceneObject& cardGlow = addGlow("hintCardGlow", assets.art.touchGlows.card);
  SceneObject& buttonGlow = addGlow("hintButtonGlow", assets.art.touchGlows.button);
  // The component sits on the parent folder, so hiding a glow never deactivates the object that
  // has to show it again.
  folder.addComponent<HintLight>(manager, hint, cardGlow, buttonGlow);
  return hint;
}

}  // namespace content
