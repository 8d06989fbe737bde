// The first-card offer that opens when the deal has ended: the main button shows "PASS" right of
// the piles, the help text is written, and the outline lights the main player, whoever was offered
// the card first.

#include <gtest/gtest.h>

#include "game/table/StateDump.h"
#include "game/turn/GameStatus.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

struct OfferCase {
  bool mainPlayerFirst;
  const char* helpText;
  const char* opponentPass;  // the opponent's "PASS" label when the offer opens
};

// A short, stable label in the test's listing.
void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << (c.mainPlayerFirst ? "main player" : "opponent") << " offered first";
}

class FirstCardOffer : public ::testing::TestWithParam<OfferCase> {
 protected:
  void SetUp() override {
    scene.storeWhoPlaysFirst(GetParam().mainPlayerFirst);
    scene.load();
  }
  gameManagerScript& manager() { return scene.manager(); }
  TableScene scene;
};

TEST_P(FirstCardOffer, OpensWhenTheFaceUpCardHasLanded) {
  const OfferCase c = GetParam();
  EXPECT_FALSE(manager().mainButtonRef->activeSelf());
  EXPECT_EQ(manager().outlinesForPic[0]->activeSelf(), c.mainPlayerFirst);
  ASSERT_TRUE(scene.harness.runUntil([&] { return !manager().cardArdBeingDealedAtTheStart; }));

  EXPECT_TRUE(manager().mainButtonRef->activeSelf());
  EXPECT_EQ(dumpState(manager())["labels"]["mainButtonRef"], "PASS");
  EXPECT_EQ(manager().mainButtonRef->getComponent<platform::RectTransform>()->anchoredPosition,
            (platform::Vec2{200.0f, 0.0f}));
  EXPECT_EQ(manager().helpTextObject->getComponent<platform::TextLabel>()->text, c.helpText);
  EXPECT_TRUE(manager().outlinesForPic[0]->activeSelf());
  EXPECT_FALSE(manager().outlinesForPic[1]->activeSelf());
  EXPECT_EQ(manager().passMOText->text, c.opponentPass);
  EXPECT_EQ(manager().gameStatus, GameStatus::kFirstCardOffer);
  // Not an important message: the help label stays hidden.
  EXPECT_TRUE(manager().setHelpTextActiveRoutineIsRunning);
  EXPECT_FALSE(manager().helpTextContainerObject->activeSelf());
  scene.harness.advanceSeconds(0.25);
  EXPECT_FALSE(manager().setHelpTextActiveRoutineIsRunning);

  // A "PASS" label shows for 3 s.
  scene.harness.advanceSeconds(2.7);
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

}  // namespace
}  // namespace game::test
