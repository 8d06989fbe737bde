// Per-frame pointer state from queued raw events.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Pointer.h"
#include "platform/testing/TestHarness.h"

namespace platform {
namespace {

using Kind = PointerEvent::Kind;

// One frame's expected state: D went down, U went up, H held, - nothing; then the position.
struct FrameState {
  const char* flags;
  Vec2 position;
};

// expected may be longer than eventsPerFrame: the extra frames get no new events and show what the
// pointer held back from earlier ones.
struct PointerCase {
  const char* name;
  std::vector<std::vector<PointerEvent>> eventsPerFrame;  // events arriving before each frame
  std::vector<FrameState> expected;
};

// Letters are added in the order D, U, H, so the table must write a press as "DH", not "HD".
std::string flagsOf(const Pointer& p) {
  std::string s;
  if (p.wentDown()) s += 'D';
  if (p.wentUp()) s += 'U';
  if (p.held()) s += 'H';
  return s.empty() ? "-" : s;
}

class PointerFrames : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerFrames, DeriveOneTransitionPerFrame) {
  const PointerCase& tc = GetParam();
  Pointer pointer;
  for (std::size_t f = 0; f < tc.expected.size(); ++f) {
    if (f < tc.eventsPerFrame.size()) {
      for (const PointerEvent& e : tc.eventsPerFrame[f]) {
        pointer.queue(e);
      }
    }
    // Events are queued before the frame begins, because beginFrame() is what turns the queue into
    // this frame's state.
    pointer.beginFrame();
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    EXPECT_EQ(flagsOf(pointer), tc.expected[f].flags);
    EXPECT_EQ(pointer.position(), tc.expected[f].position);
  }
  // A case has to list enough frames to use up its events, or the leftovers fail here.
  EXPECT_EQ(pointer.queued(), 0u);
}

// A frame takes queued events until a second transition would follow the first; that one and all
// behind it wait. So Down, Up, Down, Up queued together spread over four frames, while a Move
// after a Down still counts in the same frame, giving {5, 5} in the drag case. An Up without a
// press sets no flag but does move the position, and so does a second Down while held: the press
// at {4, 4} ends at {5, 5}.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerFrames,
    ::testing::Values(
        PointerCase{"press_over_frames",
                    {{{Kind::Down, 10, 20}}, {}, {{Kind::Up, 11, 21}}, {}},
                    {{"DH", {10, 20}}, {"H", {10, 20}}, {"U", {11, 21}}, {"-", {11, 21}}}},
        PointerCase{"down_and_up_in_one_frame",
                    {{{Kind::Down, 5, 6}, {Kind::Up, 7, 8}}},
                    {{"DH", {5, 6}}, {"U", {7, 8}}, {"-", {7, 8}}}},
        PointerCase{"two_presses_in_one_frame",
                    {{{Kind::Down, 1, 1}, {Kind::Up, 2, 2}, {Kind::Down, 3, 3}, {Kind::Up, 4, 4}}},
                    {{"DH", {1, 1}}, {"U", {2, 2}}, {"DH", {3, 3}}, {"U", {4, 4}}, {"-", {4, 4}}}},
        PointerCase{
            "drag_moves_while_held",
            {{{Kind::Down, 0, 0}, {Kind::Move, 5, 5}}, {{Kind::Move, 9, 9}}, {{Kind::Up, 9, 9}}},
            {{"DH", {5, 5}}, {"H", {9, 9}}, {"U", {9, 9}}}},
        PointerCase{"moves_before_a_down_are_taken",
                    {{{Kind::Move, 3, 3}}, {{Kind::Move, 4, 4}, {Kind::Down, 5, 5}}},
                    {{"-", {3, 3}}, {"DH", {5, 5}}}},
        PointerCase{"up_without_down_is_dropped",
                    {{{Kind::Up, 3, 3}}, {{Kind::Down, 4, 4}, {Kind::Down, 5, 5}}},
                    {{"-", {3, 3}}, {"DH", {5, 5}}}},
        PointerCase{"events_after_a_deferred_up_keep_their_order",
                    {{{Kind::Down, 1, 1}, {Kind::Up, 2, 2}, {Kind::Move, 3, 3}}},
                    {{"DH", {1, 1}}, {"U", {3, 3}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A mouse hovers where it last moved; a finger, and a mouse that left the screen, hover nothing.
TEST(PointerHover, OnlyAMouseOnTheScreenHovers) {
  Pointer pointer;
  // Before the first event there is no known mouse position, so nothing hovers.
  pointer.beginFrame();
  EXPECT_FALSE(pointer.hovering());
  pointer.queue({Kind::Move, 4, 5});
  pointer.beginFrame();
  EXPECT_TRUE(pointer.hovering());
  // The coordinates of a Leave are not taken over: the position stays at the last move, {4, 5}.
  pointer.queue({Kind::Leave, 0, 0});
  pointer.beginFrame();
  EXPECT_FALSE(pointer.hovering());
  EXPECT_EQ(pointer.position(), (Vec2{4, 5}));
  pointer.queue({Kind::Move, 6, 7});
  pointer.beginFrame();
  EXPECT_TRUE(pointer.hovering());
  // The fourth field marks the event as a finger's. It ends the hover the mouse had, yet still
  // counts as a press.
  pointer.queue({Kind::Down, 8, 9, true});
  pointer.beginFrame();
  EXPECT_FALSE(pointer.hovering());
  EXPECT_TRUE(pointer.wentDown());
}

TEST(PointerInEngine, TheEngineFeedsBackendEventsEachFrame) {
  TestHarness h;
  // Both events fall in frame 2, and the backend hands them over together. The pointer holds the
  // release back, so the press is seen in frame 2 at {100, 50} and the release in frame 3 at {110,
  // 60}.
  h.backend().pointerDownAt(2, 100, 50);
  h.backend().pointerUpAt(2, 110, 60);
  h.step();
  EXPECT_FALSE(h.engine().pointer().wentDown());
  h.step();
  EXPECT_TRUE(h.engine().pointer().wentDown());
  EXPECT_TRUE(h.engine().pointer().held());
  EXPECT_EQ(h.engine().pointer().position(), (Vec2{100, 50}));
  h.step();
  EXPECT_TRUE(h.engine().pointer().wentUp());
  EXPECT_FALSE(h.engine().pointer().held());
  EXPECT_EQ(h.engine().pointer().position(), (Vec2{110, 60}));
}

}  // namespace
}  // namespace platform
