// The table's menu buttons, the new-game menu and the store panel as the scene builds them: bound
// to the manager's operations and pressed through the pointer as a person would, and on a wide, a
// very wide and an upright screen clear of the hands, the piles, the main button and the signs,
// with every text readable in its box.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/settings/Settings.h"
#include "platform/scene/Camera.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "tests/content/scene/UiGeometry.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

using platform::Rect;
using platform::SceneObject;

// Presses the table's buttons through the pointer and checks what follows in the manager, the
// stored preferences and the opened addresses, then measures buttons, panels and texts at three
// screen sizes. The first fixture uses the scene's default screen and lets time pass after a
// press, so that a panel has finished moving before it is checked. The second takes its screen
// size from the test parameter and turns cards, texts and buttons into screen rectangles that can
// be compared. Both load the scene and finish the deal before a test body starts. These four names
// serve both fixtures.
const std::vector<const char*> kTableButtons = {"newGameButton", "settingsButton",
                                                "statisticsButton", "storeButton"};

// A new fixture, and with it a new scene, is built for each test, so a selection, a stored
// preference or an opened address does not carry over to the next one.
class NavigationMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load();
    scene.finishDeal();
  }
  gameManagerScript& m() { return scene.manager(); }
  platform::Engine& engine() { return scene.harness.engine(); }
  // The 0.8 seconds let a panel finish sliding before the test looks at it or presses again. The
  // ASSERT leaves only this helper, so after a failed press the test itself goes on.
  void press(const char* name) {
    ASSERT_TRUE(scene.harness.pressObject(name)) << name;
    scene.harness.advanceSeconds(0.8);
  }
  TableScene scene;
};

TEST_F(NavigationMenus, EachButtonIsBoundToOneOperation) {
  // A copy, because the shared list is constant and the layout test below needs it to hold the
  // table buttons alone.
  std::vector<const char*> names = kTableButtons;
  for (const char* name :
       {"previousOpponentButton", "nextOpponentButton", "newGameMenuCloseButton",
        "newGameMenuStartButton", "moreGamesButton", "rateGameButton", "storeMenuCloseButton"}) {
    names.push_back(name);
  }
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Inactive objects are searched too, since the menus are still closed here and a search of
    // active objects alone would miss the buttons inside them.
    SceneObject* button = engine().findIncludingInactive(name);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getComponent<platform::Button>(), nullptr);
    // With no listener a press would do nothing; with two, a single press would run two
    // operations.
    EXPECT_EQ(button->getComponent<platform::Button>()->onClick.listenerCount(), 1u);
  }
  EXPECT_EQ(m().newGameMenu, engine().findIncludingInactive("newGameMenu"));
  EXPECT_EQ(m().storeMenu, engine().findIncludingInactive("storeMenu"));
  EXPECT_FALSE(m().newGameMenu->activeSelf());
  EXPECT_FALSE(m().storeMenu->activeSelf());
  // Under the pop-ups and their dimming, over the veil of a finished hand.
  const auto order = [this](const char* canvas) {
    return engine().find(canvas)->getComponent<platform::Canvas>()->sortOrder;
  };
  EXPECT_LT(order("handEndCanvas"), order("tableButtonCanvas"));
  EXPECT_LT(order("tableButtonCanvas"), order("menuCanvas"));
}

// Each table button, pressed as a person would, slides its own panel in and pauses the game; the
// panel's close unpauses it.
TEST_F(NavigationMenus, EachTableButtonOpensItsPanel) {
  // Pairs a button with a pointer to the manager's field for its panel, so the loop can read that
  // field from the live manager.
  struct Opens {
    const char* button;
    SceneObject* gameManagerScript::*panel;
  };
  for (const Opens& o : {Opens{"newGameButton", &gameManagerScript::newGameMenu},
                         Opens{"settingsButton", &gameManagerScript::settingMenu},
                         Opens{"statisticsButton", &gameManagerScript::statisticsMenu},
                         Opens{"storeButton", &gameManagerScript::storeMenu}}) {
    SCOPED_TRACE(o.button);
    SceneObject* panel = m().*o.panel;
    ASSERT_NE(panel, nullptr);
    press(o.button);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(m().gameIsPaused);
    // While the panel is open the button offers no point where a press would reach it, so it
    // cannot be pressed a second time underneath.
    EXPECT_FALSE(scene.harness.pressPointOf(*engine().find(o.button)).has_value());
    // Closing goes through the manager's coroutine rather than a close button, so the same call
    // serves each of the four panels. The coroutine needs the time advanced below to finish.
    m().StartCoroutine(m().HidePopUp(panel, true, false));
    scene.harness.advanceSeconds(0.8);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(m().gameIsPaused);
  }
}

