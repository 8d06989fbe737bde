/*
 * Prints the card back on a copy of the blank card, working inwards: the lattice field, a thin
 * frame, then an oval medallion with the suits. Later fills cover earlier ones, so the order of
 * the steps is part of the design.
 */
#include "content/art/CardBack.h"

#include <algorithm>
#include <cmath>

#include "content/art/CardFaces.h"
#include "content/art/Path.h"

namespace content {

namespace {

const Color kDeepBlue{0.08f, 0.17f, 0.45f, 1.0f};
const Color kLineBlue{0.36f, 0.52f, 0.88f, 1.0f};
const Color kCream{0.97f, 0.96f, 0.92f, 1.0f};

// Distance in pixels from (x, y) to the nearest line of a diagonal lattice.
float latticeDistance(float x, float y, float period) {
  // The fraction f places t between two lines, and the smaller of f and 1 - f picks the nearer
  // one. As x + y grows by the square root of 2 per pixel across the line, 0.7071 turns the result
  // into pixels: with period 11, t = 5.5 gives about 3.9.
  auto toLine = [period](float t) {
    float f = t / period - std::floor(t / period);
    return std::min(f, 1.0f - f) * period * 0.70710678f;
  };
  return std::min(toLine(x + y), toLine(x - y));
}

Color latticeInk(float x, float y) {
  const float period = 11.0f;
  // Full ink within 0.1 pixel of a line, fading to none at 1.1, which keeps the diagonals smooth.
  float coarse = std::clamp(1.1f - latticeDistance(x, y, period), 0.0f, 1.0f);
  // A finer lattice between the main lines, fainter, for texture.
  float fine = std::clamp(0.8f - latticeDistance(x + period * 0.5f, y, period), 0.0f, 1.0f);
  Color c = mix(kDeepBlue, kLineBlue, coarse * 0.85f);
  return mix(c, kLineBlue, fine * 0.3f);
}

}  // namespace

platform::Picture buildCardBack() { return buildCardBack(drawBlankCard()); }

platform::Picture buildCardBack(const Canvas& blank) {
  Canvas card = blank;
  const float w = static_cast<float>(kCardPictureWidth);
  const float h = static_cast<float>(kCardPictureHeight);
  const float margin = 12.0f;
  Path field;
  field.roundedRect(margin, margin, w - 2 * margin, h - 2 * margin, 9.0f);
  field.fill(card, latticeInk);

  Path frame;
  // The inner outline lies 2 pixels inside the outer one and is cut out as a hole, leaving a thin
  // line.
  frame.roundedRect(margin + 6, margin + 6, w - 2 * margin - 12, h - 2 * margin - 12, 6.0f)
      .roundedRect(margin + 8, margin + 8, w - 2 * margin - 16, h - 2 * margin - 16, 5.0f)
      .hole();
  frame.fill(card, kCream);

  // The centre medallion: an oval with the four suits.
  float cx = w * 0.5f;
  float cy = h * 0.5f;
  Path medallion;
  medallion.ellipse(cx, cy, 44, 58);
  medallion.fill(card, kCream);
  Path ring;
  ring.ellipse(cx, cy, 40, 54).ellipse(cx, cy, 38, 52).hole();
  ring.fill(card, kDeepBlue);
  Path inside;
  inside.ellipse(cx, cy, 35, 49);
  inside.fill(card, [cx, cy](float x, float y) {
    // Distance scaled by the oval's radii: 0 at the centre, 1 on its edge, so the shading follows
    // the oval's shape.
    float d = lengthOf((x - cx) / 35.0f, (y - cy) / 49.0f);
    return mix(kLineBlue, kDeepBlue, std::clamp(d, 0.0f, 1.0f));
  });
  drawSuit(card, Suit::Spades, cx, cy - 24, 20, kCream);
  drawSuit(card, Suit::Hearts, cx, cy + 24, 20, kCream);
  drawSuit(card, Suit::Diamonds, cx - 18, cy, 20, kCream);
  drawSuit(card, Suit::Clubs, cx + 18, cy, 20, kCream);
  return card.toPicture("back");
}

}  // namespace content
