// The menu buttons on the real table: openings one after another through the busy flag, the rules
// closing over the settings panel, the opponent selector and its wrap, the new game from the
// new-game menu (totals and stored opponent in one write, an advert asked for and never waited
// for), and the two store links. The panels are small ones made here.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/gameManagerScript.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load();
    scene.finishDeal();
    platform::Engine& engine = scene.harness.engine();
    platform::SceneObject& background = engine.createObject("testMenuBackground");
    background.addComponent<platform::RectTransform>().stretchToParent();
    background.addComponent<platform::Image>();
    background.setActive(false);
    m().menuBackground = &background;
    m().settingMenu = &makePanel("testSettingMenu");
    m().rulesMenu = &makePanel("testRulesMenu");
  }

  platform::SceneObject& makePanel(const char* name) {
    platform::SceneObject& panel = scene.harness.engine().createObject(name);
    panel.addComponent<platform::RectTransform>(platform::Vec2{}, platform::Vec2{600.0f, 400.0f});
    panel.setActive(false);
    return panel;
  }

  gameManagerScript& m() { return scene.manager(); }
  float x(platform::SceneObject* panel) {
    return panel->getComponent<platform::RectTransform>()->anchoredPosition.x;
  }
  long shows() {
    const auto& calls = scene.adverts.calls();
    return std::count_if(calls.begin(), calls.end(), [](const platform::AdCall& call) {
      return call.kind == platform::AdCallKind::Show;
    });
  }
  long prepares() { return static_cast<long>(scene.adverts.calls().size()) - shows(); }

  TableScene scene;
};

// Pressed twice in a row, the settings button plays its slide twice, one after the other: both
// pause at once, and the second waits for the busy flag of the first.
TEST_F(Navigation, TwoOpeningsInARowPlayOneAfterTheOther) {
  m().ButtonSettingToDo();
  m().ButtonSettingToDo();
  EXPECT_TRUE(m().gameIsPaused);
  EXPECT_TRUE(m().anAnimationIsRunning);
  scene.harness.advanceSeconds(0.6);
  EXPECT_EQ(x(m().settingMenu), 0.0f);
  scene.harness.advanceSeconds(0.15);
  EXPECT_GT(x(m().settingMenu), 400.0f);  // in from the right again
  EXPECT_TRUE(m().anAnimationIsRunning);
  scene.harness.advanceSeconds(0.7);
  EXPECT_EQ(x(m().settingMenu), 0.0f);
  EXPECT_FALSE(m().anAnimationIsRunning);
  EXPECT_TRUE(m().gameIsPaused);
}

// The rules open over the settings panel; closing them leaves the settings open, the game paused
// and the table dimmed, until the settings close.
TEST_F(Navigation, ClosingTheRulesKeepsTheSettingsAndThePause) {
  m().ButtonSettingToDo();
  m().ButtonRulesToDo();
  scene.harness.advanceSeconds(1.5);
  ASSERT_TRUE(m().rulesMenu->activeSelf());
  m().RulesMenuClose();
  scene.harness.advanceSeconds(1.0);
  EXPECT_FALSE(m().rulesMenu->activeSelf());
  EXPECT_TRUE(m().settingMenu->activeSelf());
  EXPECT_TRUE(m().gameIsPaused);
  EXPECT_TRUE(m().menuBackground->activeSelf());
  m().SettingMenuClose();
  scene.harness.advanceSeconds(1.0);
  EXPECT_FALSE(m().settingMenu->activeSelf());
  EXPECT_FALSE(m().gameIsPaused);
  EXPECT_FALSE(m().menuBackground->activeSelf());
}

// RULES pressed while the settings panel slides out: the rules open alone, and closing them
// leaves neither the pause nor the dimming over the table's buttons.
TEST_F(Navigation, RulesOpenedAsTheSettingsCloseCloseLikeAnyPanel) {
  m().ButtonSettingToDo();
  scene.harness.advanceSeconds(1.0);
  m().SettingMenuClose();
  scene.harness.advanceSeconds(0.1);
  m().ButtonRulesToDo();
  scene.harness.advanceSeconds(1.5);
  ASSERT_TRUE(m().rulesMenu->activeSelf());
  ASSERT_FALSE(m().settingMenu->activeSelf());
  m().RulesMenuClose();
  scene.harness.advanceSeconds(1.0);
  EXPECT_FALSE(m().rulesMenu->activeSelf());
  EXPECT_FALSE(m().gameIsPaused);
  EXPECT_FALSE(m().menuBackground->activeSelf());
}

struct SelectorCase {
  int from;
  bool goUp;
  int to;
};

class Selector : public Navigation, public ::testing::WithParamInterface<SelectorCase> {};

// Previous from the first opponent gives the last, next from the last gives the first; the menu
// shows the selection's name, level and stars, and nothing else changes.
TEST_P(Selector, StepsAndWrapsRoundTheRoster) {
  const SelectorCase c = GetParam();
  gameManagerScript& g = m();
  std::array<platform::SceneObject*, 3> stars{};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    stars[i] = &makePanel("testStar");
  }
  g.starNewGameMenu = stars;
  g.opponentChosenIfNewGameInNewGameMenuCicked = c.from;
  g.ButtonChooseOpponentInNewGameMenu(c.goUp);
  EXPECT_EQ(g.opponentChosenIfNewGameInNewGameMenuCicked, c.to);
  const OpponentDetails& selected = g.listOfAllOpponents[c.to];
  EXPECT_EQ(g.opponentNameText->text, selected.name);
  EXPECT_EQ(g.opponentLevelText->text, std::to_string(c.to + 1));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(stars[i]->activeSelf(), i < selected.starNumber) << "star " << i;
  }
  EXPECT_EQ(g.opponentChosen, 5);
  EXPECT_EQ(g.opponentNameTextMainScreen->text, g.listOfAllOpponents[5].name);
  EXPECT_FALSE(scene.preferences.hasKey("opponentChosen"));
}

