// The statistics panel (its table over every opponent and against the one in play, the reset that
// asks first) and the rules panel (its pages, PREV and NEXT, and CLOSE keeping the pause), bound to
// the manager and readable on a wide and an upright screen.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/scene/RulesMenu.h"
#include "content/scene/StatisticsMenu.h"
#include "game/scoring/HandResult.h"
#include "game/scoring/Statistics.h"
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

// These tests run the statistics and rules panels inside a fully loaded table whose deal has been
// played out, then read results back from label texts, active flags and stored preferences. One
// fixture repeats its tests at two screen sizes and measures rectangles. The other works at the
// default size, opening panels, pressing buttons and advancing game time between an action and the
// check that depends on it. Both reach labels by object name with inactive objects included, so a
// text can be read whether or not its panel is open.
platform::TextLabel& labelNamed(platform::Engine& engine, const std::string& name) {
  SceneObject* object = engine.findIncludingInactive(name);
  EXPECT_NE(object, nullptr) << name;
  return *object->getComponent<platform::TextLabel>();
}

// The table is held by pointer so that SetUp can build it from the screen size of the running
// test; each test gets a table of its own.
class StatisticsAndRulesOnScreen : public ::testing::TestWithParam<platform::ScreenSize> {
 protected:
  void SetUp() override {
    scene = std::make_unique<TableScene>(GetParam());
    scene->load();
    scene->finishDeal();
  }
  gameManagerScript& manager() { return scene->manager(); }
  platform::Engine& engine() { return scene->harness.engine(); }
  // The whole screen with its origin at zero, so the upright case gives {0, 0, 720, 1280}.
  Rect screen() const {
    return {0.0f, 0.0f, static_cast<float>(GetParam().width),
            static_cast<float>(GetParam().height)};
  }
  // The result is dereferenced at once, so pass only objects that have a rectangle on the screen.
  Rect rectOf(const SceneObject& object) { return *platform::uiScreenRect(engine(), object); }

  // The longest text is passed separately from the label, so the box is judged by the widest
  // content it must take and not by the short values a fresh table holds.
  void expectFits(const platform::TextLabel& label, const std::string& longest, const Rect& frame) {
    expectTextFits(text, label, longest, frame, screen());
  }
  // One object can be left out of the panel's check, for a part that is checked on its own;
  // nullptr leaves out nothing.
  void expectLaidOut(SceneObject& panel, const SceneObject* skipped) {
    PanelCheck check;
    check.skipped = skipped;
    expectPanelLaidOut(engine(), panel, screen(), check);
  }

  const platform::TextRenderer text;
  std::unique_ptr<TableScene> scene;
};

TEST_P(StatisticsAndRulesOnScreen, TheStatisticsTableFitsItsLongestTexts) {
  SceneObject& panel = *manager().statisticsMenu;
  SceneObject* confirmation = engine().findIncludingInactive("statisticsResetConfirmation");
  ASSERT_NE(confirmation, nullptr);
  // The reset question is left out here because it gets its own layout check further down.
  expectLaidOut(panel, confirmation);
  const Rect frame = rectOf(panel);
  expectFits(labelNamed(engine(), "statisticsCaption8"), "Undercuts suffered", frame);
  expectFits(labelNamed(engine(), "statisticsCaption12"), "Average hand score", frame);
  expectFits(labelNamed(engine(), "statisticsOpponentHeader"), "Tiffany", frame);
  // Row 0 is the count of hands played, tried with five digits; row 12 below is the average, which
  // carries one decimal.
  expectFits(labelNamed(engine(), "statisticsAll0"), "99999", frame);
  expectFits(labelNamed(engine(), "statisticsOpponent12"), "999.9", frame);
  expectLaidOut(*confirmation, nullptr);
  // This text is held to the confirmation's rectangle, not to the frame of the whole panel.
  expectFits(labelNamed(engine(), "statisticsResetQuestion"),
             "Reset all statistics?\nThis cannot be undone.", rectOf(*confirmation));
}

