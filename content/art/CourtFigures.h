#pragma once
// The pictures of the jacks, queens and kings, and the large centre of the aces.
//
// A court picture is a figure from the waist up in the suit's colours, drawn upright in the top
// half of the card's frame and turned by 180 degrees for the bottom half, so the card reads the
// same either way up. Each rank has its own face, headwear, robe pattern and held object; the
// suits differ in hair, colours and the pip beside the head.

#include "content/art/Canvas.h"
#include "content/art/CardFaces.h"
#include "content/art/SuitShapes.h"

namespace content {

// One upright half of the picture of a court card (rank 11 jack, 12 queen, 13 king), of the
// given size; opaque.
Canvas drawCourtHalf(int rank, Suit suit, const DeckStyle& style, int width, int height);
// The framed double-headed picture, printed inside courtFrameBox(style).
void drawCourtPicture(Canvas& card, int rank, Suit suit, const DeckStyle& style);
// The single large pip of an ace; the ace of spades is ornate.
void drawAcePip(Canvas& card, Suit suit, const DeckStyle& style);

}  // namespace content