INSTANTIATE_TEST_SUITE_P(Roster, Selector,
                         ::testing::Values(SelectorCase{0, true, 9}, SelectorCase{9, false, 0},
                                           SelectorCase{5, true, 4}, SelectorCase{5, false, 6}));

struct NewGameCase {
  const char* name;
  bool advertLoaded;
  int steps;  // selector presses forward before the start
};
void PrintTo(const NewGameCase& c, std::ostream* os) { *os << c.name; }

class NewGame : public Navigation, public ::testing::WithParamInterface<NewGameCase> {};

// The start button zeroes both totals also with the selection unchanged, stores the selection and
// deals the next hand in the same press, whether the advert had loaded or not; without one a new
// advert is prepared.
TEST_P(NewGame, ResetsTotalsStoresTheSelectionAndDealsAtOnce) {
  const NewGameCase c = GetParam();
  scene.preferences.setInt("scoreMP", 40);
  scene.preferences.setInt("scoreMO", 70);
  scene.load();
  scene.adverts.loadsAtOnce = c.advertLoaded;
  scene.adverts.prepare("gin-rummy-interstitial");
  for (int i = 0; i < c.steps; ++i) m().ButtonChooseOpponentInNewGameMenu(false);
  const long showsBefore = shows();
  const long preparesBefore = prepares();
  // Marked, since a fresh manager may well be allocated where the old one was.
  m().object().tag = "managerBeforeTheNewGame";

  m().ButtonNewGameInNewGameMenu();

  EXPECT_NE(m().object().tag, "managerBeforeTheNewGame");  // a fresh scene
  // Without a loaded advert the service is not even asked to show one.
  EXPECT_EQ(shows(), showsBefore + (c.advertLoaded ? 1 : 0));
  EXPECT_EQ(scene.adverts.shownCount(), c.advertLoaded ? 1 : 0);
  // The new scene prepares the next hand's advert; a missing one was prepared again first.
  EXPECT_EQ(prepares(), preparesBefore + (c.advertLoaded ? 1 : 2));
  EXPECT_EQ(scene.preferences.getInt("scoreMP", -1), 0);
  EXPECT_EQ(scene.preferences.getInt("scoreMO", -1), 0);
  EXPECT_EQ(scene.preferences.getInt("opponentChosen", -1), 5 + c.steps);
  EXPECT_EQ(m().opponentChosen, 5 + c.steps);
  EXPECT_EQ(m().mainPlayerScoreOnMainScreen->text, "0");
  EXPECT_EQ(m().mainOpponentScoreOnMainScreen->text, "0");
  EXPECT_FALSE(m().gameIsPaused);
}

INSTANTIATE_TEST_SUITE_P(Starts, NewGame,
                         ::testing::Values(NewGameCase{"SameOpponent", true, 0},
                                           NewGameCase{"NextOpponent", true, 1},
                                           NewGameCase{"NoAdvertLoaded", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The totals and the opponent of a new game reach the store in one write: no write holds the new
// match's totals with the opponent of the old one, which a crash after it would keep.
TEST_F(Navigation, ANewGameWritesTheTotalsAndTheOpponentTogether) {
  std::vector<nlohmann::json> writes;
  platform::Preferences::Storage storage;
  storage.name = "test";
  storage.read = [] {
    return std::optional<std::string>(R"({"scoreMP": 40, "scoreMO": 70, "opponentChosen": 5})");
  };
  storage.write = [&](const std::string& text) {
    writes.push_back(nlohmann::json::parse(text));
    return true;
  };
  scene.preferences = platform::Preferences(storage);
  scene.load();
  m().ButtonChooseOpponentInNewGameMenu(false);
  writes.clear();

  m().ButtonNewGameInNewGameMenu();

  ASSERT_FALSE(writes.empty());
  for (const nlohmann::json& written : writes) {
    const bool zeroed = written["scoreMP"] == 0 && written["scoreMO"] == 0;
    EXPECT_EQ(zeroed, written["opponentChosen"] == 6) << written;
  }
  EXPECT_EQ(writes.back()["opponentChosen"], 6);
}

// An advert still on screen holds nothing up: the next hand is dealt under it, and closing it
// prepares the next one.
TEST_F(Navigation, AnAdvertLeftOnScreenDoesNotHoldTheNextHand) {
  scene.adverts.prepare("gin-rummy-interstitial");
  m().ButtonNewGameInNewGameMenu();
  ASSERT_TRUE(scene.adverts.isShowing());
  scene.finishDeal();
  EXPECT_EQ(m().listOfCardsInTheMainPlayerHandRef.size(), 10u);
  const long preparesBefore = prepares();
  scene.adverts.closeAdvert();
  EXPECT_EQ(prepares(), preparesBefore + 1);
  EXPECT_TRUE(scene.adverts.isReady());
}

// Each store button opens its own address and no other.
TEST_F(Navigation, TheStoreLinksOpenTheirAddresses) {
  m().developerPageUrl = "https://example.org/maker";
  m().appPageUrl = "https://example.org/app";
  m().MoreGames();
  m().RateGames();
  EXPECT_EQ(scene.urls.opened(),
            (std::vector<std::string>{"https://example.org/maker", "https://example.org/app"}));
}

}  // namespace
}  // namespace game::test
