#pragma once
// What the UI queries of Layout.h keep from call to call: the active canvases, their paint order,
// each canvas's elements in paint order and those of them that may take pointer hits. All of it
// follows from the hierarchy alone (which objects exist, are active, hang where and carry which
// components), so it is kept while the engine's hierarchy version stays the same; the canvases'
// sort keys (mode, sort order, depth), which change without it, are checked on every use.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

class Button;
class Canvas;
class Image;
class RectTransform;
class SceneObject;
class TextLabel;

struct UiCache {
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

  // An element that carries a Button, an Image or a TextLabel, and the button a hit on it presses.
  struct HitCandidate {
    SceneObject* element = nullptr;
    const Image* image = nullptr;
    const TextLabel* label = nullptr;
    bool hasButton = false;
    SceneObject* button = nullptr;
    // Its placing steps in CanvasLists::steps.
    std::size_t firstStep = 0;
    std::size_t stepCount = 0;
  };
  // An object with a rectangle on the way from a canvas object down to an element.
  struct Step {
    const SceneObject* object = nullptr;
    const RectTransform* rect = nullptr;
  };
  struct CanvasLists {
    const Canvas* canvas = nullptr;
    std::uint64_t version = kNever;
    std::vector<SceneObject*> elements;    // paint order
    std::vector<HitCandidate> candidates;  // topmost first
    std::vector<Step> steps;
    // The canvas the elements are placed by: the first on the canvas object.
    const Canvas* placing = nullptr;
  };
  struct SortKey {
    bool world = false;
    int sortOrder = 0;
    float z = 0.0f;
    bool operator==(const SortKey&) const = default;
  };

  std::uint64_t version = kNever;
  std::vector<Canvas*> active;      // on objects active in the hierarchy, creation order
  std::vector<SortKey> sortedKeys;  // `active`'s keys when `sorted` was made
  std::vector<Canvas*> sorted;      // paint order
  bool sortedValid = false;
  std::vector<CanvasLists> perCanvas;
};

}  // namespace platform
