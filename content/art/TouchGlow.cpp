#include "content/art/TouchGlow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/art/Canvas.h"
#include "content/art/CardSize.h"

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

platform::Picture buildTouchGlow(std::string name, float width, float height,
                                 const GlowColours& colours) {
  const float scale = static_cast<float>(kTouchGlowPixelsPerUnit);
  const float margin = kTouchGlowMargin * scale;
  const int w = static_cast<int>(std::lround((width + 2.0f * kTouchGlowMargin) * scale));
  const int h = static_cast<int>(std::lround((height + 2.0f * kTouchGlowMargin) * scale));
  Canvas c(w, h);
  const Color light = colours.light;
  const Color rimLight = colours.rim;
  // Strongest at the target's edge, where the halo starts; the middle, under the target, is
  // fainter, so that where the felt shows between cards it glows only softly.
  constexpr float edge = 1.0f;
  constexpr float middle = 0.3f;
  const float inner = margin * 0.6f;
  // The rim: about two pixels of a 1280-wide screen just outside the target's edge.
  const float rim = 0.022f * scale;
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
      const float onRim = std::clamp(1.0f - std::abs(d - rim * 0.5f) / rim, 0.0f, 1.0f);
      if (a > 0.002f) {
        c.blend(x, y, light, a);
      }
      if (onRim > 0.0f) {
        c.blend(x, y, rimLight, onRim);
      }
    }
  }
  return c.toPicture(std::move(name));
}

platform::Picture buildTurnRing() {
  // A 256-pixel portrait in the middle of the picture.
  const int size = static_cast<int>(256 * kTurnRingScale);
  Canvas c(size, size);
  const float centre = static_cast<float>(size) * 0.5f;
  const float ringRadius = 129.0f;
  const float coreHalfWidth = 8.0f;
  // A white-hot core in an orange-gold glow, with a dark line on its inner side: it stands out on
  // a gold badge as well as on a green or grey portrait.
  const Color glow{1.0f, 0.66f, 0.12f, 1.0f};
  const Color core{1.0f, 0.98f, 0.86f, 1.0f};
  const Color shade{0.1f, 0.06f, 0.0f, 1.0f};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre) -
          ringRadius;
      const float onCore = std::clamp(coreHalfWidth + 0.5f - std::abs(d), 0.0f, 1.0f);
      const float inner = d + coreHalfWidth + 2.0f;
      const float dark = std::clamp(2.5f - std::abs(inner), 0.0f, 1.0f) * 0.55f;
      // The glow spreads outward, over the felt, where it cannot hide the portrait.
      const float halo = d > 0.0f ? std::exp(-(d * d) / 72.0f) : 0.0f;
      if (dark > 0.002f) c.blend(x, y, shade, dark);
      if (halo > 0.002f) c.blend(x, y, glow, halo);
      if (onCore > 0.0f) {
        const float heat = std::clamp(1.0f - std::abs(d) / coreHalfWidth, 0.0f, 1.0f);
        const Color colour{glow.r + (core.r - glow.r) * heat, glow.g + (core.g - glow.g) * heat,
                           glow.b + (core.b - glow.b) * heat, 1.0f};
        c.blend(x, y, colour, onCore);
      }
    }
  }
  return c.toPicture("turnRing");
}

TouchGlows buildTouchGlows() {
  return {buildTouchGlow("cardTouchGlow", kCardWidth, kCardHeight),
          buildTouchGlow("handTouchGlow", 9.5f, kCardHeight),
          buildTouchGlow("buttonTouchGlow", 1.625f, 0.65f),
          buildTouchGlow("drawnCardGlow", kCardWidth, kCardHeight, kDrawnCardColours),
          buildTurnRing()};
}

}  // namespace content
