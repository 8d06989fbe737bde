#pragma once
// Soft "touch here" glows, laid on the table behind what the player is to touch: a pale gold
// light over the target's rectangle that fades out over `kTouchGlowMargin` beyond its edges. The
// target covers the bright middle, so what shows is a halo around it. Each picture is drawn for
// one target size, so that its halo is equally wide on every side. A bright rim hugs the target's
// edge, so the halo reads as an outline of what to touch and not as a light on the felt.

#include <string>

#include "platform/render/Picture.h"

namespace content {

// World units (one card width is one unit) of halo beyond the target's edges.
inline constexpr float kTouchGlowMargin = 0.18f;
// Pixels per world unit the glows are drawn at; they are soft, so the screen may enlarge them.
inline constexpr int kTouchGlowPixelsPerUnit = 48;

// The halo's colour and the brighter rim's.
struct GlowColours {
  platform::Color light;
  platform::Color rim;
};
// Pale gold: touch here.
inline constexpr GlowColours kTouchHereColours{{1.0f, 0.9f, 0.45f, 1.0f},
                                               {1.0f, 0.98f, 0.82f, 1.0f}};
// Cool white: the card the main player has just drawn.
inline constexpr GlowColours kDrawnCardColours{{0.5f, 0.85f, 1.0f, 1.0f},
                                               {0.9f, 0.98f, 1.0f, 1.0f}};

struct TouchGlows {
  platform::Picture card;  // one card, 1 x 1.4: "cardTouchGlow"
  platform::Picture
      hand;  // a row of eleven cards, its melds shifted left, 9.5 x 1.4: "handTouchGlow"
  platform::Picture button;  // the main button, 1.625 x 0.65: "buttonTouchGlow"
  // Behind the card just drawn, in the cool colours: "drawnCardGlow".
  platform::Picture drawnCard;
  // The turn outline over the portrait of the player whose turn it is: a thick gold ring on the
  // portrait's edge with a wide halo. Square, `kTurnRingScale` times the portrait. "turnRing".
  platform::Picture turnRing;
};

inline constexpr float kTurnRingScale = 1.18f;

// The glow for a target of `width` x `height` world units, `kTouchGlowMargin` larger on each side.
platform::Picture buildTouchGlow(std::string name, float width, float height,
                                 const GlowColours& colours = kTouchHereColours);
platform::Picture buildTurnRing();
TouchGlows buildTouchGlows();

}  // namespace content
