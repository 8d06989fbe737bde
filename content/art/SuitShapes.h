#pragma once
// The four suit symbols as vector shapes, shared by pips, corner indices and
// court cards so that every card shows the same symbol.

#include "content/art/Path.h"

namespace content {

// Numbered as a card's colour: 0 clubs, 1 diamonds, 2 spades, 3 hearts.
enum class Suit { Clubs = 0, Diamonds = 1, Spades = 2, Hearts = 3 };

bool isRed(Suit suit);
// The ink of a suit: red for hearts and diamonds, black for spades and clubs.
Color suitInk(Suit suit);

// The symbol centred on (cx, cy), `size` pixels high, upside down when `turned`.
Path suitPath(Suit suit, float cx, float cy, float size, bool turned = false);
void drawSuit(Canvas& canvas, Suit suit, float cx, float cy, float size, Color color,
              bool turned = false);

}  // namespace content
