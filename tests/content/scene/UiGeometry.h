#pragma once
// Rectangle, hierarchy and layout checks shared by the menu and panel tests: half a pixel of
// slack, so edges that touch neither stick out nor overlap.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TextLabel.h"

namespace game::test {

inline bool isUnder(const platform::SceneObject& object, const platform::SceneObject* ancestor) {
  for (const platform::SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

inline bool inside(const platform::Rect& inner, const platform::Rect& outer) {
  constexpr float slack = 0.5f;
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

inline bool overlap(const platform::Rect& a, const platform::Rect& b) {
  constexpr float touch = 0.5f;
  return a.x + touch < b.x + b.width && b.x + touch < a.x + a.width &&
         a.y + touch < b.y + b.height && b.y + touch < a.y + a.height;
}

// The label shows `shown` inside its rectangle, which lies in `frame`, at a size that can be read.
inline void expectTextFits(const platform::TextRenderer& text, const platform::TextLabel& label,
                           const std::string& shown, const platform::Rect& frame,
                           const platform::Rect& screen) {
  SCOPED_TRACE(label.object().name + ": " + shown.substr(0, 40));
  const auto placed = platform::resolveUi(label.object(), {screen.width, screen.height});
  ASSERT_TRUE(placed.has_value());
  const float pixels = label.fontSize * placed->unitScale.y;
  EXPECT_GE(pixels, 16.0f);
  const platform::TextSize size = measureText(text, shown, pixels, label.bold);
  EXPECT_LE(size.width, std::min(placed->rect.width, frame.width));
  EXPECT_LE(size.height, placed->rect.height);
  EXPECT_TRUE(inside(placed->rect, frame));
}

struct PanelCheck {
  // A part of the panel left out of the check (shown only on demand, say).
  const platform::SceneObject* skipped = nullptr;
  // Objects that may not cover the others besides the panel's own texts and every button.
  std::function<bool(const platform::SceneObject&)> alsoAPiece;
  // Called for every object of the panel that is checked.
  std::function<void(platform::SceneObject&)> eachObject;
};

// Every element of a pop-up lies on the screen and inside the pop-up; no two of its own texts or
// buttons (or the pieces the check adds) cover each other. Leaves the pop-up active.
inline void expectPanelLaidOut(platform::Engine& engine, platform::SceneObject& panel,
                               const platform::Rect& screen, const PanelCheck& check = {}) {
  panel.setActive(true);
  const platform::Rect frame = *platform::uiScreenRect(engine, panel);
  EXPECT_TRUE(inside(frame, screen));
  std::vector<std::pair<std::string, platform::Rect>> pieces;
  engine.forEachObject([&](platform::SceneObject& object) {
    if (!isUnder(object, &panel)) return;
    if (check.skipped != nullptr && (&object == check.skipped || isUnder(object, check.skipped))) {
      return;
    }
    const platform::Rect rect = *platform::uiScreenRect(engine, object);
    EXPECT_TRUE(inside(rect, frame)) << object.name;
    const bool label = object.getComponent<platform::TextLabel>() != nullptr;
    const bool button = object.getComponent<platform::Button>() != nullptr;
    if ((label && object.parent() == &panel) || button ||
        (check.alsoAPiece && check.alsoAPiece(object))) {
      pieces.emplace_back(object.name, rect);
    }
    if (check.eachObject) check.eachObject(object);
  });
  for (std::size_t a = 0; a < pieces.size(); ++a) {
    for (std::size_t b = a + 1; b < pieces.size(); ++b) {
      EXPECT_FALSE(overlap(pieces[a].second, pieces[b].second))
          << pieces[a].first << " and " << pieces[b].first;
    }
  }
}

}  // namespace game::test
