// The settled table, with its shadows, pile edges and signs, allocates nothing in a frame in which
// nothing changes (the allocation counter replaces operator new in this test binary).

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

}  // namespace
}  // namespace game::test
