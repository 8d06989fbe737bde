// The notice for a phone held upright in a browser: shown at a scene's start only for a web page
// taller than wide until it is dismissed, and the dismissal kept in the store across the scene
// loads of the following hands.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/TurnPhoneNotice.h"
#include "platform/scene/Camera.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Layout.h"
#include "tests/content/scene/UiGeometry.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

const std::string kKey(kTurnPhoneNoticeDismissedKey);

struct NoticeCase {
  bool webPage;
  platform::ScreenSize screen;
  int stored;  // under the key; -1: none
  bool shown;
};

void PrintTo(const NoticeCase& c, std::ostream* os) {
  *os << (c.webPage ? "page " : "window ") << c.screen.width << "x" << c.screen.height << " stored "
      << c.stored;
}

const NoticeCase kNoticeCases[] = {
    {true, {720, 1280}, -1, true},    // an upright phone
    {true, {390, 844}, 0, true},      // a narrow one
    {true, {1280, 720}, -1, false},   // lying
    {true, {800, 800}, -1, false},    // square
    {false, {720, 1280}, -1, false},  // an upright window
    {true, {720, 1280}, 1, false},    // dismissed before
    {true, {720, 1280}, 2, true},     // not a dismissal the notice writes
};

TEST(TurnPhoneNotice, ShowsOnlyOnAnUprightWebPageNotDismissed) {
  for (const NoticeCase& c : kNoticeCases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    TableScene scene(c.screen);
    scene.harness.backend().setShowsAWebPage(c.webPage);
    if (c.stored >= 0) scene.preferences.setInt(kKey, c.stored);
    scene.load();
    const platform::SceneObject* notice =
        scene.harness.engine().findIncludingInactive("turnPhoneNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->activeInHierarchy(), c.shown);
  }
}

// OK hides the notice at once and for the following hands, whose scenes read the stored key.
TEST(TurnPhoneNotice, OkDismissesItForTheNextHands) {
  TableScene scene({720, 1280});
  scene.harness.backend().setShowsAWebPage(true);
  scene.load();
  platform::Engine& engine = scene.harness.engine();
  ASSERT_NE(engine.find("turnPhoneNotice"), nullptr);
  EXPECT_FALSE(scene.preferences.hasKey(kKey));
  ASSERT_TRUE(scene.harness.pressObject("turnPhoneNoticeOkButton"));
  scene.harness.step();
  EXPECT_EQ(engine.find("turnPhoneNotice"), nullptr);
  EXPECT_EQ(scene.preferences.getInt(kKey, 0), 1);
  scene.load();
  EXPECT_EQ(engine.find("turnPhoneNotice"), nullptr);
  EXPECT_NE(engine.findIncludingInactive("turnPhoneNotice"), nullptr);
}

// On upright screens from a tablet's 3:4 to a tall phone's (in device pixels, as a page's canvas
// has them): the strip lies on screen, clear of every card, the table's buttons, the opponent's
// corner, the help text and the main button, and its words fit it at a readable size.
TEST(TurnPhoneNotice, StandsClearOfTheTableOnEveryUprightScreen) {
  const platform::TextRenderer text;
  for (const platform::ScreenSize size :
       {platform::ScreenSize{768, 1024}, {720, 1280}, {1080, 2340}, {1170, 2532}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    TableScene scene(size);
    scene.harness.backend().setShowsAWebPage(true);
    scene.load();
    scene.finishDeal();
    platform::Engine& engine = scene.harness.engine();
    gameManagerScript& m = scene.manager();
    const auto rectOf = [&](const platform::SceneObject& object) {
      return *platform::uiScreenRect(engine, object);
    };
    const platform::Rect screen{0.0f, 0.0f, static_cast<float>(size.width),
                                static_cast<float>(size.height)};
    const platform::SceneObject* notice = engine.find("turnPhoneNotice");
    ASSERT_NE(notice, nullptr);
    const platform::Rect strip = rectOf(*notice);
    EXPECT_TRUE(inside(strip, screen));
    std::vector<std::pair<std::string, platform::Rect>> occupied;
    const platform::Camera* camera = engine.mainCamera();
    for (int card = 0; card < kNumberOfCards; ++card) {
      const platform::Vec3 at = scene.cardPosition(card);
      const platform::Vec3 a =
          camera->worldToScreenPoint({at.x - m.cardXSize * 0.5f, at.y - m.cardYSize * 0.5f, 0.0f});
      const platform::Vec3 b =
          camera->worldToScreenPoint({at.x + m.cardXSize * 0.5f, at.y + m.cardYSize * 0.5f, 0.0f});
      occupied.emplace_back("card " + std::to_string(card),
                            platform::Rect{a.x, a.y, b.x - a.x, b.y - a.y});
    }
    for (const char* name :
         {"newGameButton", "settingsButton", "statisticsButton", "storeButton", "opponentPortrait",
          "opponentName", "opponentScore", "opponentPassText", "deadwoodMOScoreTextCaption",
          "deadwoodMOScoreText", "helpTextContainerObject", "mainButtonRef"}) {
      occupied.emplace_back(name, rectOf(*engine.findIncludingInactive(name)));
    }
    for (const auto& [name, area] : occupied) EXPECT_FALSE(overlap(strip, area)) << name;
    const auto& words = *engine.find("turnPhoneNoticeText")->getComponent<platform::TextLabel>();
    expectTextFits(text, words, words.text, strip, screen);
    const auto& ok = *engine.find("turnPhoneNoticeOkButton")
                          ->children()
                          .front()
                          ->getComponent<platform::TextLabel>();
    expectTextFits(text, ok, ok.text, strip, screen);
  }
}

}  // namespace
}  // namespace game::test
