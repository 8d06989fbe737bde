#include "content/Assets.h"
#include "content/scene/Menus.h"
#include "content/scene/UiPieces.h"
#include "game/turn/PressTargets.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::Vec2;

// The title where the hand-score menu has its headline, a rule under it, the review's text
// between the rule and CLOSE, which stands where the hand-score menu's buttons stand.
constexpr float kTitleY = 160.0f;
constexpr float kRuleY = 122.0f;
constexpr Vec2 kBodySize{540.0f, 250.0f};
constexpr float kBodyY = -6.0f;
constexpr float kBodyFont = 19.0f;

}  // namespace

HandReviewMenu buildHandReviewMenu(platform::Engine& engine, platform::SceneObject& canvas,
                                   const Assets& assets) {
  HandReviewMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "handReviewMenu", &assets.art.panel, kCentre, {}, kPopUpSize);
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;

  addLabel(engine, menu, "handReviewTitle", "HAND REVIEW", kCentre, {0.0f, kTitleY},
           {560.0f, 56.0f}, 40.0f, kInk, true);
  addImage(engine, menu, "handReviewRule", nullptr, kCentre, {0.0f, kRuleY}, {500.0f, 2.0f})
      .color = {kInk.r, kInk.g, kInk.b, 0.35f};
  built.body = &addLabel(engine, menu, "handReviewText", "", kCentre, {0.0f, kBodyY}, kBodySize,
                         kBodyFont, kInk, false, platform::HorizontalAlign::Left);
  built.closeButton = &addButton(engine, menu, "handReviewMenuCloseButton", assets, {0.0f, -160.0f},
                                 {200.0f, 60.0f}, "CLOSE");
  built.closeButton->addComponent<game::MainAction>();
  menu.setActive(false);
  return built;
}

}  // namespace content
