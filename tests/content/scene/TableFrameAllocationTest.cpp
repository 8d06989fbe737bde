// The settled table, with its shadows, pile edges and signs, the opponent's captions and the turn
// line, allocates nothing in a frame in which nothing changes (the allocation counter replaces
// operator new in this test binary).

#include <gtest/gtest.h>

#include "platform/render/DrawListBuilder.h"
#include "platform/testing/AllocationCounter.h"
#include "platform/text/TextRenderer.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

TEST(TableFrameAllocation, ASettledTableAllocatesNothing) {
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  // The songs follow game time and the test mixer records what it plays; without music a frame
  // plays nothing.
  scene.preferences.setInt("noMusic", 1);
  scene.load();
  platform::TextRenderer text;
  platform::DrawList list;
  scene.harness.backend().onRender = [&](platform::Engine& e) {
    platform::buildDrawList(e, text, list);
  };
  scene.finishDeal();
  // The lit signs have breathed and hold still.
  scene.harness.advanceSeconds(5.0);
  const std::uint64_t before = platform::allocationCount();
  scene.harness.step(30);
  EXPECT_EQ(platform::allocationCount() - before, 0u);
  EXPECT_GT(list.quads.size(), 80u);
}

// After the opponent's answer to the first card, with its caption and the turn line written.
TEST(TableFrameAllocation, ASettledTableWithCaptionsAllocatesNothing) {
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.preferences.setInt("noMusic", 1);
  scene.load();
  platform::TextRenderer text;
  platform::DrawList list;
  scene.harness.backend().onRender = [&](platform::Engine& e) {
    platform::buildDrawList(e, text, list);
  };
  scene.finishDeal();
  ASSERT_TRUE(scene.harness.pressObject("mainButtonRef"));
  gameManagerScript& m = scene.manager();
  ASSERT_TRUE(scene.harness.runUntil(
      [&m] { return m.gameStatus != GameStatus::kOpponentsTurn && m.moveLog.events.size() > 1; },
      600));
  scene.harness.advanceSeconds(6.0);
  const auto written = [&scene](const char* name) {
    return scene.harness.engine().find(name)->getComponent<platform::TextLabel>()->text;
  };
  ASSERT_NE(written("opponentCaption"), "");
  ASSERT_NE(written("turnLine"), "");
  const std::uint64_t before = platform::allocationCount();
  scene.harness.step(30);
  EXPECT_EQ(platform::allocationCount() - before, 0u);
}

}  // namespace
}  // namespace game::test
