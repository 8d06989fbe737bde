// The observable state of a hand, keyed by the game's own names.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/table/CardCodes.h"
#include "game/table/SpotNumbering.h"
#include "game/table/StateDump.h"
#include "game/turn/GameStatus.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

// Loads a hand with a known first player, lets the deal finish and compares the JSON from
// dumpState() with the manager it was taken from and with fixed values. The order matters: dumped
// before finishDeal(), the animation and dealing flags would still be up and the cards not yet on
// their spots.
TEST(StateDump, HoldsTheDeckHandsPilesFlagsCardsAndLabelsAfterTheDeal) {
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.load();
  scene.finishDeal();
  const gameManagerScript& manager = scene.manager();
  const nlohmann::json state = dumpState(manager);
  EXPECT_EQ(state["cardDealingOrder"], manager.cardDealingOrder);
  // Only the size is checked, since this hand is sorted during the deal and its order depends on
  // the faces. The opponent's list stays in dealing order.
  EXPECT_EQ(state["listOfCardsInTheMainPlayerHandRef"].size(), 10u);
  EXPECT_EQ(state["listOfCardsInTheMainOpponentHandRef"],
            nlohmann::json({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(state["listOfCardsInStockPile"].size(), 31u);
  EXPECT_EQ(state["listOfCardsInStockPile"].back(), 50);
  EXPECT_EQ(state["listOfCardsInTheDiscardPileRef"], nlohmann::json({51}));
  EXPECT_EQ(state["gameStatus"], GameStatus::kFirstCardOffer);
  EXPECT_EQ(state["lastCardRefDrawn"], -1);
  EXPECT_EQ(state["mainPlayerPlaysFirst"], true);
  for (const char* flag :
       {"anAnimationIsRunning", "cardIsBeingMovedOneAtATime", "cardArdBeingDealedAtTheStart",
        "setHelpTextActiveRoutineIsRunning", "gameIsPaused", "handIsFinished"}) {
    EXPECT_EQ(state[flag], false) << flag;
  }
  ASSERT_EQ(state["cards"].size(), 52u);
  const nlohmann::json& faceUp = state["cards"][51];
  EXPECT_EQ(faceUp["spotRef"], SpotNumbering::kDiscardPile);
  EXPECT_EQ(faceUp["spotType"], 3);
  EXPECT_EQ(faceUp["cardVisible"], true);
  EXPECT_EQ(faceUp["clickable"], true);
  EXPECT_EQ(faceUp["position"], nlohmann::json({1.0, 0.0, -2.0}));
  EXPECT_EQ(state["cards"][30]["spotRef"], SpotNumbering::kStockPile);
  // The deadwood depends on the shuffled cards, so the label itself supplies the expected text.
  EXPECT_EQ(state["labels"]["deadwoodScoreText"], manager.deadwoodScoreText->text);
  // Jacob is roster entry 5, the opponent this scene comes up with when only the first player is
  // stored.
  EXPECT_EQ(state["labels"]["opponentNameTextMainScreen"], "Jacob");
  EXPECT_EQ(state["labels"]["mainButtonRef"], "PASS");
}

bool sameRect(const nlohmann::json& rect, const platform::RectF& drawn) {
  constexpr double kHundredth = 0.006;
  return std::abs(rect[0].get<double>() - drawn.x) < kHundredth &&
         std::abs(rect[1].get<double>() - drawn.y) < kHundredth &&
         std::abs(rect[2].get<double>() - drawn.w) < kHundredth &&
         std::abs(rect[3].get<double>() - drawn.h) < kHundredth;
}

// Every card's rectangle is where the frame draws its picture, and a press at the middle of a
// button's rectangle (origin at the top left, as in a screenshot) lands on that button.
TEST(StateDump, ScreenRectsAreWhereTheFrameDrawsCardsAndWhereButtonsTakePresses) {
  TableScene scene({1024, 768});
  scene.storeWhoPlaysFirst(true);
  scene.load();
  scene.finishDeal();
  const gameManagerScript& manager = scene.manager();
  const platform::Engine& engine = scene.harness.engine();
  platform::TextRenderer text;
  platform::DrawList frame;
  platform::buildDrawList(engine, text, frame);
  const nlohmann::json rects = dumpState(manager)["screenRects"];

  ASSERT_EQ(rects["cards"].size(), 52u);
  for (const CardsDetails& card : manager.listOfAllShuffledCards) {
    const std::string code = cardCode(manager.cardDealingOrder[card.cardRef]);
    SCOPED_TRACE(code);
    ASSERT_TRUE(rects["cards"].contains(code));
    const platform::Picture* face =
        card.cardObject->getComponent<platform::PictureRenderer>()->picture;
    EXPECT_TRUE(std::any_of(frame.quads.begin(), frame.quads.end(), [&](const auto& quad) {
      return quad.picture == face && sameRect(rects["cards"][code], quad.dest);
    }));
  }
  // The face-up card lies one card width right of the centre: 12.8 card widths fill 1024 pixels.
  EXPECT_EQ(rects["cards"][cardCode(manager.cardDealingOrder[51])],
            nlohmann::json({552.0, 328.0, 80.0, 112.0}));

  for (const char* name : {"newGameButton", "settingsButton", "statisticsButton", "storeButton",
                           "sortButtonObject", "mainButtonRef"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(rects["buttons"].contains(name));
    const nlohmann::json& r = rects["buttons"][name];
    const float x = r[0].get<float>() + r[2].get<float>() * 0.5f;
    const float y = r[1].get<float>() + r[3].get<float>() * 0.5f;
    const platform::UiHit hit =
        platform::uiHitTest(engine, {x, static_cast<float>(engine.screenHeight()) - y});
    ASSERT_NE(hit.button, nullptr);
    EXPECT_EQ(hit.button->name, name);
  }
  EXPECT_EQ(rects["panels"], nlohmann::json::object());
}

// The rectangles name buttons by their objects' names, so no two buttons of the scene share one
// (a button added later included).
TEST(StateDump, EveryButtonHasANameOfItsOwn) {
  TableScene scene;
  scene.load();
  std::set<std::string> names;
  int buttons = 0;
  scene.harness.engine().forEachComponent<platform::Button>([&](const platform::Button& button) {
    ++buttons;
    EXPECT_TRUE(names.insert(button.object().name).second) << button.object().name;
  });
  EXPECT_GT(buttons, 20);
}

// An open pop-up is listed with its buttons; the buttons of the table are listed by no panel.
TEST(StateDump, ScreenRectsListAnOpenPanelWithItsButtons) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  gameManagerScript& manager = scene.manager();
  manager.StartCoroutine(manager.ShowPopUp(manager.statisticsMenu, true));
  scene.harness.advanceSeconds(1.0);
  const nlohmann::json rects = dumpScreenRects(manager);
  ASSERT_EQ(rects["panels"].size(), 1u);
  const nlohmann::json& panel = rects["panels"]["statisticsMenu"];
  // 640 x 500 units of a canvas that fits 760 x 540 into 1280 x 720 by its height.
  EXPECT_TRUE(sameRect(panel["rect"], {213.33f, 26.67f, 853.33f, 666.67f})) << panel["rect"];
  EXPECT_EQ(panel["buttons"],
            nlohmann::json({"statisticsMenuResetButton", "statisticsMenuCloseButton"}));
  EXPECT_TRUE(rects["buttons"].contains("statisticsMenuCloseButton"));
  EXPECT_TRUE(rects["buttons"].contains("newGameButton"));
}

}  // namespace
}  // namespace game::test
