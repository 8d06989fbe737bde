// The end of a hand as the scene sets it up: the congratulation words, the hand-score menu, the
// winning menu, the dimming image and the reopen button with its veil, each bound to the manager's
// field that names it and hidden until the game shows it; every menu on screen and readable on a
// wide, a very wide and an upright screen; and NEW MATCH, which starts the next match against the
// same opponent.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scene/Menus.h"
#include "platform/scene/Camera.h"
#include "platform/services/RecordingAdProvider.h"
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
using platform::Vec2;

class Menus : public ::testing::Test {
 protected:
  void SetUp() override { scene.load(); }
  gameManagerScript& manager() { return scene.manager(); }
  platform::Engine& engine() { return scene.harness.engine(); }
  TableScene scene;
};

TEST_F(Menus, EveryObjectIsNamedBoundAndHiddenUntilShown) {
  gameManagerScript& m = manager();
  struct Bound {
    const SceneObject* object;
    const char* name;
    bool activeAtStart;
  };
  const auto of = [](const platform::Component* c) { return c ? &c->object() : nullptr; };
  const std::vector<Bound> bound = {
      {m.handScoreMenu, "handScoreMenu", false},
      {m.winningMenu, "winningMenu", false},
      {m.menuBackground, "menuBackground", false},
      {m.backgroundHandScoreMenu, "backgroundHandScoreMenu", false},
      {m.ReopenHandScoreMenuButton, "ReopenHandScoreMenuButton", false},
      {m.deadwoodMOContainer, "deadwoodMOContainer", false},
      {of(m.congratsMPText), "congratsMPText", true},
      {of(m.congratsMOText), "congratsMOText", true},
      {of(m.handScoreText[0]), "handScoreText0", true},
      {of(m.handScoreText[1]), "handScoreText1", true},
      {of(m.handScoreText[2]), "handScoreText2", true},
      {of(m.handScoreText[3]), "handScoreText3", true},
      {of(m.handScorePoints[0]), "handScorePoints0", true},
      {of(m.handScorePoints[1]), "handScorePoints1", true},
      {of(m.handScorePoints[2]), "handScorePoints2", true},
      {of(m.handScorePoints[3]), "handScorePoints3", true},
      {of(m.winningMenuText[0]), "winningMenuText0", true},
      {of(m.winningMenuText[1]), "winningMenuText1", true},
      {of(m.winningMenuScore[0]), "winningMenuScore0", true},
      {of(m.winningMenuScore[1]), "winningMenuScore1", true},
      {of(m.totalScoreContainerImgMP), "totalScoreContainerImgMP", true},
      {of(m.totalScoreContainerImgMO), "totalScoreContainerImgMO", true},
  };
  for (const Bound& b : bound) {
    SCOPED_TRACE(b.name);
    ASSERT_NE(b.object, nullptr);
    EXPECT_EQ(b.object->name, b.name);
    EXPECT_EQ(engine().findIncludingInactive(b.name), b.object);
    EXPECT_EQ(b.object->activeSelf(), b.activeAtStart);
  }
  for (const platform::TextLabel* word : {m.congratsMPText, m.congratsMOText}) {
    EXPECT_EQ(word->text, "");
    EXPECT_TRUE(isUnder(word->object(), engine().find("MainCanvas")));
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(isUnder(m.handScoreText[i]->object(), m.handScoreMenu)) << i;
    EXPECT_TRUE(isUnder(m.handScorePoints[i]->object(), m.handScoreMenu)) << i;
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(isUnder(m.winningMenuText[i]->object(), m.winningMenu)) << i;
    EXPECT_TRUE(isUnder(m.winningMenuScore[i]->object(), m.winningMenu)) << i;
  }
  // Each total stands in its own frame: the opponent's is [0], the main player's [1].
  EXPECT_TRUE(isUnder(m.winningMenuScore[0]->object(), &m.totalScoreContainerImgMO->object()));
  EXPECT_TRUE(isUnder(m.winningMenuScore[1]->object(), &m.totalScoreContainerImgMP->object()));
  // The fixed caption of the main player's deadwood row; the opponent's row takes its name.
  const SceneObject* you = engine().findIncludingInactive("handScoreYouCaption");
  ASSERT_NE(you, nullptr);
  EXPECT_EQ(you->getComponent<platform::TextLabel>()->text, "You");
  // The pop-ups rest at the centre of their canvas; the dimming image covers it whole and starts
  // transparent.
  for (const SceneObject* popUp : {m.handScoreMenu, m.winningMenu}) {
    EXPECT_EQ(popUp->getComponent<platform::RectTransform>()->anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(popUp->parent(), m.menuBackground->parent());
  }
  const auto& dim = *m.menuBackground->getComponent<platform::RectTransform>();
  EXPECT_EQ(dim.anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(dim.anchorMax, (Vec2{1, 1}));
  EXPECT_EQ(dim.sizeDelta, (Vec2{0, 0}));
  EXPECT_EQ(m.menuBackground->getComponent<platform::Image>()->color.a, 0.0f);
}

TEST_F(Menus, EachButtonIsBoundToOneOperation) {
  for (const char* name : {"handScoreMenuCloseButton", "handScoreMenuContinueButton",
                           "ReopenHandScoreMenuButton", "newMatchButton"}) {
    SCOPED_TRACE(name);
    SceneObject* button = engine().findIncludingInactive(name);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getComponent<platform::Button>(), nullptr);
    EXPECT_EQ(button->getComponent<platform::Button>()->onClick.listenerCount(), 1u);
  }
  EXPECT_TRUE(isUnder(*engine().findIncludingInactive("newMatchButton"), manager().winningMenu));
  for (const char* name : {"handScoreMenuCloseButton", "handScoreMenuContinueButton"}) {
    EXPECT_TRUE(isUnder(*engine().findIncludingInactive(name), manager().handScoreMenu)) << name;
  }
}

// The pop-ups and their dimming image are drawn over the table and the veil, and take the presses
// meant for what lies under them.
TEST_F(Menus, MenusLieOverTheTableAndKeepItsPresses) {
  gameManagerScript& m = manager();
  scene.finishDeal();
  const auto order = [this](const char* canvas) {
    return engine().find(canvas)->getComponent<platform::Canvas>()->sortOrder;
  };
  EXPECT_LT(order("MainCanvas"), order("handEndCanvas"));
  EXPECT_LT(order("handEndCanvas"), order("menuCanvas"));
  EXPECT_TRUE(isUnder(*m.ReopenHandScoreMenuButton, engine().find("handEndCanvas")));
  EXPECT_TRUE(isUnder(*m.menuBackground, engine().find("menuCanvas")));

  m.backgroundHandScoreMenu->setActive(true);
  m.ReopenHandScoreMenuButton->setActive(true);
  EXPECT_FALSE(scene.harness.pressPointOf(*m.sortButtonObject).has_value());
  EXPECT_TRUE(scene.harness.pressPointOf(*m.ReopenHandScoreMenuButton).has_value());
  m.menuBackground->setActive(true);
  EXPECT_FALSE(scene.harness.pressPointOf(*m.ReopenHandScoreMenuButton).has_value());
  m.handScoreMenu->setActive(true);
  for (const char* name : {"handScoreMenuCloseButton", "handScoreMenuContinueButton"}) {
    EXPECT_TRUE(scene.harness.pressPointOf(*engine().find(name)).has_value()) << name;
  }
}

// The hand-score menu's buttons, pressed as a person would, run its operations: close shows the
// table with the reopen button, reopen brings the menu back, continue stores the hand and deals
// the next.
TEST_F(Menus, TheHandScoreButtonsCloseReopenAndContinue) {
  gameManagerScript& m = manager();
  scene.finishDeal();
  // Whoever holds less deadwood wins; the undercut bonus keeps the score above 0 on a tie.
  const bool mainPlayerWins = m.GetDeadwoodPointsForMP() < m.GetDeadwoodPointsForMO();
  m.handIsFinished = true;
  m.handResult = mainPlayerWins ? HandResult::MainPlayerWins : HandResult::MainOpponentWins;
  m.bonusType = BonusType::Undercut;
  const int points = m.calculateTotalHandScoreInt();
  ASSERT_GT(points, 0);
  m.OpenHandScoreMenu();
  scene.harness.advanceSeconds(0.8);
  ASSERT_TRUE(m.handScoreMenu->activeSelf());

  ASSERT_TRUE(scene.harness.pressObject("handScoreMenuCloseButton"));
  scene.harness.advanceSeconds(0.8);
  EXPECT_FALSE(m.handScoreMenu->activeSelf());
  EXPECT_TRUE(m.backgroundHandScoreMenu->activeSelf());
  EXPECT_TRUE(m.ReopenHandScoreMenuButton->activeSelf());

  ASSERT_TRUE(scene.harness.pressObject("ReopenHandScoreMenuButton"));
  scene.harness.advanceSeconds(0.8);
  EXPECT_TRUE(m.handScoreMenu->activeSelf());
  EXPECT_FALSE(m.backgroundHandScoreMenu->activeSelf());
  EXPECT_FALSE(m.ReopenHandScoreMenuButton->activeSelf());

  ASSERT_TRUE(scene.harness.pressObject("handScoreMenuContinueButton"));
  EXPECT_EQ(scene.preferences.getInt(mainPlayerWins ? "scoreMP" : "scoreMO", 0), points);
  const gameManagerScript& next = manager();
  EXPECT_EQ((mainPlayerWins ? next.mainPlayerScoreOnMainScreen : next.mainOpponentScoreOnMainScreen)
                ->text,
            std::to_string(points));
  EXPECT_FALSE(manager().handScoreMenu->activeSelf());
}

// The winning menu's one button, pressed as a person would once the menu is open.
TEST_F(Menus, NewMatchWritesZeroTotalsAndDealsAgainstTheSameOpponentWithoutAnAdvert) {
  // Totals that end no match, which a scene start would keep, so only the button zeroes them.
  scene.preferences.setInt("scoreMP", 40);
  scene.preferences.setInt("scoreMO", 30);
  scene.preferences.setInt("opponentChosen", 3);
  scene.load();
  gameManagerScript& before = manager();
  ASSERT_EQ(before.opponentChosen, 3);
  ASSERT_EQ(before.mainPlayerScoreOnMainScreen->text, "40");
  before.menuBackground->setActive(true);
  before.winningMenu->setActive(true);
  const auto shows = [this] {
    const auto& calls = scene.adverts.calls();
    return std::count_if(calls.begin(), calls.end(), [](const platform::AdCall& call) {
      return call.kind == platform::AdCallKind::Show;
    });
  };
  const auto showsBefore = shows();

  ASSERT_TRUE(scene.harness.pressObject("newMatchButton"));

  EXPECT_EQ(engine().sceneName(), game::kGameSceneName);
  // A fresh scene: its winning menu is hidden again and its corners show the new totals.
  gameManagerScript& after = manager();
  EXPECT_EQ(scene.preferences.getInt("scoreMP", -1), 0);
  EXPECT_EQ(scene.preferences.getInt("scoreMO", -1), 0);
  EXPECT_EQ(after.mainPlayerScoreOnMainScreen->text, "0");
  EXPECT_EQ(after.mainOpponentScoreOnMainScreen->text, "0");
  EXPECT_EQ(after.opponentChosen, 3);
  EXPECT_EQ(scene.preferences.getInt("opponentChosen", -1), 3);
  EXPECT_EQ(after.opponentNameTextMainScreen->text, after.listOfAllOpponents[3].name);
  EXPECT_EQ(shows(), showsBefore);
  EXPECT_FALSE(after.winningMenu->activeSelf());
}

// ---- On every screen shape

class MenusOnScreen : public ::testing::TestWithParam<platform::ScreenSize> {
 protected:
  void SetUp() override {
    scene = std::make_unique<TableScene>(GetParam());
    scene->load();
    scene->finishDeal();
  }
  gameManagerScript& manager() { return scene->manager(); }
  platform::Engine& engine() { return scene->harness.engine(); }
  Rect screen() const {
    return {0.0f, 0.0f, static_cast<float>(GetParam().width),
            static_cast<float>(GetParam().height)};
  }
  Rect rectOf(const SceneObject& object) { return *platform::uiScreenRect(engine(), object); }

  void expectFits(const platform::TextLabel& label, const std::string& longest, const Rect& frame) {
    expectTextFits(text, label, longest, frame, screen());
  }
  void expectLaidOut(SceneObject& popUp) { expectPanelLaidOut(engine(), popUp, screen()); }

  const platform::TextRenderer text;
  std::unique_ptr<TableScene> scene;
};

TEST_P(MenusOnScreen, TheHandScoreMenuFitsItsLongestTexts) {
  gameManagerScript& m = manager();
  expectLaidOut(*m.handScoreMenu);
  const Rect panel = rectOf(*m.handScoreMenu);
  std::string longestName;
  for (const OpponentDetails& opponent : m.listOfAllOpponents) {
    if (opponent.name.size() > longestName.size()) longestName = opponent.name;
  }
  expectFits(*m.handScoreText[0], "IT'S A DRAW", panel);
  expectFits(*m.handScoreText[1], longestName, panel);
  expectFits(*m.handScoreText[2], "No bonus", panel);
  expectFits(*m.handScoreText[3], longestName + " WINS", panel);
  expectFits(*m.handScorePoints[0], "- 120", panel);
  expectFits(*m.handScorePoints[1], "+ 120", panel);
  expectFits(*m.handScorePoints[2], "+ 31", panel);
  expectFits(*m.handScorePoints[3], "151", panel);
  expectFits(*m.handScoreMatchText, "Match: You 130 - " + longestName + " 130 (to 100)", panel);
  for (const char* button : {"handScoreMenuCloseButton", "handScoreMenuContinueButton"}) {
    const SceneObject& caption = *engine().findIncludingInactive(button)->children().front();
    const auto& label = *caption.getComponent<platform::TextLabel>();
    expectFits(label, label.text, panel);
  }
}

TEST_P(MenusOnScreen, TheWinningMenuFitsItsLongestTexts) {
  gameManagerScript& m = manager();
  expectLaidOut(*m.winningMenu);
  const Rect panel = rectOf(*m.winningMenu);
  expectFits(*m.winningMenuText[0], "CONGRATS", panel);
  expectFits(*m.winningMenuText[1], "Tiffany", panel);
  expectFits(*m.winningMenuScore[0], "130", rectOf(m.totalScoreContainerImgMO->object()));
  expectFits(*m.winningMenuScore[1], "130", rectOf(m.totalScoreContainerImgMP->object()));
  const SceneObject& caption =
      *engine().findIncludingInactive("newMatchButton")->children().front();
  expectFits(*caption.getComponent<platform::TextLabel>(), "NEW MATCH", panel);
}

// At the hand's end the meld rows lie in the middle from the lay-off spots, the deadwood counts and
// the portraits' corners beside the hands: the words and the reopen button keep clear of them all.
TEST_P(MenusOnScreen, TheHandEndsSignsClearTheMeldRowsAndTheCorners) {
  gameManagerScript& m = manager();
  const platform::Camera* camera = engine().mainCamera();
  const auto worldRect = [camera](float x0, float y0, float x1, float y1) {
    const platform::Vec3 a = camera->worldToScreenPoint({x0, y0, 0.0f});
    const platform::Vec3 b = camera->worldToScreenPoint({x1, y1, 0.0f});
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  };
  // A long row: thirteen cards in three melds, the last at offset 0.4 * 12 + 2.
  std::vector<std::pair<std::string, Rect>> occupied;
  for (const int spot : {m.layOffMPSpotRef, m.layOffMOSpotRef}) {
    const platform::Vec3 at = scene->spotPosition(spot);
    const float w = m.cardXSize * 0.5f;
    const float h = m.cardYSize * 0.5f;
    occupied.emplace_back("meld row", worldRect(at.x - w, at.y - h, at.x + 6.8f + w, at.y + h));
  }
  for (const char* name : {"opponentPortrait", "opponentName", "opponentScore", "opponentPassText",
                           "mainPlayerPortrait", "mainPlayerName", "mainPlayerScore",
                           "mainPlayerPassText", "deadwoodScoreTextCaption", "deadwoodScoreText",
                           "deadwoodMOScoreTextCaption", "deadwoodMOScoreText"}) {
    occupied.emplace_back(name, rectOf(*engine().findIncludingInactive(name)));
  }
  std::vector<std::pair<std::string, Rect>> signs = {
      {"congratsMPText", rectOf(m.congratsMPText->object())},
      {"congratsMOText", rectOf(m.congratsMOText->object())},
      {"ReopenHandScoreMenuButton", rectOf(*m.ReopenHandScoreMenuButton)}};
  for (const auto& [sign, rect] : signs) {
    SCOPED_TRACE(sign);
    EXPECT_TRUE(inside(rect, screen()));
    for (const auto& [name, area] : occupied) EXPECT_FALSE(overlap(rect, area)) << name;
  }
  EXPECT_FALSE(overlap(signs[0].second, signs[1].second));
  for (const std::string word : {"IT'S A DRAW!", "UNDERCUT ", "BIG GIN", "LAY OFF"}) {
    expectFits(*m.congratsMPText, word, screen());
  }
  const SceneObject& caption = *m.ReopenHandScoreMenuButton->children().front();
  expectFits(*caption.getComponent<platform::TextLabel>(), "SCORE", screen());
  // The veil covers the screen.
  EXPECT_TRUE(inside(screen(), rectOf(*m.backgroundHandScoreMenu)));
  EXPECT_TRUE(inside(screen(), rectOf(*m.menuBackground)));
}

// Each word stands in its player's half of the table, level with the middle of that player's meld
// row (two words near the centre line read as one pair) and nearer that player's deadwood count
// than the other's.
TEST_P(MenusOnScreen, EachWordStandsOnItsPlayersSide) {
  gameManagerScript& m = manager();
  const platform::Camera* camera = engine().mainCamera();
  const float middle = static_cast<float>(GetParam().height) * 0.5f;
  struct Side {
    const char* word;
    const platform::TextLabel* label;
    int meldRowSpot;
    const char* ownDeadwood;
    const char* otherDeadwood;
    bool above;
  };
  const Side sides[] = {{"congratsMPText", m.congratsMPText, m.layOffMPSpotRef, "deadwoodScoreText",
                         "deadwoodMOScoreText", false},
                        {"congratsMOText", m.congratsMOText, m.layOffMOSpotRef,
                         "deadwoodMOScoreText", "deadwoodScoreText", true}};
  for (const Side& side : sides) {
    SCOPED_TRACE(side.word);
    const Rect word = rectOf(side.label->object());
    EXPECT_EQ(side.above, word.y > middle);
    EXPECT_EQ(side.above, word.y + word.height > middle);
    const platform::Vec3 row = scene->spotPosition(side.meldRowSpot);
    const float top = camera->worldToScreenPoint({0.0f, row.y + m.cardYSize * 0.25f, 0.0f}).y;
    const float bottom = camera->worldToScreenPoint({0.0f, row.y - m.cardYSize * 0.25f, 0.0f}).y;
    const float centre = word.center().y;
    EXPECT_GT(centre, std::min(top, bottom));
    EXPECT_LT(centre, std::max(top, bottom));
    const auto distance = [&](const char* name) {
      return std::abs(rectOf(*engine().findIncludingInactive(name)).center().y - centre);
    };
    EXPECT_LT(distance(side.ownDeadwood), distance(side.otherDeadwood));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenusOnScreen,
                         ::testing::Values(platform::ScreenSize{1280, 720},
                                           platform::ScreenSize{2340, 1080},
                                           platform::ScreenSize{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::test
