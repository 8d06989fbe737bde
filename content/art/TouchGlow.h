#pragma once
// Soft "touch here" glows, laid on the table behind what the player is to touch: a pale gold
// light over the target's rectangle that fades out over `touchGlowMargin` beyond its edges. The
// target covers the bright middle, so what shows is a halo around it. Each picture is drawn for
// one target size, so that its halo is equally wide on every side.

#include <string>

#include "platform/render/Picture.h"

namespace content {

// World units (one card width is one unit) of halo beyond the target's edges.
inline constexpr float touchGlowMargin = 0.18f;
// Pixels per world unit the glows are drawn at; they are soft, so the screen may enlarge them.
inline constexpr int touchGlowPixelsPerUnit = 48;

struct TouchGlows {
  platform::Picture card;  // one card, 1 x 1.4: "cardTouchGlow"
  platform::Picture
      hand;  // a row of eleven cards, its melds shifted left, 9.5 x 1.4: "handTouchGlow"
  platform::Picture button;  // the main button, 1.625 x 0.65: "buttonTouchGlow"
};

// The glow for a target of `width` x `height` world units, `touchGlowMargin` larger on each side.
platform::Picture buildTouchGlow(std::string name, float width, float height);
TouchGlows buildTouchGlows();

}  // namespace content
