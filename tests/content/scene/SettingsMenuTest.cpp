// The settings panel as the scene builds it: opened from the table and pressed through the pointer
// (the switches flip their pictures, the store and the sound; the display and play options are
// stored and read back by the next scene, the game speed setting the game clock at once; RULES
// opens the rules over the panel, whose closing leaves the panel open and the game paused), and
// laid out on wide and upright screens with every text readable in its box.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/CoreStaticData.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SettingMenu.h"
#include "game/table/StateDump.h"
#include "game/turn/HoverRaise.h"
#include "game/ui/PlayOptions.h"
#include "game/ui/PlayerOptions.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "tests/content/scene/UiGeometry.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

using platform::Rect;
using platform::SceneObject;

// Opens the settings panel on a dealt table, presses its switches and buttons, and checks each
// result in the picture shown, in the stored preferences and in the running game. Several tests
// then call load() again on the same scene object, whose preferences outlive the reload, to see
// that the choices are read back. Tests press one control at a time and let 0.8 seconds pass,
// since a panel must have finished moving before the next press. The last fixture shares none of
// this: it loads a scene for each screen size and only measures the panel.
class SettingsPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load();
    scene.finishDeal();
  }
  gameManagerScript& m() { return scene.manager(); }
  SettingMenu& settings() { return *m().settingMenuScript; }
  // A failed ASSERT returns from this helper only; the calling test continues with its next line.
  void press(const char* name) {
    ASSERT_TRUE(scene.harness.pressObject(name)) << name;
    scene.harness.advanceSeconds(0.8);
  }
  TableScene scene;
};

TEST_F(SettingsPanel, IsBoundToTheSettingsComponent) {
  ASSERT_NE(m().settingMenu, nullptr);
  EXPECT_EQ(m().settingMenu->name, "settingMenu");
  EXPECT_FALSE(m().settingMenu->activeSelf());
  EXPECT_EQ(settings().soundSwitchImage->object().name, "soundSwitchImage");
  EXPECT_EQ(settings().musicSwitchImage->object().name, "musicSwitchImage");
  // The sprites are indexed by the state of the switch: 0 is off and 1 is on.
  EXPECT_EQ(settings().switchSprite[0], &sharedAssets().art.switchOff);
  EXPECT_EQ(settings().switchSprite[1], &sharedAssets().art.switchOn);
  EXPECT_EQ(settings().musicManagerScript, MusicManager::instance);
  // The object found by name must be the one that carries the shared instance, so the switch and
  // the scene act on the same music player.
  EXPECT_EQ(scene.harness.engine().find("MusicManager"), &MusicManager::instance->object());
}

TEST_F(SettingsPanel, TheSwitchesFlipTheirPicturesTheStoreAndTheSound) {
  // The stored key says that music is off, so its presence is the inverse of hasMusic.
  // UpdateStaticBools is called because the preference is changed after the scene was loaded.
  scene.preferences.setInt("noMusic", 1);
  settings().UpdateStaticBools();
  press("settingsButton");
  ASSERT_TRUE(m().settingMenu->activeInHierarchy());
  EXPECT_EQ(settings().soundSwitchImage->picture, &sharedAssets().art.switchOn);
  EXPECT_EQ(settings().musicSwitchImage->picture, &sharedAssets().art.switchOff);

  press("soundSwitchImage");
  EXPECT_FALSE(CoreStaticData::hasSound);
  // Switching off creates the key; switching on again, as with the music below, removes it instead
  // of storing another value.
  EXPECT_TRUE(scene.preferences.hasKey("noSound"));
  EXPECT_EQ(settings().soundSwitchImage->picture, &sharedAssets().art.switchOff);

  press("musicSwitchImage");
  EXPECT_TRUE(CoreStaticData::hasMusic);
  EXPECT_FALSE(scene.preferences.hasKey("noMusic"));
  EXPECT_EQ(settings().musicSwitchImage->picture, &sharedAssets().art.switchOn);
  EXPECT_TRUE(MusicManager::instance->musicAudio->isPlaying());
  // The second press goes back the other way, which shows that the switch also stops music that is
  // already playing.
  press("musicSwitchImage");
  EXPECT_FALSE(MusicManager::instance->musicAudio->isPlaying());
  EXPECT_TRUE(scene.preferences.hasKey("noMusic"));
}