// At scene start the menu shows the chosen opponent; the selector changes only the menu, and START
// deals against the selection with both totals at 0.
TEST_F(NavigationMenus, TheNewGameMenuChoosesTheNextOpponent) {
  // A total other than 0 is stored first, so that the 0 read at the end proves that START reset
  // it. The fallback of -1 there tells a missing key from a stored 0.
  scene.preferences.setInt("scoreMP", 12);
  press("newGameButton");
  ASSERT_TRUE(m().newGameMenu->activeSelf());
  EXPECT_TRUE(m().gameIsPaused);
  EXPECT_EQ(m().opponentNameText->text, "Jacob");
  EXPECT_EQ(m().opponentLevelText->text, "6");
  const auto starsShown = [this] {
    return std::count_if(m().starNewGameMenu.begin(), m().starNewGameMenu.end(),
                         [](const SceneObject* star) { return star->activeSelf(); });
  };
  // The level shown is the roster index plus one: Jacob is at index 5 and shows level 6, and one
  // step back gives index 4 and level 5.
  EXPECT_EQ(starsShown(), m().listOfAllOpponents[5].starNumber);
  press("previousOpponentButton");
  EXPECT_EQ(m().opponentNameText->text, m().listOfAllOpponents[4].name);
  EXPECT_EQ(m().opponentLevelText->text, "5");
  EXPECT_EQ(starsShown(), m().listOfAllOpponents[4].starNumber);
  EXPECT_EQ(m().opponentNameTextMainScreen->text, "Jacob");
  // Pressed without the helper's wait, so the checks below hold as soon as the press is done,
  // including that the menu is already closed.
  ASSERT_TRUE(scene.harness.pressObject("newGameMenuStartButton"));
  EXPECT_EQ(m().opponentChosen, 4);
  EXPECT_EQ(m().opponentNameTextMainScreen->text, m().listOfAllOpponents[4].name);
  EXPECT_EQ(m().opponentNameText->text, m().listOfAllOpponents[4].name);
  EXPECT_EQ(scene.preferences.getInt("scoreMP", -1), 0);
  EXPECT_FALSE(m().newGameMenu->activeSelf());
}

// Stepping through the whole roster: each opponent's portrait, and its starNumber of the three
// star places filled, the rest left empty.
TEST_F(NavigationMenus, TheNewGameMenuShowsEachOpponentsPortraitAndStars) {
  press("newGameButton");
  std::vector<int> starCounts;
  // The walk starts at the chosen opponent, not at index 0, and takes as many steps as the roster
  // has entries. It therefore relies on the next button going round from the last opponent to the
  // first.
  for (std::size_t step = 0; step < m().listOfAllOpponents.size(); ++step) {
    // Looked up anew on each pass, because the press at the end of the pass moves the menu's
    // index.
    const OpponentDetails& selected =
        m().listOfAllOpponents[m().opponentChosenIfNewGameInNewGameMenuCicked];
    SCOPED_TRACE(selected.name);
    EXPECT_EQ(m().opponentNameText->text, selected.name);
    ASSERT_NE(m().opponentImageNewGameMenu, nullptr);
    EXPECT_EQ(m().opponentImageNewGameMenu->picture, selected.pic);
    EXPECT_TRUE(m().opponentImageNewGameMenu->object().activeInHierarchy());
    for (int i = 0; i < 3; ++i) {
      // Each star is a child of its empty place, so hiding the star leaves the place visible. With
      // a starNumber of 2, stars 0 and 1 are active and star 2 is not.
      const SceneObject& star = *m().starNewGameMenu[static_cast<std::size_t>(i)];
      const SceneObject& place = *star.parent();
      EXPECT_TRUE(place.activeInHierarchy()) << i;
      EXPECT_EQ(star.activeInHierarchy(), i < selected.starNumber) << i;
      // A filled star covers its place.
      EXPECT_EQ(platform::uiScreenRect(engine(), star), platform::uiScreenRect(engine(), place))
          << i;
    }
    starCounts.push_back(selected.starNumber);
    press("nextOpponentButton");
  }
  // The roster has opponents of one, two and three stars.
  for (int stars = 1; stars <= 3; ++stars) {
    // Without this, a roster whose opponents all had the same number of stars would pass the loop
    // above and leave the other cases untried.
    EXPECT_NE(std::find(starCounts.begin(), starCounts.end(), stars), starCounts.end()) << stars;
  }
}

