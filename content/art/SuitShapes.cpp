/*
 * Turns a suit into a vector outline and fills it in one colour. suitPath hands the path a placing
 * transform first and then adds curves and circles in unit coordinates, so one set of numbers
 * serves small corner signs and large pips alike. drawSuit builds that path afresh on each call
 * and fills it, keeping nothing between calls.
 */
#include "content/art/SuitShapes.h"

namespace content {

bool isRed(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }

Color suitInk(Suit suit) {
  return isRed(suit) ? Color{0.80f, 0.07f, 0.12f, 1.0f} : Color{0.09f, 0.09f, 0.11f, 1.0f};
}

// Shapes are drawn in a unit box centred on the origin, y down.
Path suitPath(Suit suit, float cx, float cy, float size, bool turned) {
  Path p(Affine::place(cx, cy, size, size, turned));
  // There is no default case: a value outside the four suits leaves the path empty.
  switch (suit) {
    case Suit::Hearts:
      p.moveTo(0.0f, -0.27f)
          .cubicTo(0.10f, -0.50f, 0.50f, -0.52f, 0.50f, -0.17f)
          .cubicTo(0.50f, 0.10f, 0.16f, 0.26f, 0.0f, 0.50f)
          .cubicTo(-0.16f, 0.26f, -0.50f, 0.10f, -0.50f, -0.17f)
          .cubicTo(-0.50f, -0.52f, -0.10f, -0.50f, 0.0f, -0.27f)
          .close();
      break;
    case Suit::Diamonds:
      // The control points lie inside the straight edges, so the sides bow slightly inward; the
      // width is 0.8 of the height.
      p.moveTo(0.0f, -0.5f)
          .quadTo(0.17f, -0.20f, 0.40f, 0.0f)
          .quadTo(0.17f, 0.20f, 0.0f, 0.5f)
          .quadTo(-0.17f, 0.20f, -0.40f, 0.0f)
          .quadTo(-0.17f, -0.20f, 0.0f, -0.5f)
          .close();
      break;
    case Suit::Spades:
      p.moveTo(0.0f, -0.5f)
          .cubicTo(0.14f, -0.30f, 0.50f, -0.16f, 0.50f, 0.08f)
          .cubicTo(0.50f, 0.32f, 0.18f, 0.38f, 0.03f, 0.20f)
          .lineTo(-0.03f, 0.20f)
          .cubicTo(-0.18f, 0.38f, -0.50f, 0.32f, -0.50f, 0.08f)
          .cubicTo(-0.50f, -0.16f, -0.14f, -0.30f, 0.0f, -0.5f)
          .close();
      // The stem starts at y 0.08, inside the blade whose underside is at 0.20, so no gap shows
      // between them.
      p.moveTo(0.0f, 0.08f)
          .quadTo(0.03f, 0.42f, 0.22f, 0.5f)
          .lineTo(-0.22f, 0.5f)
          .quadTo(-0.03f, 0.42f, 0.0f, 0.08f)
          .close();
      break;
    case Suit::Clubs:
      p.circle(0.0f, -0.255f, 0.235f);
      p.circle(-0.255f, 0.09f, 0.235f);
      p.circle(0.255f, 0.09f, 0.235f);
      // The two lower lobes are 0.51 apart but their radii add up to only 0.47, so this small disc
      // closes the gap in the middle.
      p.circle(0.0f, 0.02f, 0.14f);
      p.moveTo(0.0f, 0.0f)
          .quadTo(0.03f, 0.42f, 0.21f, 0.5f)
          .lineTo(-0.21f, 0.5f)
          .quadTo(-0.03f, 0.42f, 0.0f, 0.0f)
          .close();
      break;
  }
  return p;
}

void drawSuit(Canvas& canvas, Suit suit, float cx, float cy, float size, Color color, bool turned) {
  suitPath(suit, cx, cy, size, turned).fill(canvas, color);
}

}  // namespace content
