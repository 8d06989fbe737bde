/*
 * Builds the settings panel, wires its buttons and holds the player's options while the scene
 * runs. buildSettingsMenu lays out the rows and returns pointers to them; bindSettingsMenu has to
 * follow it, since it creates OptionSwitches and PlaySwitches from those pointers and attaches the
 * click handlers. Sound, music, rules and close go straight to the settings component or the
 * manager. Every other row changes a component's own copy of the options, which is then stored,
 * shown in the pictures and passed to the scene objects it concerns. Image arrays, the Option enum
 * and kSpeeds are matched by position, so their orders must agree.
 */
#include "content/scene/SettingsMenu.h"

#include <string>

#include "content/Assets.h"
#include "content/art/DeckFaces.h"
#include "content/scene/Menus.h"
#include "content/scene/TableDepth.h"
#include "content/scene/UiPieces.h"
#include "game/audio/SettingMenu.h"
#include "game/coach/Hint.h"
#include "game/gameManagerScript.h"
#include "game/turn/HoverRaise.h"
#include "game/turn/TurnLine.h"
#include "game/ui/GameSpeedClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::Vec2;

// On a panel as wide as the rules panel and a row taller, three groups of rows between the title
// and the buttons: sound and music, the four display options, the five play options. The switch
// pictures are 160 x 80, shown at 64 x 32.
constexpr Vec2 kPanelSize{640.0f, 536.0f};
constexpr Vec2 kSwitchSize{64.0f, 32.0f};
// The left edge of the captions, not their centre: a full caption runs from -262 to 98, well short
// of the switches, which begin at 184.
constexpr float kCaptionLeft = -262.0f;
constexpr Vec2 kCaptionSize{360.0f, 32.0f};
constexpr float kCaptionFont = 22.0f;
constexpr float kSwitchX = 216.0f;
constexpr float kTitleY = 228.0f;
constexpr float kFirstRowY = 180.0f;
// As tall as a switch, so the pictures within a group touch edge to edge; only kGroupGap separates
// anything.
constexpr float kRowStep = 32.0f;
constexpr float kGroupGap = 8.0f;
constexpr float kButtonsY = -223.0f;
constexpr Vec2 kButtonSize{220.0f, 52.0f};
// The game speed's segments: gold buttons side by side, ending where the switches end; the one in
// effect fully lit, the others faint.
constexpr Vec2 kSegmentSize{110.0f, 32.0f};
constexpr float kSegmentGap = 4.0f;
constexpr float kSegmentFont = 18.0f;
// Narrower than kCaptionSize because the segments reach further left than a switch does: this
// caption ends at -102 and the Relaxed segment begins at -90.
constexpr float kSpeedCaptionWidth = 160.0f;
constexpr platform::Color kFaintSegment{1.0f, 1.0f, 1.0f, 0.35f};
// More opaque than the faint segment behind it, so the word on a speed that is not in effect stays
// readable.
constexpr platform::Color kFaintInk{kInk.r, kInk.g, kInk.b, 0.8f};
// The segments from left to right.
constexpr std::array<game::GameSpeed, 3> kSpeeds{game::GameSpeed::Relaxed, game::GameSpeed::Normal,
                                                 game::GameSpeed::Fast};

// The values are row numbers from the top, and rowY takes kFourColourDeck and kGameSpeed as the
// first rows of the second and third groups. The last row's lower edge is at -172 and the buttons
// begin at -197, so one more row of 32 would run into them unless the panel is laid out again.
enum Row {
  kSound,
  kMusic,
  kFourColourDeck,
  kLargeIndices,
  kReducedMotion,
  kTurnHints,
  kGameSpeed,
  kDiscardOnRelease,
  kResume,
  kHintButton,
  kExpertOpponent
};

// The centre of a row, counted downwards, with one extra gap for each group boundary above it.
// kMusic is 180 - 32 = 148, kFourColourDeck 180 - 64 - 8 = 108, and kExpertOpponent, row 10, 180 -
// 320 - 16 = -156.
float rowY(int row) {
  const int gaps = row >= kGameSpeed ? 2 : row >= kFourColourDeck ? 1 : 0;
  return kFirstRowY - kRowStep * static_cast<float>(row) - kGroupGap * static_cast<float>(gaps);
}

