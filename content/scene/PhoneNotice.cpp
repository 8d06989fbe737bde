#include "content/scene/PhoneNotice.h"

#include "content/Assets.h"
#include "content/scene/UiPieces.h"
#include "game/ui/TurnPhoneNotice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::Vec2;

// Upright, the opponent's row ends 144 units under the top edge and its name, total and "PASS"
// label fill the left column (112 units wide) down to 210; the table's buttons stand in the right
// column from 826 units. The strip lies between, under the row.
constexpr Vec2 kStripSize{static_cast<float>(kNoticeWidth), static_cast<float>(kNoticeHeight)};
constexpr Vec2 kStripAt{428.0f, -200.0f};
constexpr Vec2 kIconSize{56.0f, 56.0f};
constexpr Vec2 kOkSize{84.0f, 50.0f};
constexpr float kPadding = 12.0f;

}  // namespace

PhoneNotice buildPhoneNotice(platform::Engine& engine, platform::SceneObject& canvas,
                             const Assets& assets, platform::Preferences* preferences) {
  PhoneNotice built;
  platform::Image& strip = addImage(engine, canvas, "turnPhoneNotice", &assets.art.noticeStrip,
                                    kTopLeft, kStripAt, kStripSize);
  strip.raycastTarget = true;  // a press on the strip is not a press on the felt under it
  platform::SceneObject& notice = strip.object();
  built.notice = &notice;
  const float left = -kStripSize.x * 0.5f + kPadding;
  addImage(engine, notice, "turnPhoneNoticeIcon", &assets.art.turnPhone, kCentre,
           {left + kIconSize.x * 0.5f, 0.0f}, kIconSize);
  const float textLeft = left + kIconSize.x + kPadding;
  const float textRight = kStripSize.x * 0.5f - kPadding - kOkSize.x - kPadding;
  addLabel(engine, notice, "turnPhoneNoticeText", "Turn your phone for bigger cards", kCentre,
           {(textLeft + textRight) * 0.5f, 0.0f}, {textRight - textLeft, 40.0f}, 24.0f, kInk, false,
           platform::HorizontalAlign::Left);
  built.okButton =
      &addButton(engine, notice, "turnPhoneNoticeOkButton", assets,
                 {kStripSize.x * 0.5f - kPadding - kOkSize.x * 0.5f, 0.0f}, kOkSize, "OK");
  auto& component = notice.addComponent<game::TurnPhoneNotice>(preferences);
  built.okButton->getComponent<platform::Button>()->onClick.addListener(
      [&component] { component.dismiss(); });
  notice.setActive(false);
  return built;
}

}  // namespace content