TEST_F(SettingsPanel, TheOptionSwitchesAreStoredAndReadBackByTheNextScene) {
  const platform::Picture* on = &sharedAssets().art.switchOn;
  const platform::Picture* off = &sharedAssets().art.switchOff;
  // Reads the pictures whether or not the panel is open. A missing object adds a null, so the
  // comparison fails instead of the test crashing.
  const auto pictures = [this] {
    std::vector<const platform::Picture*> shown;
    for (const char* name :
         {"fourColourDeckSwitchImage", "largeIndicesSwitchImage", "reducedMotionSwitchImage"}) {
      SceneObject* object = scene.harness.engine().findIncludingInactive(name);
      shown.push_back(object != nullptr ? object->getComponent<platform::Image>()->picture
                                        : nullptr);
    }
    return shown;
  };
  using Pictures = std::vector<const platform::Picture*>;
  EXPECT_EQ(pictures(), (Pictures{off, off, off}));
  press("settingsButton");
  press("fourColourDeckSwitchImage");
  press("reducedMotionSwitchImage");
  EXPECT_EQ(pictures(), (Pictures{on, off, on}));
  // The struct lists its values in the order of the pictures: on, off, on reads back as true,
  // false, true.
  EXPECT_EQ(readPlayerOptions(scene.preferences), (PlayerOptions{true, false, true}));

  // Reduced motion is followed at once: no card is raised under the mouse.
  press("settingMenuCloseButton");
  // The status is set directly, so that the hover is tried in the main player's discarding turn
  // without playing up to it.
  m().gameStatus = GameStatus::kMainPlayerDiscards;
  // The hand holds indices into the list of all shuffled cards, so the card's object is looked up
  // there.
  const int card = m().listOfCardsInTheMainPlayerHandRef[2];
  // Asks for a point where the card itself would be hit, so the pointer is surely over it and not
  // over a neighbour that covers it. The panel had to be closed first, as it could lie in between.
  const auto p = scene.harness.pressPointOf(*m().listOfAllShuffledCards[card].cardObject);
  ASSERT_TRUE(p.has_value());
  scene.harness.pointerMove(p->x, p->y);
  scene.harness.step();
  auto* hover = scene.harness.engine().findComponent<HoverRaise>();
  ASSERT_NE(hover, nullptr);
  // A value of -1 stands for no raised card.
  EXPECT_EQ(hover->raised(), -1);

  press("settingsButton");
  press("reducedMotionSwitchImage");
  // Changes the stored set from on, off, on to on, on, off, so the reload is checked against a
  // mixture that is neither the default nor the earlier one.
  press("largeIndicesSwitchImage");
  EXPECT_EQ(readPlayerOptions(scene.preferences), (PlayerOptions{true, true, false}));
  scene.load();
  EXPECT_EQ(pictures(), (Pictures{on, on, off}));
}

// The segment lit, by the speed it names: Relaxed, Normal, Fast.
std::vector<bool> litSegments(platform::Engine& engine) {
  std::vector<bool> lit;
  for (const char* name :
       {"gameSpeedRelaxedButton", "gameSpeedNormalButton", "gameSpeedFastButton"}) {
    SceneObject* segment = engine.findIncludingInactive(name);
    // A lit segment is fully opaque, and any lower alpha counts as unlit. A missing segment is
    // also reported as unlit.
    lit.push_back(segment != nullptr && segment->getComponent<platform::Image>()->color.a == 1.0f);
  }
  return lit;
}