// Closing keeps the selection for the next opening but stores nothing.
TEST_F(NavigationMenus, ClosingTheNewGameMenuKeepsTheChosenOpponent) {
  press("newGameButton");
  press("nextOpponentButton");
  press("newGameMenuCloseButton");
  EXPECT_FALSE(m().newGameMenu->activeSelf());
  EXPECT_FALSE(m().gameIsPaused);
  EXPECT_FALSE(scene.preferences.hasKey("opponentChosen"));
  press("newGameButton");
  // The menu moved from index 5 to 6 and stays there when reopened, while opponentChosen, the
  // opponent of the running match, is still 5.
  EXPECT_EQ(m().opponentNameText->text, m().listOfAllOpponents[6].name);
  EXPECT_EQ(m().opponentChosen, 5);
}

// The two store buttons open the settings' two addresses, and nothing else is ever opened.
TEST_F(NavigationMenus, TheStoreOpensOnlyItsTwoLinks) {
  press("storeButton");
  ASSERT_TRUE(m().storeMenu->activeSelf());
  press("moreGamesButton");
  press("rateGameButton");
  press("storeMenuCloseButton");
  EXPECT_FALSE(m().storeMenu->activeSelf());
  const content::Settings defaults;
  // The whole list is compared, so the order of the two presses counts, and a repeated or
  // additional address fails the test.
  EXPECT_EQ(scene.urls.opened(),
            (std::vector<std::string>{defaults.developerPageUrl, defaults.appPageUrl}));
}

// ---- On every screen shape

