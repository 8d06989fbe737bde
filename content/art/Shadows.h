#pragma once
// The pictures that give the flat table its depth: the soft shadow a card casts on what lies under
// it, and the bare edge of a card, drawn in layers for the stock pile's thickness and peeking out
// under the discard pile's top card.

#include "platform/render/Picture.h"

namespace content {

// World units (one card width is one unit) the shadow picture reaches beyond a resting card's
// edges on every side; the table stretches it further for a card in flight.
inline constexpr float kCardShadowMargin = 0.12f;
// Pixels per world unit both pictures are drawn at: soft and plain, so enlarging them loses
// nothing.
inline constexpr int kDepthPixelsPerUnit = 64;

struct DepthPictures {
  // Black, dense under the card and fading out over `kCardShadowMargin`; the table sets its
  // opacity. A 1 x 1.4 card plus the margin on each side. "cardShadow".
  platform::Picture cardShadow;
  // A 1 x 1.4 card's paper with a thin grey rim, so that stacked a little apart the layers read
  // as the side of a pile. Drawn at four times `kDepthPixelsPerUnit`. "cardEdge".
  platform::Picture cardEdge;
};

DepthPictures buildDepthPictures();

}  // namespace content