TEST_F(SettingsPanel, AGameSpeedSegmentSetsTheClockAtOnceAndTheNextSceneKeepsIt) {
  // This reference is used again after the reload below, so the harness must keep the same engine
  // across load().
  platform::Engine& engine = scene.harness.engine();
  using Lit = std::vector<bool>;
  EXPECT_EQ(litSegments(engine), (Lit{false, true, false}));
  EXPECT_EQ(engine.timeScale(), 1.0);
  EXPECT_EQ(dumpState(m())["gameSpeed"], "Normal");

  press("settingsButton");
  press("gameSpeedFastButton");
  EXPECT_EQ(litSegments(engine), (Lit{false, false, true}));
  // The stored number is not the position of the segment: Fast, the third, is stored as 2, and
  // Relaxed, the first, as 1.
  EXPECT_EQ(scene.preferences.getInt("optionGameSpeed"), 2);
  EXPECT_EQ(dumpState(m())["gameSpeed"], "Fast");
  scene.harness.step();
  // Only the game's clock is scaled: a frame of 1/60 s counts as 1.6/60 s, about 0.027, while the
  // real frame time remains 1/60 s, about 0.017.
  EXPECT_DOUBLE_EQ(engine.deltaTime(), 1.6 / 60.0);
  EXPECT_DOUBLE_EQ(engine.realDeltaTime(), 1.0 / 60.0);

  press("gameSpeedRelaxedButton");
  EXPECT_EQ(litSegments(engine), (Lit{true, false, false}));
  EXPECT_EQ(scene.preferences.getInt("optionGameSpeed"), 1);
  scene.load();
  EXPECT_EQ(litSegments(engine), (Lit{true, false, false}));
  // The reloaded scene applies the stored speed by itself, with no press on the panel.
  EXPECT_EQ(engine.timeScale(), 0.7);
  EXPECT_EQ(dumpState(m())["gameSpeed"], "Relaxed");
}

TEST_F(SettingsPanel, ThePlaySwitchesAreStoredAndReadBackByTheNextScene) {
  const platform::Picture* on = &sharedAssets().art.switchOn;
  const platform::Picture* off = &sharedAssets().art.switchOff;
  const auto pictures = [this] {
    std::vector<const platform::Picture*> shown;
    for (const char* name :
         {"discardOnReleaseSwitchImage", "resumeSwitchImage", "expertOpponentSwitchImage"}) {
      SceneObject* object = scene.harness.engine().findIncludingInactive(name);
      shown.push_back(object != nullptr ? object->getComponent<platform::Image>()->picture
                                        : nullptr);
    }
    return shown;
  };
  using Pictures = std::vector<const platform::Picture*>;
  // Unlike the two switches beside it, resume starts on, so its first press below turns it off.
  EXPECT_EQ(pictures(), (Pictures{off, on, off}));
  press("settingsButton");
  press("discardOnReleaseSwitchImage");
  press("resumeSwitchImage");
  press("expertOpponentSwitchImage");
  EXPECT_EQ(pictures(), (Pictures{on, off, on}));
  // The whole struct is compared, so a press that also changed the speed or another option would
  // fail here.
  EXPECT_EQ(readPlayOptions(scene.preferences),
            (PlayOptions{GameSpeed::Normal, true, false, true, true}));
  // The expert plays from the next new match, not in this one.
  EXPECT_FALSE(m().opponentIsExpert);
  // Off and on again: the first press checks that off is stored as 0, the second restores the
  // state the reload is expected to show.
  press("discardOnReleaseSwitchImage");
  EXPECT_EQ(scene.preferences.getInt("optionDiscardOnRelease"), 0);
  press("discardOnReleaseSwitchImage");
  scene.load();
  EXPECT_EQ(pictures(), (Pictures{on, off, on}));
  // The switch is on after the reload, yet loading a scene does not by itself turn the opponent
  // into the expert.
  EXPECT_FALSE(m().opponentIsExpert);
  EXPECT_EQ(scene.harness.engine().timeScale(), 1.0);
}

