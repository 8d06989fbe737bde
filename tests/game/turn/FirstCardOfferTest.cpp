// The first-card offer that opens when the deal has ended, its four roads (who is offered first,
// take or pass) and the double pass with its automatic draw.

#include <gtest/gtest.h>

#include "game/table/StateDump.h"
#include "game/turn/GameStatus.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

// One row for each player who can be offered the card first. The opponent is scripted to pass, so
// in both rows the main player ends up with the offer, and the rows differ in the help text and
// the opponent's label.
struct OfferCase {
  bool mainPlayerFirst;
  const char* helpText;
  const char* opponentPass;  // the opponent's "PASS" label when the offer opens
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of OfferCase; without it a failure would print the row as raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << (c.mainPlayerFirst ? "main player" : "opponent") << " offered first";
}

class FirstCardOffer : public ::testing::TestWithParam<OfferCase> {
 protected:
  gameManagerScript& manager() { return scene.manager(); }
  TurnScene scene;
};

// The opponent, offered first, passes the face-up KC; the outline then lights the main player,
// whoever was offered the card first.
TEST_P(FirstCardOffer, OpensWhenTheFaceUpCardHasLanded) {
  const OfferCase c = GetParam();
  scene.load(offeredFirst(kOpponentPasses, c.mainPlayerFirst));

  EXPECT_TRUE(manager().mainButtonRef->activeSelf());
  EXPECT_EQ(dumpState(manager())["labels"]["mainButtonRef"], "PASS");
  EXPECT_EQ(manager().mainButtonRef->getComponent<platform::RectTransform>()->anchoredPosition,
            (platform::Vec2{200.0f, 0.0f}));
  EXPECT_EQ(scene.helpText(), c.helpText);
  EXPECT_TRUE(scene.mainPlayerOutlined());
  EXPECT_EQ(manager().passMOText->text, c.opponentPass);
  EXPECT_EQ(manager().gameStatus, GameStatus::kFirstCardOffer);
  // The text is written but its label stays hidden, as only an important message shows it.
  EXPECT_FALSE(scene.helpShown());
  EXPECT_EQ(scene.litAreas(), std::vector<int>{1});

  // A "PASS" label shows for 3 s from the deal's end.
  scene.harness.advanceSeconds(2.6);
  // Still up after 2.6 s and gone after 2.7 s: for a 3 s label this means load() returns 0.3 to
  // 0.4 s after the deal's end, so a change to how long load() runs on can break these checks.
  // With the main player first the label is empty throughout.
  EXPECT_EQ(manager().passMOText->text, c.opponentPass);
  scene.harness.advanceSeconds(0.1);
  EXPECT_EQ(manager().passMOText->text, "");
  EXPECT_EQ(manager().passMPText->text, "");
}

INSTANTIATE_TEST_SUITE_P(
    WhoIsOffered, FirstCardOffer,
    ::testing::Values(OfferCase{true, "Draw this first card or pass.", ""},
                      OfferCase{false, "Your Opponent has passed.\nDraw this first card or pass.",
                                "PASS"}),
    [](const auto& info) { return info.param.mainPlayerFirst ? "MainPlayer" : "Opponent"; });

// Nothing is for the road where the opponent takes the card before the main player is asked.
enum class Press { Nothing, FaceUpCard, Pass };

