/*
 * Builds the score pop-up once, with its changing texts left empty, and returns pointers to the
 * parts that the caller fills, shows or listens to. The rows come from one loop, in which the row
 * number picks the height, the style and the slot in the returned arrays. The panel is the parent
 * of everything else, so switching that one object shows or hides the whole menu.
 */
#include <string>

#include "content/Assets.h"
#include "content/scene/Menus.h"
#include "content/scene/UiPieces.h"
#include "game/turn/PressTargets.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::HorizontalAlign;
using platform::Vec2;

// Captions are left-aligned from 250 units left of the centre, numbers right-aligned to 250 right.
constexpr float kCaptionX = -100.0f;
constexpr Vec2 kCaptionSize{300.0f, 36.0f};
// Captions span -250 to 50 and points 60 to 250, which leaves 10 units between the two columns.
constexpr float kPointsX = 155.0f;
constexpr Vec2 kPointsSize{190.0f, 36.0f};
// The rows, from the top: the two deadwood counts, the bonus, then under a rule the winner line,
// and under it the match totals, above the buttons.
constexpr float kDeadwoodCaptionY = 110.0f;
// Indexed by row number, as is the points array. The rule at -34 lies between the last two
// entries, so moving either of those rows means checking it too.
constexpr float kRowY[4] = {74.0f, 34.0f, -6.0f, -66.0f};
constexpr float kRuleY = -34.0f;
constexpr float kMatchY = -110.0f;

}  // namespace

HandScoreMenu buildHandScoreMenu(platform::Engine& engine, platform::SceneObject& canvas,
                                 const Assets& assets) {
  HandScoreMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "handScoreMenu", &assets.art.panel, kCentre, {}, kPopUpSize);
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;

  // Slot 0 holds the headline, because the main player's row has a fixed caption and needs no
  // slot.
  built.captions[0] = &addLabel(engine, menu, "handScoreText0", "", kCentre, {0.0f, 160.0f},
                                {560.0f, 56.0f}, 42.0f, kInk, true);
  platform::TextLabel& deadwood = addLabel(engine, menu, "handScoreDeadwoodCaption", "Deadwood",
                                           kCentre, {kCaptionX, kDeadwoodCaptionY}, kCaptionSize,
                                           18.0f, kInk, true, HorizontalAlign::Left);
  deadwood.color.a = 0.7f;
  for (int row = 0; row < 4; ++row) {
    const bool winnerLine = row == 3;
    const std::string index = std::to_string(row);
    const float y = kRowY[row];
    // The main player's row has a fixed caption; the opponent's shows the opponent's name.
    const std::string name = row == 0 ? "handScoreYouCaption" : "handScoreText" + index;
    platform::TextLabel& caption =
        addLabel(engine, menu, name, row == 0 ? "You" : "", kCentre, {kCaptionX, y}, kCaptionSize,
                 winnerLine ? 28.0f : 26.0f, kInk, winnerLine, HorizontalAlign::Left);
    // Without this test row 0 would overwrite the headline's pointer. Its label also has a name of
    // its own, since "handScoreText0" is taken by the headline.
    if (row != 0) built.captions[static_cast<std::size_t>(row)] = &caption;
    // Every row has a points label. The winner line's box is 8 units taller, 44 in all, for its
    // larger type.
    built.points[static_cast<std::size_t>(row)] =
        &addLabel(engine, menu, "handScorePoints" + index, "", kCentre, {kPointsX, y},
                  kPointsSize + Vec2{0.0f, winnerLine ? 8.0f : 0.0f}, winnerLine ? 34.0f : 26.0f,
                  kInk, true, HorizontalAlign::Right);
  }
  addImage(engine, menu, "handScoreRule", nullptr, kCentre, {0.0f, kRuleY}, {500.0f, 2.0f})
      .color = {kInk.r, kInk.g, kInk.b, 0.35f};
  built.matchTotals = &addLabel(engine, menu, "handScoreMatchText", "", kCentre, {0.0f, kMatchY},
                                {500.0f, 24.0f}, 19.0f, kInk, true);
  built.matchTotals->color.a = 0.7f;

  // The three buttons span -272 to -108, -98 to 78 and 88 to 280. The gaps are 10 units, so
  // widening one means moving its neighbours.
  built.closeButton = &addButton(engine, menu, "handScoreMenuCloseButton", assets,
                                 {-190.0f, -160.0f}, {164.0f, 60.0f}, "CLOSE");
  built.reviewButton = &addButton(engine, menu, "handScoreMenuReviewButton", assets,
                                  {-10.0f, -160.0f}, {176.0f, 60.0f}, "REVIEW");
  built.continueButton = &addButton(engine, menu, "handScoreMenuContinueButton", assets,
                                    {184.0f, -160.0f}, {192.0f, 60.0f}, "CONTINUE");
  // Of the three buttons only this one carries MainAction, as CLOSE does in the hand-review menu.
  built.continueButton->addComponent<game::MainAction>();
  menu.setActive(false);
  return built;
}

}  // namespace content
