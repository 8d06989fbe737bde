#pragma once
// A UI rectangle, placed relative to its parent's rectangle:
//   - anchorMin / anchorMax: fractions (0..1) of the parent rectangle; equal anchors pin a point,
//     different anchors stretch the rectangle with the parent
//   - sizeDelta: size added to the anchor rectangle (with equal anchors: the size itself)
//   - pivot: fraction (0..1) of this rectangle that anchoredPosition places
//   - anchoredPosition: the pivot's offset from the anchor reference point (the point of the
//     anchor rectangle at the pivot's fractions)
//   - the object's localScale (x, y) scales the rectangle, and everything under it, about the pivot
// Units are the canvas's (see Canvas.h); resolveUi() in Layout.h turns them into pixels.
// On an object outside any canvas (a card template, say) it is plain data: rect size = sizeDelta.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class RectTransform final : public Component {
 public:
  RectTransform() = default;
  // Anchored at the parent's centre, pivot at the centre.
  RectTransform(Vec2 position, Vec2 size) : anchoredPosition(position), sizeDelta(size) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100.0f, 100.0f};

  // Anchors at 0 and 1, no size delta: the rectangle is its parent's.
  void stretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
  }
};

}  // namespace platform