TEST_F(SettingsPanel, TheRulesOpenOverItAndCloseBackToIt) {
  press("settingsButton");
  press("settingMenuRulesButton");
  ASSERT_TRUE(m().rulesMenu->activeInHierarchy());
  EXPECT_TRUE(m().settingMenu->activeInHierarchy());
  // The rules panel lies over the settings panel: its close button cannot be reached.
  SceneObject* settingsClose = scene.harness.engine().find("settingMenuCloseButton");
  ASSERT_NE(settingsClose, nullptr);
  EXPECT_FALSE(scene.harness.pressPointOf(*settingsClose).has_value());

  press("rulesMenuCloseButton");
  EXPECT_FALSE(m().rulesMenu->activeInHierarchy());
  EXPECT_TRUE(m().settingMenu->activeInHierarchy());
  // Closing the rules must not end the pause or remove the dimming, because the settings panel is
  // still open; both belong to whichever panel remains.
  EXPECT_TRUE(m().gameIsPaused);
  EXPECT_TRUE(m().menuBackground->activeInHierarchy());

  press("settingMenuCloseButton");
  EXPECT_FALSE(m().settingMenu->activeInHierarchy());
  // The pause ends only now, with the last open panel closed.
  EXPECT_FALSE(m().gameIsPaused);
}

// Adds nothing but the screen size, so the test builds its own scene from the parameter.
class SettingsPanelOnScreen : public ::testing::TestWithParam<platform::ScreenSize> {};

TEST_P(SettingsPanelOnScreen, FitsItsTextsAndNothingOverlaps) {
  const platform::ScreenSize screen = GetParam();
  TableScene scene(screen);
  scene.load();
  platform::Engine& engine = scene.harness.engine();
  SceneObject& panel = *scene.manager().settingMenu;
  // Shown directly rather than through the button, which puts the panel at its resting place
  // without a slide or a finished deal.
  panel.setActive(true);
  const Rect frame = *platform::uiScreenRect(engine, panel);
  EXPECT_TRUE(inside(
      frame, {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)}));
  const platform::TextRenderer text;
  std::vector<std::pair<std::string, Rect>> pieces;
  for (SceneObject* piece : panel.children()) {
    const Rect rect = *platform::uiScreenRect(engine, *piece);
    EXPECT_TRUE(inside(rect, frame)) << piece->name;
    pieces.emplace_back(piece->name, rect);
    const platform::TextLabel* label = piece->getComponent<platform::TextLabel>();
    // A piece without a text of its own may be a button whose caption is its first child. If that
    // has no label either, the piece is checked for its place only.
    if (label == nullptr && !piece->children().empty()) {
      label = piece->children().front()->getComponent<platform::TextLabel>();
    }
    if (label == nullptr) continue;
    SCOPED_TRACE(piece->name + ": " + label->text);
    // The screen size is derived from the panel, which holds when the panel is centred: at 1280
    // wide, a panel of 800 starting at 240 gives 800 + 2 * 240 = 1280.
    const auto placed = platform::resolveUi(
        label->object(), {frame.width + frame.x * 2, frame.height + frame.y * 2});
    ASSERT_TRUE(placed.has_value());
    // The font size is in canvas units, and the scale turns it into screen pixels. For example, 24
    // units at a scale of 0.75 are 18 pixels, which passes the minimum of 16.
    const float pixels = label->fontSize * placed->unitScale.y;
    EXPECT_GE(pixels, 16.0f);
    const platform::TextSize size = measureText(text, label->text, pixels, label->bold);
    EXPECT_LE(size.width, placed->rect.width);
    EXPECT_LE(size.height, placed->rect.height);
  }
  for (std::size_t a = 0; a < pieces.size(); ++a) {
    // Starting at a + 1 compares each pair once and keeps a piece from being compared with itself,
    // which would count as an overlap.
    for (std::size_t b = a + 1; b < pieces.size(); ++b) {
      EXPECT_FALSE(overlap(pieces[a].second, pieces[b].second))
          << pieces[a].first << " and " << pieces[b].first;
    }
  }
}

// Besides the wide and upright shapes this includes two 4:3 screens; 800x600 has the fewest
// pixels, which makes it the hardest case for the minimum text size.
INSTANTIATE_TEST_SUITE_P(
    Screens, SettingsPanelOnScreen,
    ::testing::Values(platform::ScreenSize{1280, 720}, platform::ScreenSize{1024, 768},
                      platform::ScreenSize{2340, 1080}, platform::ScreenSize{720, 1280},
                      platform::ScreenSize{800, 600}),
    [](const auto& info) {
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
}  // namespace game::test
