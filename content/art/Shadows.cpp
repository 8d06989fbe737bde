#include "content/art/Shadows.h"

#include <algorithm>
#include <cmath>

#include "content/art/Canvas.h"
#include "content/art/CardSize.h"

namespace content {

namespace {

// The cards' corner radius, in card widths.
constexpr float kCornerRadius = 0.067f;

// Signed distance from a rounded rectangle of half size (hw, hh) centred on (cx, cy).
float roundedBoxDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
  const float qx = std::abs(x - cx) - hw + r;
  const float qy = std::abs(y - cy) - hh + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

platform::Picture buildCardShadow() {
  const float scale = static_cast<float>(kDepthPixelsPerUnit);
  const float margin = kCardShadowMargin * scale;
  const int w = static_cast<int>(std::lround((kCardWidth + 2.0f * kCardShadowMargin) * scale));
  const int h = static_cast<int>(std::lround((kCardHeight + 2.0f * kCardShadowMargin) * scale));
  Canvas c(w, h);
  const Color black{0.0f, 0.0f, 0.0f, 1.0f};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Full a little inside the card's edge, gone at the margin, with a smooth shoulder at both
      // ends so that no line shows where it starts or stops.
      const float d = roundedBoxDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                         static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f,
                                         kCardWidth * scale * 0.5f, kCardHeight * scale * 0.5f,
                                         kCornerRadius * scale);
      const float t = std::clamp((margin - d) / (margin * 1.4f), 0.0f, 1.0f);
      const float a = t * t * (3.0f - 2.0f * t);
      if (a > 0.002f) {
        c.blend(x, y, black, a);
      }
    }
  }
  return c.toPicture("cardShadow");
}

platform::Picture buildCardEdge() {
  // Fine enough for a rim thinner than the step between two stock layers.
  const float scale = 4.0f * static_cast<float>(kDepthPixelsPerUnit);
  const int w = static_cast<int>(std::lround(kCardWidth * scale));
  const int h = static_cast<int>(std::lround(kCardHeight * scale));
  Canvas c(w, h);
  const Color paper{0.97f, 0.96f, 0.93f, 1.0f};
  const Color rim{0.62f, 0.62f, 0.64f, 1.0f};
  const float rimWidth = 1.0f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float d = roundedBoxDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                         static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f,
                                         static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f,
                                         kCornerRadius * scale);
      const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (inside <= 0.0f) continue;
      const float onRim = std::clamp(rimWidth + 0.5f + d, 0.0f, 1.0f);
      const Color colour{paper.r + (rim.r - paper.r) * onRim, paper.g + (rim.g - paper.g) * onRim,
                         paper.b + (rim.b - paper.b) * onRim, 1.0f};
      c.blend(x, y, colour, inside);
    }
  }
  return c.toPicture("cardEdge");
}

}  // namespace

DepthPictures buildDepthPictures() { return {buildCardShadow(), buildCardEdge()}; }

}  // namespace content
