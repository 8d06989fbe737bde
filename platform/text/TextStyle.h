#pragma once
// How a label's text looks and where it sits in its rectangle.

#include "platform/render/Picture.h"

namespace platform {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  // Em size in pixels of the frame.
  float pixelSize = 16.0f;
  Color color;
  bool bold = false;
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
};

}  // namespace platform
