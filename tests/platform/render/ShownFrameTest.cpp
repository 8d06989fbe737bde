/*
 * Checks when a new draw list counts as the frame already shown. The tests build their lists
 * through one helper, hand one to remember() and ask matches() about another, so equality rests on
 * what the lists contain and not on which object they are. The shared picture's version is the one
 * input that lives outside the list.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/ShownFrame.h"

namespace platform {
namespace {

Picture card("card", 2, 2);

DrawList frame() {
  DrawList list;
  list.width = 1280;
  list.height = 720;
  list.quads.push_back({&card, {0, 0, 2, 2}, {10, 20, 30, 40}, {1, 1, 1, 1}});
  list.quads.push_back({nullptr, {}, {0, 0, 5, 5}, {0.5f, 0.5f, 0.5f, 1}});
  return list;
}

TEST(ShownFrame, NothingMatchesBeforeAFrameIsShown) {
  const ShownFrame shown;
  EXPECT_FALSE(shown.matches(DrawList{}));
}

TEST(ShownFrame, TheSameListMatchesAndEveryChangeOfWhatItDrawsDoesNot) {
  ShownFrame shown;
  shown.remember(frame());
  EXPECT_TRUE(shown.matches(frame()));
  const std::vector<std::pair<std::string, std::function<void(DrawList&)>>> changes{
      {"size", [](DrawList& l) { l.height = 721; }},
      {"clear", [](DrawList& l) { l.clear.g = 0.1f; }},
      {"one more quad", [](DrawList& l) { l.quads.push_back(l.quads.back()); }},
      {"moved", [](DrawList& l) { l.quads[0].dest.x += 1; }},
      {"source", [](DrawList& l) { l.quads[0].source.w = 1; }},
      {"tint", [](DrawList& l) { l.quads[1].color.a = 0.5f; }},
      {"picture", [](DrawList& l) { l.quads[1].picture = &card; }},
  };
  for (const auto& [name, change] : changes) {
    DrawList changed = frame();
    change(changed);
    EXPECT_FALSE(shown.matches(changed)) << name;
  }
}

TEST(ShownFrame, APictureRedrawnInPlaceNoLongerMatches) {
  ShownFrame shown;
  shown.remember(frame());
  // Both lists point to the same picture, so the version alone tells them apart. The version has
  // to be kept as it was at remember(); reading it through the pointer later would compare it with
  // itself.
  ++card.version;
  EXPECT_FALSE(shown.matches(frame()));
  shown.remember(frame());
  EXPECT_TRUE(shown.matches(frame()));
}

}  // namespace
}  // namespace platform