// Each page with its row of pictures: the words fit their box, which ends above the pictures, and
// no picture or caption covers another or leaves the panel.
TEST_P(StatisticsAndRulesOnScreen, EveryRulesPageFitsThePanel) {
  SceneObject& panel = *manager().rulesMenu;
  auto& pages = *panel.getComponent<content::RulesPages>();
  const Rect frame = rectOf(panel);
  for (int i = 0; i < static_cast<int>(content::rulesPages().size()); ++i) {
    const content::RulesPage& page = content::rulesPages()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(page.title);
    // The title and text labels are shared by all pages, so the page must be shown before anything
    // is measured, or the checks would see the previous page's state.
    pages.show(i);
    PanelCheck check;
    // Captions are named after their picture, so this prefix takes in both. The activity test
    // keeps out the pictures of pages that are not showing.
    check.alsoAPiece = [](const SceneObject& object) {
      return object.name.starts_with("rulesFigure") && object.activeInHierarchy();
    };
    expectPanelLaidOut(engine(), panel, screen(), check);
    expectFits(labelNamed(engine(), "rulesTitle"), page.title, frame);
    expectFits(labelNamed(engine(), "rulesText"), page.text, frame);
    for (const content::RulesIllustration& shown : page.illustrations) {
      SCOPED_TRACE(shown.caption);
      engine().forEachObject([&](SceneObject& object) {
        const auto* label = object.getComponent<platform::TextLabel>();
        // A caption is found by its words, and only an active label counts, so a hidden label with
        // the same words is passed over.
        if (label != nullptr && label->text == shown.caption && object.activeInHierarchy()) {
          expectFits(*label, shown.caption, frame);
        }
      });
    }
  }
  expectFits(labelNamed(engine(), "rulesPageNumber"), "5 / 5", frame);
}

INSTANTIATE_TEST_SUITE_P(Screens, StatisticsAndRulesOnScreen,
                         ::testing::Values(platform::ScreenSize{1280, 720},
                                           platform::ScreenSize{720, 1280}),
                         [](const auto& info) {
                           // Gives names such as 1280x720; GoogleTest needs parameter names to be
                           // unique and free of spaces and most punctuation.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

class StatisticsAndRules : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load();
    scene.finishDeal();
  }
  gameManagerScript& manager() { return scene.manager(); }
  platform::Engine& engine() { return scene.harness.engine(); }
  std::string shown(const std::string& name) { return labelNamed(engine(), name).text; }
  Rect rectOf(const SceneObject& object) { return *platform::uiScreenRect(engine(), object); }
  TableScene scene;
};

TEST_F(StatisticsAndRules, TheStatisticsTableShowsAllOpponentsAndTheOneInPlay) {
  gameManagerScript& m = manager();
  // The remainder keeps the index within 0 to 9 and always different from the one in play:
  // opponent 9 gives 0.
  const int other = (m.opponentChosen + 1) % 10;
  // Three hands are stored: a 40-point gin against the opponent in play, then a 5-point win and a
  // draw against another. Overall that makes 3 played, 2 won and a best of 40. The average is (40
  // + 5) / 2 = 22.5, so the draw does not enter it; over all three hands it would be 15.
  recordHandInStatistics(scene.preferences, m.opponentChosen,
                         {HandResult::MainPlayerWins, BonusType::Gin, true, 40});
  recordHandInStatistics(scene.preferences, other,
                         {HandResult::MainPlayerWins, BonusType::None, true, 5});
  recordHandInStatistics(scene.preferences, other, {HandResult::Draw, BonusType::None, false, 0});
  ASSERT_EQ(m.statisticsMenu, engine().findIncludingInactive("statisticsMenu"));
  EXPECT_FALSE(m.statisticsMenu->activeSelf());
  m.ButtonStatisticsToDo();
  scene.harness.advanceSeconds(0.8);
  ASSERT_TRUE(m.statisticsMenu->activeSelf());
  EXPECT_EQ(shown("statisticsOpponentHeader"), m.listOfAllOpponents[m.opponentChosen].name);
  // Rows: played, won, drawn, gins, best and average.
  const std::pair<int, std::pair<const char*, const char*>> rows[] = {
      {0, {"3", "1"}}, {1, {"2", "1"}},    {3, {"1", "0"}},
      {5, {"1", "1"}}, {11, {"40", "40"}}, {12, {"22.5", "40.0"}}};
  // The first value of a pair belongs to the column over all opponents, the second to the opponent
  // in play. The draw was against the other one, so row 3 reads 1 and 0.
  for (const auto& [row, values] : rows) {
    SCOPED_TRACE(row);
    EXPECT_EQ(shown("statisticsAll" + std::to_string(row)), values.first);
    EXPECT_EQ(shown("statisticsOpponent" + std::to_string(row)), values.second);
  }
  EXPECT_TRUE(scene.harness.pressObject("statisticsMenuCloseButton"));
  scene.harness.advanceSeconds(0.8);
  EXPECT_FALSE(m.statisticsMenu->activeSelf());
  // This panel was opened straight from the table, so closing it must also end the pause.
  EXPECT_FALSE(m.gameIsPaused);
}