// The label is placed by its centre, so half the width is added to the left edge; that keeps
// captions of different widths starting at the same x.
void addCaption(platform::Engine& engine, platform::SceneObject& menu, const std::string& name,
                const std::string& caption, int row, float width) {
  addLabel(engine, menu, name + "Caption", caption, kCentre,
           {kCaptionLeft + width / 2.0f, rowY(row)}, {width, kCaptionSize.y}, kCaptionFont, kInk,
           true, platform::HorizontalAlign::Left);
}

// A caption on the left and the switch on the right; the switch starts as on, its real state is
// set when the panel first opens (sound, music) or at scene start (the options).
platform::Image& addSwitchRow(platform::Engine& engine, platform::SceneObject& menu,
                              const Assets& assets, const std::string& name,
                              const std::string& caption, int row) {
  addCaption(engine, menu, name, caption, row, kCaptionSize.x);
  platform::Image& image = addImage(engine, menu, name, &assets.art.switchOn, kCentre,
                                    {kSwitchX, rowY(row)}, kSwitchSize);
  image.raycastTarget = true;
  // The picture is itself the button: bindSettingsMenu looks for this component on the image's
  // object.
  image.object().addComponent<platform::Button>();
  return image;
}

// "Game speed" and its three segments, Relaxed, Normal and Fast from left to right.
std::array<platform::Image*, 3> addSpeedRow(platform::Engine& engine, platform::SceneObject& menu,
                                            const Assets& assets) {
  addCaption(engine, menu, "gameSpeed", "Game speed", kGameSpeed, kSpeedCaptionWidth);
  std::array<platform::Image*, 3> segments{};
  const float right = kSwitchX + kSwitchSize.x / 2.0f;
  for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
    const std::string word(game::gameSpeedName(kSpeeds[i]));
    const auto fromRight = static_cast<float>(kSpeeds.size() - 1 - i);
    // Worked from the right edge, 216 + 32 = 248, so that the row ends flush with the switches:
    // Fast is centred at 193, Normal at 248 - 165 - 4 = 79 and Relaxed at 248 - 275 - 8 = -35.
    const float x = right - kSegmentSize.x * (fromRight + 0.5f) - kSegmentGap * fromRight;
    platform::SceneObject& segment =
        addButton(engine, menu, "gameSpeed" + word + "Button", assets, {x, rowY(kGameSpeed)},
                  kSegmentSize, word, kSegmentFont);
    segments[i] = segment.getComponent<platform::Image>();
  }
  return segments;
}

// The object must already carry a Button, as the result of the lookup is used unchecked.
void onClick(platform::SceneObject& button, std::function<void()> action) {
  button.getComponent<platform::Button>()->onClick.addListener(std::move(action));
}

}  // namespace

// Without preferences the options keep their initial values. The pictures are set either way,
// because every switch was built as on. This only reads and draws; it does not apply the options
// to the cards or the turn line.
void OptionSwitches::onSceneStart() {
  if (manager.services.preferences != nullptr) {
    current = game::readPlayerOptions(*manager.services.preferences);
  }
  showPictures();
}

void OptionSwitches::toggle(Option option) {
  // A reference into current, so the flip below changes the set that is then stored and shown.
  // TurnHints is whatever is left at the end, so a new option needs a branch of its own here.
  bool& flag = option == FourColourDeck  ? current.fourColourDeck
               : option == LargeIndices  ? current.largeIndices
               : option == ReducedMotion ? current.reducedMotion
                                         : current.turnHints;
  flag = !flag;
  if (manager.services.preferences != nullptr) {
    game::writePlayerOptions(*manager.services.preferences, current);
  }
  showPictures();
  // These two change only the card faces, so the turn line and the motion components are not told.
  if (option == FourColourDeck || option == LargeIndices) {
    applyDeckOptions(manager, assets.art, current);
    return;
  }
  // Both reduced motion and turn hints come this far, and the turn line is given the whole set.
  // Each component is looked up at the moment of the flip, and one the scene lacks is passed over.
  if (auto* line = engine().findComponent<game::TurnLine>()) {
    line->setOptions(current);
  }
  if (option == ReducedMotion) {
    if (auto* hover = engine().findComponent<game::HoverRaise>()) {
      hover->setReducedMotion(current.reducedMotion);
    }
    if (auto* depth = engine().findComponent<TableDepth>()) {
      depth->setReducedMotion(current.reducedMotion);
    }
  }
}