struct RoadCase {
  const char* name;
  Deal deal;
  Press press;
  // The whole log, joined by "; ". "take" is the face-up card accepted during the offer, and
  // "forced" marks the automatic draw after two passes.
  const char* moves;
  int status;  // 1.5 s after the press
  bool mainPlayerOutlined;
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

class OfferRoad : public ::testing::TestWithParam<RoadCase> {
 protected:
  TurnScene scene;
};

TEST_P(OfferRoad, EndsInTheTurnItsChoicesGive) {
  const RoadCase c = GetParam();
  scene.load(c.deal);
  gameManagerScript& m = scene.manager();
  if (c.press == Press::FaceUpCard) {
    ASSERT_TRUE(scene.press(m.listOfCardsInTheDiscardPileRef.back()));
  } else if (c.press == Press::Pass) {
    ASSERT_TRUE(scene.pressMainButton());
  }
  // Has to outlast the automatic draw, which comes 1 s after the second pass.
  scene.harness.advanceSeconds(1.5);
  EXPECT_EQ(scene.moves(), c.moves);
  EXPECT_EQ(m.gameStatus, c.status);
  EXPECT_EQ(scene.mainPlayerOutlined(), c.mainPlayerOutlined);
  // In state 2 the main player has drawn and not yet discarded, hence 11 cards. In state 1 the
  // opponent has finished its turn, so both hands are back at 10.
  EXPECT_EQ(m.listOfCardsInTheMainPlayerHandRef.size(), c.status == 2 ? 11 : 10);
  EXPECT_EQ(m.listOfCardsInTheMainOpponentHandRef.size(), 10);
  EXPECT_FALSE(m.mainButtonRef->activeSelf());
  scene.expectEveryCardOnce();
}

// Three endings for each player offered first: the first takes, the second takes, or both pass.
// After two passes the forced draw falls to whoever was offered the card first. The outline is on
// the main player in each row, because each road comes round to that player's move.
INSTANTIATE_TEST_SUITE_P(
    FourRoads, OfferRoad,
    ::testing::Values(
        RoadCase{"MainPlayerTakes", kOpponentPasses, Press::FaceUpCard, "MP take discard", 2, true},
        RoadCase{"MainPlayerPassesOpponentTakes", kOpponentTakes, Press::Pass,
                 "MP pass; MO take discard; MO discard discard", 1, true},
        RoadCase{"BothPassMainPlayerFirst", kOpponentPasses, Press::Pass,
                 "MP pass; MO pass; MP draw stock forced", 2, true},
        RoadCase{"OpponentTakes", offeredFirst(kOpponentTakes, false), Press::Nothing,
                 "MO take discard; MO discard discard", 1, true},
        RoadCase{"OpponentPassesMainPlayerTakes", offeredFirst(kOpponentPasses, false),
                 Press::FaceUpCard, "MO pass; MP take discard", 2, true},
        RoadCase{"BothPassOpponentFirst", offeredFirst(kOpponentPasses, false), Press::Pass,
                 "MO pass; MP pass; MO draw stock forced; MO discard discard", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

class DoublePass : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(kOpponentPasses);
    scene.harness.advanceSeconds(0.3);
    ASSERT_TRUE(scene.pressMainButton());
    // Read straight after the press, so the tests measure their waits from the pass and not from
    // the deal.
    passedAt = scene.harness.engine().time();
  }
  gameManagerScript& manager() { return scene.manager(); }
  TurnScene scene;
  double passedAt = 0.0;
};

// The offer's click area stays lit through the wait, the opponent's "PASS" shows 0.5 s after the
// main player's, and the top stock card arrives 1 s after the pass.
TEST_F(DoublePass, DrawsTheTopStockCardOneSecondAfterThePass) {
  // The top of the stock is the back of the list. It has to be read now, before the automatic draw
  // removes it.
  const int top = manager().listOfCardsInStockPile.back();
  EXPECT_EQ(manager().gameStatus, GameStatus::kMainPlayerMustDrawFromStock);
  EXPECT_EQ(scene.helpText(), "Your Opponent has passed.\nDraw a card from the stock pile.");
  EXPECT_EQ(manager().passMPText->text, "PASS");
  EXPECT_FALSE(manager().mainButtonRef->activeSelf());
  EXPECT_TRUE(scene.mainPlayerOutlined());

  // The checks fall at 0.45, 0.55, 0.95 and 1.05 s after the pass, on either side of the label at
  // 0.5 s and the draw at 1 s.
  scene.harness.advanceSeconds(0.45);
  EXPECT_EQ(manager().passMOText->text, "");
  scene.harness.advanceSeconds(0.1);
  EXPECT_EQ(manager().passMOText->text, "PASS");
  EXPECT_EQ(scene.litAreas(), std::vector<int>{1});
  scene.harness.advanceSeconds(0.4);
  EXPECT_EQ(manager().gameStatus, GameStatus::kMainPlayerMustDrawFromStock);
  scene.harness.advanceSeconds(0.1);
  EXPECT_EQ(manager().gameStatus, GameStatus::kMainPlayerDiscards);
  EXPECT_TRUE(manager().listOfCardsInTheMainPlayerHandRef.contains(top));
  // 52 cards less two hands of 10 and the face-up card leave 31 in the stock; the draw makes it
  // 30.
  EXPECT_EQ(manager().stockPileCountText->text, "30");
  const MoveEvent& draw = manager().moveLog.events.back();
  EXPECT_NEAR(draw.t - passedAt, 1.0, 0.02);
  EXPECT_TRUE(draw.forced);
  // The help routine started by the draw holds its step for 0.2 s before the offer's area is seen
  // to go dark.
  scene.harness.advanceSeconds(0.25);
  EXPECT_EQ(scene.litAreas(), std::vector<int>{});
}

// The main player who touches the stock during the wait gets that card and no other.
TEST_F(DoublePass, ATouchOnTheStockDuringTheWaitIsTheOnlyCard) {
  scene.harness.advanceSeconds(0.3);
  ASSERT_TRUE(scene.pressStock());
  EXPECT_EQ(manager().gameStatus, GameStatus::kMainPlayerDiscards);
  scene.harness.advanceSeconds(1.0);
  // It is now 1.3 s after the pass, beyond the moment of the automatic draw. A second card would
  // make 12 here and add a "forced" draw to the log.
  EXPECT_EQ(manager().listOfCardsInTheMainPlayerHandRef.size(), 11);
  EXPECT_EQ(manager().listOfCardsInStockPile.size(), 30u);
  EXPECT_EQ(scene.moves(), "MP pass; MO pass; MP draw stock");
  scene.expectEveryCardOnce();
}

TEST(MainButtonPass, ActsOnlyDuringTheOffer) {
  TurnScene scene;
  scene.load(kOpponentPasses);
  // Each turn state but 0, the offer. The method is called directly, so the result does not depend
  // on whether the button is shown.
  for (const int status : {-1, 1, 2, 3}) {
    scene.manager().gameStatus = status;
    scene.manager().MainButtonToDo();
    EXPECT_EQ(scene.manager().gameStatus, status);
  }
  // One look at the log covers all four calls, since a pass in any of them would have left an
  // entry.
  EXPECT_EQ(scene.moves(), "");
  EXPECT_EQ(scene.manager().passMPText->text, "");
}

}  // namespace
}  // namespace game::test
