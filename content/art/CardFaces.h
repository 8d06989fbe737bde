#pragma once
// The 52 card faces, ordered by face number: clubs, diamonds, spades, hearts,
// ace to king within each suit (face s has rank s % 13 + 1 and suit s / 13).

#include <vector>

#include "content/art/Canvas.h"
#include "content/art/SuitShapes.h"
#include "platform/render/Picture.h"

namespace content {

// A card is 1 x 1.4 world units; the pictures keep that 5:7 shape at about
// twice the size a card has on a 1280x720 window.
inline constexpr int cardPictureWidth = 240;
inline constexpr int cardPictureHeight = 336;
inline constexpr int cardFaceCount = 52;

int rankOfFace(int face);
Suit suitOfFace(int face);
// "A", "2".."10", "J", "Q", "K".
const char* rankLabel(int rank);

struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where the top-left corner index lies; the bottom-right one is this box turned
// by 180 degrees about the card's centre.
PixelBox cornerIndexBox();
// The rank and suit of the corner index on a transparent layer of the box's size.
Canvas drawCornerIndex(int rank, Suit suit);

// The white card with its rounded corners and border, nothing printed on it. Drawn anew on each
// call: a build of many faces draws it once and hands it to each of them, and frees it after.
Canvas drawBlankCard();
Canvas drawCardFace(int face);
Canvas drawCardFace(int face, const Canvas& blank);
// Named "face0".."face51".
platform::Picture buildCardFace(int face);
platform::Picture buildCardFace(int face, const Canvas& blank);
std::vector<platform::Picture> buildCardFaces();

}  // namespace content
