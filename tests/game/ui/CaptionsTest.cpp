// The captions of the opponent's moves: the text of each kind of move, and on the real table the
// newest caption over the one before it, held until the opponent's next move, as the state dump
// lists them.

#include <numeric>

#include <gtest/gtest.h>

#include "game/table/StateDump.h"
#include "game/ui/Captions.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

struct CaptionCase {
  const char* who;
  const char* what;
  int card;  // the card's face number (the deck below deals card reference = face number)
  const char* pile;
  const char* before;  // the move before it in the log, "" for none
  const char* caption;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
  *os << c.who << " " << c.what << " " << c.pile << " after " << c.before;
}

class CaptionText : public ::testing::TestWithParam<CaptionCase> {};

// Faces: 9C is 8, QD 24, AS 26, 7H 45, TH 48.
TEST_P(CaptionText, NamesTheMoveAndItsCardAsTheCornerShowsIt) {
  const CaptionCase c = GetParam();
  gameManagerScript manager{platform::Services{}};
  manager.cardDealingOrder.resize(kNumberOfCards);
  std::iota(manager.cardDealingOrder.begin(), manager.cardDealingOrder.end(), 0);
  std::vector<MoveEvent> events;
  if (*c.before != '\0') {
    MoveEvent before;
    before.who = "MO";
    before.what = c.before;
    events.push_back(before);
  }
  MoveEvent event;
  event.who = c.who;
  event.what = c.what;
  event.card = c.card;
  event.pile = c.pile;
  events.push_back(event);
  EXPECT_EQ(captionOf(manager, events, events.size() - 1), c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMove, CaptionText,
    ::testing::Values(CaptionCase{"MO", "take", 8, "discard", "", "Took 9\u2663"},
                      CaptionCase{"MO", "draw", 24, "discard", "", "Took Q\u2666"},
                      CaptionCase{"MO", "draw", 26, "stock", "", "Drew from the stock"},
                      CaptionCase{"MO", "discard", 45, "discard", "draw", "Discarded 7\u2665"},
                      CaptionCase{"MO", "discard", 48, "discard", "", "Discarded 10\u2665"},
                      CaptionCase{"MO", "pass", -1, "", "", "Passed"},
                      CaptionCase{"MO", "knock", -1, "", "draw", "Knocked"},
                      // The knock says it; the main player's moves and a draw ending have none.
                      CaptionCase{"MO", "discard", 26, "discard", "knock", ""},
                      CaptionCase{"MO", "draw-ending", -1, "", "discard", ""},
                      CaptionCase{"MP", "draw", 26, "stock", "", ""},
                      CaptionCase{"MP", "discard", 45, "discard", "", ""},
                      CaptionCase{"MP", "pass", -1, "", "", ""}));

TEST(CardName, EveryRankAndSuitAsTheCornerShowsThem) {
  EXPECT_EQ(cardName(0), "A\u2663");
  EXPECT_EQ(cardName(13 + 9), "10\u2666");
  EXPECT_EQ(cardName(26 + 10), "J\u2660");
  EXPECT_EQ(cardName(39 + 12), "K\u2665");
  EXPECT_EQ(cardName(52), "");
}

// The scripted hand of MoveLogTest: both pass, the main player is dealt the top stock card and
// discards QC; the opponent draws from the stock and discards KH; the main player takes KH and
// discards QD; the opponent takes QD, knocks and discards 8S.
TEST(OpponentCaptions, TheNewestOverTheOneBeforeUntilTheNextMove) {
  TurnScene scene;
  scene.load(kOpponentPasses);
  gameManagerScript& m = scene.manager();
  const auto* newest =
      scene.harness.engine().find("opponentCaption")->getComponent<platform::TextLabel>();
  const auto* before =
      scene.harness.engine().find("opponentEarlierCaption")->getComponent<platform::TextLabel>();
  const auto shown = [&] { return newest->text + " / " + before->text; };
  EXPECT_EQ(shown(), " / ");

  ASSERT_TRUE(scene.pressMainButton());
  scene.harness.step();
  EXPECT_EQ(shown(), "Passed / ");
  scene.harness.advanceSeconds(1.4);
  ASSERT_TRUE(scene.press(scene.ref("QC")));
  // Until the opponent moves, its pass stays, whatever the main player does.
  EXPECT_EQ(shown(), "Passed / ");
  // The draw and the discard are logged in one frame; the discard's caption waits for its card to
  // leave the hand, after the drawn card's flight.
  for (int frame = 0; frame < 600 && m.moveLog.events.size() < 6; ++frame) {
    scene.harness.step();
  }
  ASSERT_EQ(m.moveLog.events.size(), 6u);
  scene.harness.step();
  EXPECT_EQ(shown(), "Drew from the stock / Passed");
  const platform::SceneObject* discarded = m.listOfAllShuffledCards[scene.ref("KH")].cardObject;
  const platform::Vec3 inTheHand = discarded->position;
  int framesWaited = 0;
  while (discarded->position == inTheHand && framesWaited < 600) {
    EXPECT_EQ(shown(), "Drew from the stock / Passed");
    scene.harness.step();
    ++framesWaited;
  }
  EXPECT_GT(framesWaited, 1);
  scene.harness.step();  // the captions read the frame's flights in the next frame
  EXPECT_EQ(shown(), "Discarded K\u2665 / Drew from the stock");
  scene.harness.advanceSeconds(1.5);
  EXPECT_EQ(shown(), "Discarded K\u2665 / Drew from the stock");
  ASSERT_TRUE(scene.press(scene.ref("KH")));
  scene.harness.advanceSeconds(0.4);
  ASSERT_TRUE(scene.press(scene.ref("QD")));
  scene.harness.advanceSeconds(0.3);
  EXPECT_EQ(shown(), "Discarded K\u2665 / Drew from the stock");
  scene.harness.advanceSeconds(1.0);
  ASSERT_TRUE(m.handIsFinished);
  EXPECT_EQ(shown(), "Knocked / Took Q\u2666");

  // The dump lists every caption at the time of its move; the hand's record the same.
  const nlohmann::json captions = dumpState(m)["captions"];
  const std::vector<MoveEvent>& e = m.moveLog.events;
  const nlohmann::json expected = {{{"t", e[1].t}, {"text", "Passed"}},
                                   {{"t", e[4].t}, {"text", "Drew from the stock"}},
                                   {{"t", e[5].t}, {"text", "Discarded K\u2665"}},
                                   {{"t", e[8].t}, {"text", "Took Q\u2666"}},
                                   {{"t", e[9].t}, {"text", "Knocked"}}};
  EXPECT_EQ(captions, expected);
  EXPECT_EQ(dumpHand(m)["captions"], expected);
}

}  // namespace
}  // namespace game::test