TEST_F(StatisticsAndRules, TheResetAsksFirstAndOnlyYesClearsTheStatistics) {
  gameManagerScript& m = manager();
  // A value unrelated to the statistics in the same preferences; it must still be 30 after the
  // reset, which shows that the reset does not wipe the whole store.
  scene.preferences.setInt("scoreMP", 30);
  recordHandInStatistics(scene.preferences, m.opponentChosen,
                         {HandResult::MainPlayerWins, BonusType::None, true, 12});
  m.ButtonStatisticsToDo();
  scene.harness.advanceSeconds(0.8);
  SceneObject* confirmation = engine().findIncludingInactive("statisticsResetConfirmation");
  ASSERT_NE(confirmation, nullptr);
  EXPECT_FALSE(confirmation->activeSelf());

  ASSERT_TRUE(scene.harness.pressObject("statisticsMenuResetButton"));
  EXPECT_TRUE(confirmation->activeSelf());
  // The hand is still counted while the question is open, so the first press alone deletes
  // nothing.
  EXPECT_EQ(readStatistics(scene.preferences).handsPlayed, 1);
  ASSERT_TRUE(scene.harness.pressObject("statisticsResetNoButton"));
  EXPECT_FALSE(confirmation->activeSelf());
  EXPECT_EQ(readStatistics(scene.preferences).handsPlayed, 1);

  // Answering No closed the question, so it has to be raised again before Yes can be pressed.
  ASSERT_TRUE(scene.harness.pressObject("statisticsMenuResetButton"));
  ASSERT_TRUE(scene.harness.pressObject("statisticsResetYesButton"));
  EXPECT_FALSE(confirmation->activeSelf());
  EXPECT_EQ(readStatistics(scene.preferences), Statistics{});
  // The totals and the figures per opponent are read separately, so both are checked for being
  // cleared.
  EXPECT_EQ(readStatistics(scene.preferences, m.opponentChosen), Statistics{});
  EXPECT_EQ(scene.preferences.getInt("scoreMP"), 30);
  EXPECT_EQ(shown("statisticsAll0"), "0");
  // With no hand recorded the best score shows a dash, while the count in row 0 shows a plain 0.
  EXPECT_EQ(shown("statisticsAll11"), "-");
  EXPECT_TRUE(m.statisticsMenu->activeSelf());
}