class NavigationOnScreen : public ::testing::TestWithParam<platform::ScreenSize> {
 protected:
  // The scene is created here with the parameter's size, so the accessors below may be used only
  // after this has run. The last step gives the scene one more frame after the deal before
  // anything is measured.
  void SetUp() override {
    scene = std::make_unique<TableScene>(GetParam());
    scene->storeWhoPlaysFirst(true);
    scene->load();
    scene->finishDeal();
    scene->harness.step(1);
  }
  gameManagerScript& m() { return scene->manager(); }
  platform::Engine& engine() { return scene->harness.engine(); }
  Rect screen() const {
    return {0.0f, 0.0f, static_cast<float>(GetParam().width),
            static_cast<float>(GetParam().height)};
  }
  // The object must resolve to a screen rectangle, because the optional result is dereferenced
  // directly.
  Rect rectOf(const SceneObject& object) { return *platform::uiScreenRect(engine(), object); }
  // Here w and h are half the width and height. Two opposite corners on the plane z = 0 are
  // projected, and min and abs give a proper rectangle whichever way the screen axes run.
  Rect worldRect(platform::Vec3 centre, float w, float h) {
    const platform::Camera* camera = engine().mainCamera();
    const platform::Vec3 a = camera->worldToScreenPoint({centre.x - w, centre.y - h, 0.0f});
    const platform::Vec3 b = camera->worldToScreenPoint({centre.x + w, centre.y + h, 0.0f});
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  void expectFits(const platform::TextLabel& label, const std::string& shown, const Rect& frame) {
    expectTextFits(text, label, shown, frame, screen());
  }

  // Also the stars keep clear of the rest, and every text shown fits the pop-up.
  void expectLaidOut(SceneObject& popUp) {
    // The panel is activated directly, without its slide, so it is measured at its resting place.
    // It is hidden again at the end so that the next panel is measured alone.
    popUp.setActive(true);
    const Rect panel = rectOf(popUp);
    PanelCheck check;
    check.alsoAPiece = [](const SceneObject& object) {
      return object.name.starts_with("star") || object.name.starts_with("opponentImage");
    };
    check.eachObject = [&](SceneObject& object) {
      if (const auto* shown = object.getComponent<platform::TextLabel>()) {
        // An empty label shows nothing, so there is no text to fit.
        if (!shown->text.empty()) expectFits(*shown, shown->text, panel);
      }
    };
    expectPanelLaidOut(engine(), popUp, screen(), check);
    popUp.setActive(false);
  }

  // One renderer measures the texts of a whole test.
  const platform::TextRenderer text;
  std::unique_ptr<TableScene> scene;
};

// First collects the named areas the buttons must avoid, then tests each button against them,
// against the screen edge and against the buttons placed before it.
TEST_P(NavigationOnScreen, TheTableButtonsKeepClearOfTheTable) {
  gameManagerScript& g = m();
  std::vector<std::pair<std::string, Rect>> occupied;
  const float w = g.cardXSize * 0.5f;
  const float h = g.cardYSize * 0.5f;
  for (int card = 0; card < kNumberOfCards; ++card) {
    occupied.emplace_back("card " + std::to_string(card),
                          worldRect(scene->cardPosition(card), w, h));
  }
  // The meld rows of a hand's end, thirteen cards long.
  for (const int spot : {g.layOffMPSpotRef, g.layOffMOSpotRef}) {
    // The spot is the centre of the row's first card and the last centre lies 6.8 to its right. A
    // centre at x + 3.4 with a half width of 3.4 + w therefore covers x - w to x + 6.8 + w.
    const platform::Vec3 at = scene->spotPosition(spot);
    occupied.emplace_back("meld row", worldRect({at.x + 3.4f, at.y, 0.0f}, 3.4f + w, h));
  }
  for (const char* name :
       {"opponentPortrait", "opponentName", "opponentScore", "opponentPassText",
        "mainPlayerPortrait", "mainPlayerName", "mainPlayerScore", "mainPlayerPassText",
        "deadwoodScoreTextCaption", "deadwoodScoreText", "deadwoodMOScoreTextCaption",
        "deadwoodMOScoreText", "sortButtonObject", "stockPileCountText", "congratsMPText",
        "congratsMOText", "ReopenHandScoreMenuButton", "helpTextContainerObject"}) {
    // Inactive objects count as well, so a text or button hidden at this moment still keeps its
    // area free.
    occupied.emplace_back(name, rectOf(*engine().findIncludingInactive(name)));
  }
  // The main button in both its places.
  auto& mainButton = *g.mainButtonRef->getComponent<platform::RectTransform>();
  occupied.emplace_back("pass button", rectOf(*g.mainButtonRef));
  // Negating x mirrors the button about its anchor, for example from 200 to -200, and the
  // rectangle is then measured again for the second place.
  mainButton.anchoredPosition = {-mainButton.anchoredPosition.x, mainButton.anchoredPosition.y};
  occupied.emplace_back("knock button", rectOf(*g.mainButtonRef));

  std::vector<Rect> placed;
  for (const char* name : kTableButtons) {
    SCOPED_TRACE(name);
    const SceneObject& button = *engine().find(name);
    const Rect rect = rectOf(button);
    EXPECT_TRUE(inside(rect, screen()));
    for (const auto& [what, area] : occupied) EXPECT_FALSE(overlap(rect, area)) << what;
    for (const Rect& other : placed) EXPECT_FALSE(overlap(rect, other));
    placed.push_back(rect);
    // The caption is expected to be the button's first child.
    const auto& caption = *button.children().front()->getComponent<platform::TextLabel>();
    expectFits(caption, caption.text, rect);
  }
}

TEST_P(NavigationOnScreen, TheNewGameAndStorePanelsFitTheirTexts) {
  gameManagerScript& g = m();
  std::string longestName;
  for (const OpponentDetails& opponent : g.listOfAllOpponents) {
    // Length is counted in characters, not in drawn width; among names of equal length the first
    // one is kept.
    if (opponent.name.size() > longestName.size()) longestName = opponent.name;
  }
  g.opponentNameText->text = longestName;
  g.opponentLevelText->text = "10";
  // All three stars are shown, so that with the long name and the two-digit level the menu is at
  // its fullest when measured.
  g.DisplayStarsInNewGameMenu(3);
  expectLaidOut(*g.newGameMenu);
  expectLaidOut(*g.storeMenu);
}

// The generated names, such as 1280x720, must be unique and hold only letters, digits and
// underscores, hence the x between the numbers.
INSTANTIATE_TEST_SUITE_P(Screens, NavigationOnScreen,
                         ::testing::Values(platform::ScreenSize{1280, 720},
                                           platform::ScreenSize{2340, 1080},
                                           platform::ScreenSize{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::test
