#pragma once
// The 52 card faces, ordered by face number: clubs, diamonds, spades, hearts,
// ace to king within each suit (face s has rank s % 13 + 1 and suit s / 13).

#include <vector>

#include "content/art/Canvas.h"
#include "content/art/SuitShapes.h"
#include "game/evaluation/CardCounts.h"
#include "platform/render/Picture.h"

namespace content {

// The pictures keep a card's 5:7 shape (CardSize.h) at about twice the size a
// card has on a 1280x720 window.
inline constexpr int kCardPictureWidth = 240;
inline constexpr int kCardPictureHeight = 336;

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

// How the deck is printed: the player's choice of four suit colours (clubs green, diamonds blue)
// and of larger corner indices, which push the pips and court pictures inwards.
struct DeckStyle {
  bool fourColour = false;
  bool largeIndices = false;

  friend bool operator==(const DeckStyle&, const DeckStyle&) = default;
};

// The suit's ink in this style; the default style prints hearts and diamonds red, the others black.
Color deckInk(Suit suit, const DeckStyle& style);
// Whether the face is printed differently in `style` than in the default style.
bool faceDiffersFromDefault(int face, const DeckStyle& style);

// Where the top-left corner index lies; the bottom-right one is this box turned
// by 180 degrees about the card's centre.
PixelBox cornerIndexBox(const DeckStyle& style = {});
// The rank and suit of the corner index on a transparent layer of the box's size.
Canvas drawCornerIndex(int rank, Suit suit, const DeckStyle& style = {});
// The frame the court picture fills: two halves, the lower one the upper turned.
PixelBox courtFrameBox(const DeckStyle& style = {});

// The white card with its rounded corners and border, nothing printed on it. Drawn anew on each
// call: a build of many faces draws it once and hands it to each of them, and frees it after.
Canvas drawBlankCard();
Canvas drawCardFace(int face);
Canvas drawCardFace(int face, const Canvas& blank, const DeckStyle& style = {});
// Named "face0".."face51".
platform::Picture buildCardFace(int face);
platform::Picture buildCardFace(int face, const Canvas& blank, const DeckStyle& style = {});
std::vector<platform::Picture> buildCardFaces(const DeckStyle& style = {});

}  // namespace content
