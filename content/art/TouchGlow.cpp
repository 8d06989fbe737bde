#include "content/art/TouchGlow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/art/Canvas.h"

namespace content {

namespace {

// Signed distance from a rounded rectangle of half size (hw, hh) centred on (cx, cy).
float roundedBoxDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
  const float qx = std::abs(x - cx) - hw + r;
  const float qy = std::abs(y - cy) - hh + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

platform::Picture buildTouchGlow(std::string name, float width, float height) {
  const float scale = static_cast<float>(touchGlowPixelsPerUnit);
  const float margin = touchGlowMargin * scale;
  const int w = static_cast<int>(std::lround((width + 2.0f * touchGlowMargin) * scale));
  const int h = static_cast<int>(std::lround((height + 2.0f * touchGlowMargin) * scale));
  Canvas c(w, h);
  const Color light{1.0f, 0.93f, 0.62f, 1.0f};
  // Strongest at the target's edge, where the halo starts; the middle, under the target, is
  // fainter, so that where the felt shows between cards it glows only softly.
  constexpr float edge = 0.95f;
  constexpr float middle = 0.3f;
  const float inner = margin * 0.6f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float d = roundedBoxDistance(
          static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, static_cast<float>(w) * 0.5f,
          static_cast<float>(h) * 0.5f, width * scale * 0.5f, height * scale * 0.5f, margin * 0.6f);
      float a = 0.0f;
      if (d >= 0.0f) {
        const float t = std::clamp(1.0f - d / margin, 0.0f, 1.0f);
        a = edge * t * std::sqrt(t);
      } else {
        const float t = std::clamp(-d / inner, 0.0f, 1.0f);
        a = edge + (middle - edge) * t;
      }
      if (a > 0.002f) {
        c.blend(x, y, light, a);
      }
    }
  }
  return c.toPicture(std::move(name));
}

TouchGlows buildTouchGlows() {
  return {buildTouchGlow("cardTouchGlow", 1.0f, 1.4f), buildTouchGlow("handTouchGlow", 9.5f, 1.4f),
          buildTouchGlow("buttonTouchGlow", 1.625f, 0.65f)};
}

}  // namespace content