void OptionSwitches::showPictures() {
  // In the order of the Option enum, which is also the order of images; swapping two entries would
  // show one option's state on another's switch.
  const bool on[4] = {current.fourColourDeck, current.largeIndices, current.reducedMotion,
                      current.turnHints};
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (images[i] != nullptr) {
      images[i]->picture = on[i] ? &assets.art.switchOn : &assets.art.switchOff;
    }
  }
}

void PlaySwitches::onSceneStart() {
  if (preferences != nullptr) current = game::readPlayOptions(*preferences);
  showPictures();
}

void PlaySwitches::chooseSpeed(game::GameSpeed speed) {
  current.gameSpeed = speed;
  // With a clock in the scene, the clock is left to store the speed; it is written directly only
  // when there is none, so the choice is still kept.
  if (auto* clock = engine().findComponent<game::GameSpeedClock>()) {
    clock->setSpeed(speed);
  } else if (preferences != nullptr) {
    game::writeGameSpeed(*preferences, speed);
  }
  showPictures();
}

void PlaySwitches::toggleDiscardOnRelease() {
  current.discardOnRelease = !current.discardOnRelease;
  if (preferences != nullptr) game::writeDiscardOnRelease(*preferences, current.discardOnRelease);
  showPictures();
}

void PlaySwitches::toggleResume() {
  current.resume = !current.resume;
  if (preferences != nullptr) game::writeResume(*preferences, current.resume);
  showPictures();
}

void PlaySwitches::toggleHintButton() {
  current.hintButton = !current.hintButton;
  if (preferences != nullptr) game::writeHintButton(*preferences, current.hintButton);
  // The one switch among the play options that tells a scene component at once, since its effect
  // is in plain view on the table.
  if (auto* hint = engine().findComponent<game::HintButton>()) hint->setShown(current.hintButton);
  showPictures();
}

void PlaySwitches::toggleExpertOpponent() {
  current.expertOpponent = !current.expertOpponent;
  if (preferences != nullptr) game::writeExpertOpponent(*preferences, current.expertOpponent);
  showPictures();
}

void PlaySwitches::showPictures() {
  for (std::size_t i = 0; i < speedSegments.size(); ++i) {
    platform::Image* segment = speedSegments[i];
    if (segment == nullptr) continue;
    // The values in kSpeeds are distinct, so at most one segment is lit.
    const bool chosen = kSpeeds[i] == current.gameSpeed;
    segment->color = chosen ? kWhite : kFaintSegment;
    // The word is found by its child's name. If the name changed, the segment would still brighten
    // and fade but its word would keep its old colour and weight.
    if (platform::SceneObject* text = segment->object().findChild("Text")) {
      if (auto* label = text->getComponent<platform::TextLabel>()) {
        label->color = chosen ? kInk : kFaintInk;
        label->bold = chosen;
      }
    }
  }
  const auto picture = [this](bool on) {
    return on ? &assets.art.switchOn : &assets.art.switchOff;
  };
  if (discardOnRelease != nullptr) discardOnRelease->picture = picture(current.discardOnRelease);
  if (resume != nullptr) resume->picture = picture(current.resume);
  if (hintButton != nullptr) hintButton->picture = picture(current.hintButton);
  if (expertOpponent != nullptr) expertOpponent->picture = picture(current.expertOpponent);
}

