#pragma once
// A UI text label: `text` drawn inside the element's rectangle with the given alignment.
// fontSize is in canvas units (pixels = fontSize * the element's pixels per unit). Lines break at
// '\n'.

#include <string>
#include <utility>

#include "platform/render/Picture.h"
#include "platform/scene/Component.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

namespace platform {

class TextLabel final : public Component {
 public:
  TextLabel() = default;
  explicit TextLabel(std::string shown, float size = 24.0f)
      : text(std::move(shown)), fontSize(size) {}

  std::string text;
  float fontSize = 24.0f;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  bool bold = false;
  HorizontalAlign horizontalAlign = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  // Takes pointer hits (see Image::raycastTarget); off by default.
  bool raycastTarget = false;

  // The glyphs as last drawn, kept by the draw list builder while nothing they depend on changes.
  mutable LaidOutText laidOut;
};

}  // namespace platform