TEST_F(StatisticsAndRules, TheRulesPagesTurnAndCloseKeepsThePause) {
  gameManagerScript& m = manager();
  ASSERT_EQ(m.rulesMenu, engine().findIncludingInactive("rulesMenu"));
  EXPECT_FALSE(m.rulesMenu->activeSelf());
  // The rules open over the settings panel, which stays open under them.
  m.ButtonSettingToDo();
  scene.harness.advanceSeconds(0.8);
  m.ButtonRulesToDo();
  scene.harness.advanceSeconds(0.8);
  ASSERT_TRUE(m.rulesMenu->activeSelf());
  const int pages = static_cast<int>(content::rulesPages().size());
  EXPECT_EQ(shown("rulesPageNumber"), "1 / " + std::to_string(pages));
  EXPECT_EQ(shown("rulesText"), content::rulesPages()[0].text);
  // Unlike findIncludingInactive, find passes over inactive objects, so null here means hidden and
  // not absent.
  EXPECT_EQ(engine().find("rulesMenuPreviousButton"), nullptr);  // hidden on the first page
  // Page 0 is already showing, so five pages take four presses, each checked against the title it
  // should reach.
  for (int page = 1; page < pages; ++page) {
    ASSERT_TRUE(scene.harness.pressObject("rulesMenuNextButton"));
    EXPECT_EQ(shown("rulesTitle"), content::rulesPages()[page].title);
  }
  EXPECT_EQ(shown("rulesPageNumber"), std::to_string(pages) + " / " + std::to_string(pages));
  EXPECT_EQ(engine().find("rulesMenuNextButton"), nullptr);  // hidden on the last page
  ASSERT_TRUE(scene.harness.pressObject("rulesMenuPreviousButton"));
  // One step back from the last index, pages - 1: with five pages that is index 3, the fourth
  // page.
  EXPECT_EQ(shown("rulesTitle"), content::rulesPages()[pages - 2].title);

  ASSERT_TRUE(scene.harness.pressObject("rulesMenuCloseButton"));
  scene.harness.advanceSeconds(0.8);
  EXPECT_FALSE(m.rulesMenu->activeSelf());
  // The settings panel is still open underneath, so the pause and the dimmed background belong to
  // it and must outlast the rules.
  EXPECT_TRUE(m.gameIsPaused);
  EXPECT_TRUE(m.menuBackground->activeSelf());
}

// The pictures of a page show with it alone: the run, the group and a deadwood count with the
// melds, a knock and a lay-off with the knock, each over its caption.
TEST_F(StatisticsAndRules, EachRulesPageShowsItsOwnPictures) {
  SceneObject& panel = *manager().rulesMenu;
  // The panel is activated directly, without its button, because activeInHierarchy below is false
  // for anything under an inactive parent.
  panel.setActive(true);
  auto& pages = *panel.getComponent<content::RulesPages>();
  const std::vector<std::vector<std::string>> expected = {
      {},
      {"rulesFigureRun", "rulesFigureGroup", "rulesFigureDeadwood"},
      {"rulesFigureKnock", "rulesFigureLayOff"},
      {},
      {}};
  // Guards the loop's indexing: a page added or removed must also change the list above.
  ASSERT_EQ(content::rulesPages().size(), expected.size());
  for (std::size_t page = 0; page < expected.size(); ++page) {
    SCOPED_TRACE(page);
    pages.show(static_cast<int>(page));
    std::vector<std::string> shown;
    engine().forEachObject([&](SceneObject& object) {
      const auto* image = object.getComponent<platform::Image>();
      // Captions share the name prefix with their pictures; requiring an Image leaves only the
      // pictures in the list.
      if (image == nullptr || !object.activeInHierarchy() ||
          !object.name.starts_with("rulesFigure")) {
        return;
      }
      shown.push_back(object.name);
      EXPECT_NE(image->picture, nullptr);
      const SceneObject* caption = engine().find(object.name + "Caption");
      ASSERT_NE(caption, nullptr);
      // The two rectangles may touch but not overlap by half a unit or more: for a picture
      // starting at y = 200, its caption must end before 200.5.
      EXPECT_LT(rectOf(*caption).y + rectOf(*caption).height, rectOf(object).y + 0.5f);
    });
    // Compares order as well as names, so the expected lists must follow the order in which
    // forEachObject visits the pictures.
    EXPECT_EQ(shown, expected[page]);
  }
}

// The rules open from the settings panel, so they are drawn after it.
TEST_F(StatisticsAndRules, TheRulesPanelIsDrawnAboveTheSettingsPanel) {
  gameManagerScript& m = manager();
  if (m.settingMenu == nullptr) GTEST_SKIP() << "no settings panel in this scene yet";
  // Numbers the objects in the order they are visited, which serves here as the drawing order: a
  // later number is drawn on top.
  int order = 0;
  int settings = -1;
  // If the rules panel is never met this stays -1, and the comparison at the end fails.
  int rules = -1;
  engine().forEachObject([&](SceneObject& object) {
    if (&object == m.settingMenu) settings = order;
    if (&object == m.rulesMenu) rules = order;
    ++order;
  });
  // With a common parent, their order among its children decides which of the two is drawn later.
  EXPECT_EQ(m.settingMenu->parent(), m.rulesMenu->parent());
  EXPECT_LT(settings, rules);
}

}  // namespace
}  // namespace game::test
