// Every text keeps clear of the edges of what it stands on, at every screen shape: the ink of a
// label on a button lies inside the button with a margin, and the ink of any other label on a
// pop-up inside the pop-up with a margin. Every button and every pop-up of the scene is checked,
// so a row or a button added later is too; the texts are the longest the game writes there (the
// longest opponent's name, four-figure statistics, every main-button word, every rules page).

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/scene/RulesMenu.h"
#include "content/scene/StatisticsMenu.h"
#include "game/gameManagerScript.h"
#include "game/scoring/Statistics.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

using platform::Rect;
using platform::SceneObject;

// Margins as shares of the frame's own size: a button's rounded ends take about a third of its
// height, and a panel's gold line lies about 2% of its size inside its edge.
constexpr float kButtonSideMargin = 0.25f;
constexpr float kButtonTopMargin = 0.15f;
constexpr float kPanelMargin = 0.035f;

class LabelMargins : public ::testing::TestWithParam<platform::ScreenSize> {
 protected:
  void SetUp() override {
    scene = std::make_unique<TableScene>(GetParam());
    scene->storeWhoPlaysFirst(true);
    scene->load();
    // Against the opponent with the longest name, with statistics of four figures.
    const std::vector<OpponentDetails>& roster = scene->manager().listOfAllOpponents;
    const auto longest = std::max_element(
        roster.begin(), roster.end(),
        [](const auto& a, const auto& b) { return a.name.size() < b.name.size(); });
    const int chosen = static_cast<int>(longest - roster.begin());
    scene->preferences.setInt("opponentChosen", chosen);
    for (int hand = 0; hand < 1200; ++hand) {
      HandOutcome outcome;
      outcome.handResult =
          hand % 3 == 0 ? HandResult::MainOpponentWins : HandResult::MainPlayerWins;
      outcome.bonusType = hand % 7 == 0 ? BonusType::Undercut : BonusType::None;
      outcome.handScore = 20 + hand % 111;
      recordHandInStatistics(scene->preferences, chosen, outcome);
    }
    scene->storeWhoPlaysFirst(true);
    scene->load();
    scene->finishDeal();
    ASSERT_EQ(m().opponentChosen, chosen);
  }

  gameManagerScript& m() { return scene->manager(); }
  platform::Engine& engine() { return scene->harness.engine(); }

  // The pop-ups: the pieces on the dimming image's canvas besides it.
  bool isPopUp(const SceneObject& object) {
    const SceneObject* dimming = m().menuBackground;
    return &object != dimming && object.parent() == dimming->parent();
  }

  // The ink of the label's text as drawn, in the same pixels as uiScreenRect (origin bottom left).
  Rect inkOf(const platform::TextLabel& label) {
    const auto placed = platform::resolveUi(label.object(), screen());
    EXPECT_TRUE(placed.has_value());
    platform::TextStyle style;
    style.pixelSize = label.fontSize * placed->unitScale.y;
    style.bold = label.bold;
    style.horizontal = label.horizontalAlign;
    style.vertical = label.verticalAlign;
    const Rect& r = placed->rect;
    const float height = screen().y;
    std::vector<platform::DrawQuad> glyphs;
    platform::layoutText(text, label.text, style,
                         {r.x, height - (r.y + r.height), r.width, r.height}, glyphs);
    EXPECT_FALSE(glyphs.empty());
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const platform::DrawQuad& glyph : glyphs) {
      left = std::min(left, glyph.dest.x);
      top = std::min(top, glyph.dest.y);
      right = std::max(right, glyph.dest.x + glyph.dest.w);
      bottom = std::max(bottom, glyph.dest.y + glyph.dest.h);
    }
    return {left, height - bottom, right - left, bottom - top};
  }

  // Every label with a text, on a button or else on a pop-up, against its frame's margins.
  void expectMargins(const std::string& state) {
    SCOPED_TRACE(state);
    int checked = 0;
    engine().forEachObject([&](SceneObject& object) {
      const auto* label = object.getComponent<platform::TextLabel>();
      if (label == nullptr || label->text.empty()) return;
      const SceneObject* frame = nullptr;
      bool button = false;
      for (const SceneObject* o = &object; o != nullptr && frame == nullptr; o = o->parent()) {
        if (o->getComponent<platform::Button>() != nullptr) {
          frame = o;
          button = true;
        } else if (isPopUp(*o)) {
          frame = o;
        }
      }
      if (frame == nullptr) return;
      ++checked;
      const Rect outer = *platform::uiScreenRect(engine(), *frame);
      const Rect ink = inkOf(*label);
      const float side = button ? kButtonSideMargin * outer.height : kPanelMargin * outer.width;
      const float top = button ? kButtonTopMargin * outer.height : kPanelMargin * outer.height;
      EXPECT_GE(ink.x - outer.x, side)
          << object.name << " \"" << label->text << "\" on " << frame->name << ": left";
      EXPECT_GE(outer.x + outer.width - (ink.x + ink.width), side)
          << object.name << " \"" << label->text << "\" on " << frame->name << ": right";
      EXPECT_GE(ink.y - outer.y, top)
          << object.name << " \"" << label->text << "\" on " << frame->name << ": bottom";
      EXPECT_GE(outer.y + outer.height - (ink.y + ink.height), top)
          << object.name << " \"" << label->text << "\" on " << frame->name << ": top";
    });
    EXPECT_GT(checked, 40);
  }

  platform::Vec2 screen() const {
    return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  }

  platform::TextRenderer text;
  std::unique_ptr<TableScene> scene;
};

TEST_P(LabelMargins, OnEveryButtonAndPanel) {
  gameManagerScript& g = m();
  // The panels as the game fills them: the statistics table, a hand the opponent won with an
  // undercut, a match's end, and the new-game menu on the chosen opponent.
  g.statisticsMenu->getComponent<content::StatisticsTable>()->refresh();
  g.handResult = HandResult::MainOpponentWins;
  g.bonusType = BonusType::Undercut;
  g.UpdateHandScoreText();
  scene->preferences.setInt("scoreMO", 104);
  scene->preferences.setInt("scoreMP", 98);
  g.BuildWinningMenu();
  scene->harness.advanceSeconds(1.2);  // the count-ups
  expectMargins("the table and its panels");

  platform::TextLabel* mainButton =
      g.mainButtonRef->children().front()->getComponent<platform::TextLabel>();
  for (const char* word : {"PASS", "KNOCK", "GIN", "BIG GIN"}) {
    mainButton->text = word;
    expectMargins(word);
  }
  auto* pages = g.rulesMenu->getComponent<content::RulesPages>();
  ASSERT_NE(pages, nullptr);
  for (int page = 0; page < static_cast<int>(content::rulesPages().size()); ++page) {
    pages->show(page);
    expectMargins("rules page " + std::to_string(page + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LabelMargins,
    ::testing::Values(platform::ScreenSize{1280, 720}, platform::ScreenSize{1024, 768},
                      platform::ScreenSize{2340, 1080}, platform::ScreenSize{720, 1280},
                      platform::ScreenSize{800, 600}),
    [](const auto& info) {
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
}  // namespace game::test