SettingsMenu buildSettingsMenu(platform::Engine& engine, platform::SceneObject& canvas,
                               const Assets& assets) {
  SettingsMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "settingMenu", &assets.art.panel, kCentre, {}, kPanelSize);
  // The panel itself takes the pointer, so a press between its rows does not fall through to what
  // lies beneath.
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;

  addLabel(engine, menu, "settingMenuTitle", "SETTINGS", kCentre, {0.0f, kTitleY}, {560.0f, 48.0f},
           36.0f, kInk, true);
  built.soundSwitchImage =
      &addSwitchRow(engine, menu, assets, "soundSwitchImage", "Sound effects", kSound);
  built.musicSwitchImage = &addSwitchRow(engine, menu, assets, "musicSwitchImage", "Music", kMusic);
  // bindSettingsMenu turns positions in this array into Option values, so the order has to follow
  // that enum.
  built.optionSwitchImages = {
      &addSwitchRow(engine, menu, assets, "fourColourDeckSwitchImage", "Four-colour deck",
                    kFourColourDeck),
      &addSwitchRow(engine, menu, assets, "largeIndicesSwitchImage", "Large corner indices",
                    kLargeIndices),
      &addSwitchRow(engine, menu, assets, "reducedMotionSwitchImage", "Reduced motion",
                    kReducedMotion),
      &addSwitchRow(engine, menu, assets, "turnHintsSwitchImage", "Turn hints", kTurnHints)};
  built.speedSegments = addSpeedRow(engine, menu, assets);
  built.discardOnReleaseSwitchImage = &addSwitchRow(
      engine, menu, assets, "discardOnReleaseSwitchImage", "Discard on release", kDiscardOnRelease);
  built.resumeSwitchImage =
      &addSwitchRow(engine, menu, assets, "resumeSwitchImage", "Resume interrupted hands", kResume);
  built.hintButtonSwitchImage =
      &addSwitchRow(engine, menu, assets, "hintButtonSwitchImage", "Hint button", kHintButton);
  built.expertOpponentSwitchImage = &addSwitchRow(engine, menu, assets, "expertOpponentSwitchImage",
                                                  "Expert opponent", kExpertOpponent);
  built.rulesButton = &addButton(engine, menu, "settingMenuRulesButton", assets,
                                 {-125.0f, kButtonsY}, kButtonSize, "RULES");
  built.closeButton = &addButton(engine, menu, "settingMenuCloseButton", assets,
                                 {125.0f, kButtonsY}, kButtonSize, "CLOSE");
  menu.setActive(false);
  return built;
}

void bindSettingsMenu(const SettingsMenu& built, const Assets& assets,
                      game::gameManagerScript& manager, game::SettingMenu& settings) {
  manager.settingMenu = built.menu;
  settings.switchSprite = {&assets.art.switchOff, &assets.art.switchOn};
  settings.soundSwitchImage = built.soundSwitchImage;
  settings.musicSwitchImage = built.musicSwitchImage;
  onClick(built.soundSwitchImage->object(), [&settings] { settings.toggleSound(); });
  onClick(built.musicSwitchImage->object(), [&settings] { settings.toggleMusic(); });
  // The component sits on the panel's own object, and the handlers below keep a reference to it,
  // so it must last as long as the buttons do.
  auto& options =
      built.menu->addComponent<OptionSwitches>(assets, manager, built.optionSwitchImages);
  for (int i = 0; i < 4; ++i) {
    const auto option = static_cast<OptionSwitches::Option>(i);
    // The option is captured by value because it ends with each turn of the loop; a reference
    // would dangle by the time of the click.
    onClick(built.optionSwitchImages[i]->object(), [&options, option] { options.toggle(option); });
  }
  auto& play = built.menu->addComponent<PlaySwitches>(
      assets, manager.services.preferences, built.speedSegments, built.discardOnReleaseSwitchImage,
      built.resumeSwitchImage, built.hintButtonSwitchImage, built.expertOpponentSwitchImage);
  for (std::size_t i = 0; i < built.speedSegments.size(); ++i) {
    // Position i means the same speed here, in addSpeedRow and in PlaySwitches::showPictures, as
    // all three read kSpeeds.
    const game::GameSpeed speed = kSpeeds[i];
    onClick(built.speedSegments[i]->object(), [&play, speed] { play.chooseSpeed(speed); });
  }
  onClick(built.discardOnReleaseSwitchImage->object(), [&play] { play.toggleDiscardOnRelease(); });
  onClick(built.resumeSwitchImage->object(), [&play] { play.toggleResume(); });
  onClick(built.hintButtonSwitchImage->object(), [&play] { play.toggleHintButton(); });
  onClick(built.expertOpponentSwitchImage->object(), [&play] { play.toggleExpertOpponent(); });
  onClick(*built.rulesButton, [&manager] { manager.ButtonRulesToDo(); });
  onClick(*built.closeButton, [&manager] { manager.SettingMenuClose(); });
}

}  // namespace content
