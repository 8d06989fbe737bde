/*
 * Paints the court figures and the ace centres from filled and stroked vector shapes.
 * drawCourtPicture has drawCourtHalf render one upright half on a canvas of its own, prints it
 * twice, the second time turned, and rules the frame lines on top. Inside a half the figures are
 * written in a fixed design space, and a Painter carries the scale and offset that turn it into
 * pixels. Depth comes from call order alone: a later shape covers an earlier one, so moving a call
 * changes what lies in front. The aces skip the design space and work in card pixels.
 */
#include "content/art/CourtFigures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/Path.h"

namespace content {

namespace {

// The figures are drawn on a 140 x 134 half (the default frame); other frame sizes scale it.
constexpr float kHalfW = 140.0f;
constexpr float kHalfH = 134.0f;
// Half of kHalfW. The figures are built as offsets to either side of this line, so it has to stay
// the middle of the design width.
constexpr float kCx = 70.0f;

const Color kLine{0.13f, 0.10f, 0.10f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold{0.88f, 0.67f, 0.16f, 1.0f};
const Color kPaleGold{0.99f, 0.88f, 0.48f, 1.0f};
const Color kRoyalBlue{0.14f, 0.25f, 0.64f, 1.0f};
const Color kCrimson{0.76f, 0.10f, 0.15f, 1.0f};
const Color kForest{0.10f, 0.44f, 0.26f, 1.0f};
const Color kRose{0.93f, 0.36f, 0.50f, 1.0f};
const Color kSkin{0.99f, 0.86f, 0.72f, 1.0f};
// Translucent, so that the skin painted before it shows through.
const Color kCheek{0.96f, 0.55f, 0.52f, 0.45f};
const Color kLips{0.80f, 0.16f, 0.20f, 1.0f};
const Color kSteel{0.80f, 0.83f, 0.88f, 1.0f};
const Color kWood{0.50f, 0.30f, 0.14f, 1.0f};
const Color kLeaf{0.16f, 0.52f, 0.22f, 1.0f};
const Color kPaper{0.995f, 0.995f, 0.985f, 1.0f};

// Hair by suit (clubs, diamonds, spades, hearts) for each rank.
constexpr std::array<std::array<Color, 4>, 3> hairColours = {{
    // jacks
    {{{0.90f, 0.72f, 0.36f, 1},
      {0.42f, 0.26f, 0.12f, 1},
      {0.17f, 0.13f, 0.11f, 1},
      {0.78f, 0.40f, 0.14f, 1}}},
    // queens
    {{{0.17f, 0.12f, 0.10f, 1},
      {0.93f, 0.74f, 0.34f, 1},
      {0.58f, 0.23f, 0.10f, 1},
      {0.46f, 0.28f, 0.14f, 1}}},
    // kings
    {{{0.38f, 0.24f, 0.13f, 1},
      {0.74f, 0.74f, 0.76f, 1},
      {0.92f, 0.92f, 0.90f, 1},
      {0.82f, 0.52f, 0.20f, 1}}},
}};

struct Palette {
  Color robe;    // the suit's own ink
  Color accent;  // a second colour that stands apart from it
  Color hair;
  Color ground;
};

// The rank must be 11, 12 or 13, since it indexes the hair table without a check.
Palette paletteOf(int rank, Suit suit, const DeckStyle& style) {
  Color robe = deckInk(suit, style);
  // Each suit its own trim colour, so that the two suits of one ink still look apart; a blue
  // robe of the four-colour diamonds takes crimson in place of blue.
  Color accent = suit == Suit::Clubs      ? kCrimson
                 : suit == Suit::Diamonds ? (style.fourColour ? kCrimson : kRoyalBlue)
                 : suit == Suit::Spades   ? kRoyalBlue
                                          : kForest;
  Color ground = rank == 11   ? Color{0.93f, 0.96f, 0.98f, 1.0f}
                 : rank == 12 ? Color{0.99f, 0.94f, 0.94f, 1.0f}
                              : Color{0.99f, 0.96f, 0.86f, 1.0f};
  // The suit's enum value picks the column, so the table's order has to follow the enum. A queen
  // (12 - 11 = row 1) of the suit numbered 1 gets the second colour of the queens' row.
  return {robe, accent,
          hairColours[static_cast<std::size_t>(rank - 11)][static_cast<std::size_t>(suit)], ground};
}

// Design space to the half's pixels: scaled to its height and centred across it, so a narrower
// frame (beside large indices) trims the edges of the picture rather than squeezing the figure.
Affine placement(const Canvas& half) {
  // The height alone sets the scale. A half of 240 x 268 pixels gives scale 2 and a picture 280
  // wide, so left is (240 - 280) / 2 = -20 and 10 design units fall off each side.
  const float scale = static_cast<float>(half.height()) / kHalfH;
  const float left = (static_cast<float>(half.width()) - kHalfW * scale) * 0.5f;
  return Affine::scaling(scale, scale).then(Affine::translation(left, 0.0f));
}

// Draws shapes in the 140 x 134 design space onto one half.
class Painter {
 public:
  // Members are initialised in the order they are declared, and lineWidth reads transform, so
  // transform must stay declared before it. The outline is 1.7 design units: 3.4 pixels at scale
  // 2.
  explicit Painter(Canvas& half)
      : canvas(half),
        transform(placement(half)),
        lineWidth(1.7f * std::min(transform.a, transform.d)) {}

  // Points added to this path are in design units. A plain Path, as used for stroked bands, has no
  // placement, so widths given to stroke are multiplied by the scale by hand.
  Path path() const { return Path(transform); }

  void fill(const Path& shape, Color colour) const { shape.fill(canvas, colour); }
  // Filled, with the dark printed outline of a court card round it.
  void outlined(const Path& shape, Color colour) const {
    // The fill goes first, or it would cover the inner part of the outline.
    shape.fill(canvas, colour);
    Path outline;
    outline.stroke(shape, lineWidth);
    outline.fill(canvas, kLine);
  }
  // A line through the given points, `width` design units wide.
  void strokeLine(std::initializer_list<Point> points, float width, Color colour) const {
    Path centre = path();
    // The first point has to open the path with moveTo; the later ones join on to it.
    bool first = true;
    for (Point p : points) {
      if (first) {
        centre.moveTo(p.x, p.y);
        first = false;
      } else {
        centre.lineTo(p.x, p.y);
      }
    }
    Path band;
    band.stroke(centre, width * transform.a);
    band.fill(canvas, colour);
  }
  // The clip belongs to the canvas and outlasts this call, so each clipTo needs an unclip before
  // anything outside the shape is drawn.
  void clipTo(const Path& shape) const {
    canvas.setClip(shape.rasterize(canvas.width(), canvas.height()));
  }
  void unclip() const { canvas.clearClip(); }

  // Being a reference, it can be drawn on from the const methods, and the canvas has to outlive
  // the painter.
  Canvas& canvas;
  Affine transform;
  float lineWidth;
};

// ---- Faces -------------------------------------------------------------------------------------

void drawEye(const Painter& p, float x, float y, bool lashes) {
  // White, pupil, then lid, each over the last. The pupil sits 0.3 to the right in both eyes, so
  // the two look the same way.
  p.fill(p.path().ellipse(x, y, 3.1f, 1.9f), kWhite);
  p.fill(p.path().circle(x + 0.3f, y + 0.1f, 1.45f), kLine);
  p.strokeLine({{x - 3.2f, y - 0.6f}, {x, y - 1.9f}, {x + 3.2f, y - 0.6f}}, 0.8f, kLine);
  if (lashes) {
    p.strokeLine({{x + 3.0f, y - 0.8f}, {x + 4.4f, y - 2.0f}}, 0.7f, kLine);
  }
}

// Only the outline of the face follows rx and ry. Eyes, nose and mouth sit at fixed distances from
// y, so a much smaller face would need those offsets changed too.
struct FaceShape {
  float y;   // centre
  float rx;  // half width
  float ry;  // half height
};

// The king gets no mouth or cheeks here, because drawKing lays the beard and moustache over that
// area afterwards.
void drawFace(const Painter& p, const FaceShape& f, int rank) {
  p.outlined(p.path().ellipse(kCx, f.y, f.rx, f.ry), kSkin);
  float eyeY = f.y - 2.0f;
  bool queen = rank == 12;
  drawEye(p, kCx - 5.6f, eyeY, queen);
  drawEye(p, kCx + 5.6f, eyeY, queen);
  // Brows: the king's heavy, the jack's light and raised.
  float browLift = rank == 13 ? 4.2f : 4.8f;
  // y grows downwards, so adding 0.8 at the outer end makes each brow slope down away from the
  // nose. For the king's face at y 52 the brow runs from 46.6 outside to 45.8 inside.
  float browWidth = rank == 13 ? 1.5f : 0.9f;
  p.strokeLine({{kCx - 9.0f, eyeY - browLift + 0.8f}, {kCx - 3.0f, eyeY - browLift}}, browWidth,
               kLine);
  p.strokeLine({{kCx + 9.0f, eyeY - browLift + 0.8f}, {kCx + 3.0f, eyeY - browLift}}, browWidth,
               kLine);
  // The nose, a shaded line down from the brows.
  p.strokeLine({{kCx - 0.5f, eyeY + 1.0f}, {kCx - 1.5f, eyeY + 6.5f}, {kCx + 1.2f, eyeY + 7.2f}},
               0.9f, shade(kSkin, 0.62f));
  if (queen) {
    p.fill(p.path().ellipse(kCx - 7.5f, f.y + 5.0f, 3.0f, 2.0f), kCheek);
    p.fill(p.path().ellipse(kCx + 7.5f, f.y + 5.0f, 3.0f, 2.0f), kCheek);
    // The two curves share their end points and differ in their control points. A quadratic curve
    // gets halfway to its control, so the lips span f.y + 8.2 to f.y + 10.5 in the middle.
    Path mouth = p.path();
    mouth.moveTo(kCx - 3.6f, f.y + 9.0f)
        .quadTo(kCx, f.y + 7.4f, kCx + 3.6f, f.y + 9.0f)
        .quadTo(kCx, f.y + 12.0f, kCx - 3.6f, f.y + 9.0f)
        .close();
    p.fill(mouth, kLips);
  } else if (rank == 11) {
    // A young, smiling face.
    p.fill(p.path().ellipse(kCx - 7.0f, f.y + 5.0f, 2.6f, 1.6f), withAlpha(kCheek, 0.3f));
    p.fill(p.path().ellipse(kCx + 7.0f, f.y + 5.0f, 2.6f, 1.6f), withAlpha(kCheek, 0.3f));
    // The middle point is 1.8 lower than the ends, which turns the line into a smile.
    p.strokeLine({{kCx - 3.8f, f.y + 8.2f}, {kCx, f.y + 10.0f}, {kCx + 3.8f, f.y + 8.2f}}, 1.1f,
                 shade(kLips, 0.9f));
  }
}

// A hand closed round a held object at (x, y), with the cuff of its sleeve towards the body.
void drawHand(const Painter& p, float x, float y, Color cuff) {
  // Points from the hand to the middle of the figure, so one routine serves either side. For the
  // king's hand at (116, 108) it is -1, which puts the elbow at (102, 124) and the wrist at (112,
  // 112).
  const float inward = x < kCx ? 1.0f : -1.0f;
  const Point elbow{x + inward * 14.0f, y + 16.0f};
  const Point wrist{x + inward * 4.0f, y + 4.0f};
  // The wider dark line under the cuff leaves an edge of (11.5 - 8.5) / 2 = 1.5 units on each
  // side. The hand is drawn after both and hides their wrist end.
  p.strokeLine({elbow, wrist}, 11.5f, kLine);
  p.strokeLine({elbow, wrist}, 8.5f, cuff);
  p.outlined(p.path().ellipse(x, y, 6.5f, 6.0f), kSkin);
  p.strokeLine({{x - inward * 1.0f, y - 3.0f}, {x - inward * 1.0f, y + 3.0f}}, 0.8f,
               shade(kSkin, 0.7f));
}

// ---- Held objects ------------------------------------------------------------------------------

// Upright, its blade centred on x.
void drawSword(const Painter& p, float x) {
  // The blade runs on to y 94 so that the guard, which starts at 92, covers its end. The grip
  // spans 98 to 110, where the callers place the hand (y 108 or 106); a new length has to keep
  // that match.
  Path blade = p.path();
  blade.moveTo(x, 6.0f)
      .lineTo(x + 4.5f, 16.0f)
      .lineTo(x + 4.5f, 94.0f)
      .lineTo(x - 4.5f, 94.0f)
      .lineTo(x - 4.5f, 16.0f)
      .close();
  p.outlined(blade, kSteel);
  p.strokeLine({{x, 18.0f}, {x, 90.0f}}, 1.2f, shade(kSteel, 0.75f));
  p.outlined(p.path().roundedRect(x - 15.0f, 92.0f, 30.0f, 6.5f, 3.0f), kGold);
  p.outlined(p.path().rect(x - 3.0f, 98.0f, 6.0f, 12.0f), kWood);
}

// A gold rod with an orb and cross on top, its rod centred on x.
void drawSceptre(const Painter& p, float x, const Palette& c) {
  // The rod starts at y 22, inside the orb that reaches down to 23.5, so the orb drawn later hides
  // the joint. Its foot at 112 lies under the holder's hand.
  Path rod = p.path();
  rod.rect(x - 2.2f, 22.0f, 4.4f, 90.0f);
  p.outlined(rod, kGold);
  for (float y : {40.0f, 64.0f, 88.0f}) {
    p.outlined(p.path().roundedRect(x - 4.0f, y, 8.0f, 4.0f, 1.5f), kGold);
  }
  p.outlined(p.path().circle(x, 16.0f, 7.5f), kGold);
  p.strokeLine({{x - 7.0f, 16.0f}, {x + 7.0f, 16.0f}}, 1.2f, shade(kGold, 0.7f));
  Path cross = p.path();
  // The upright ends at y 10, below the orb's top at 8.5, so the cross stands on the orb without a
  // gap.
  cross.rect(x - 1.3f, 2.0f, 2.6f, 8.0f).rect(x - 4.0f, 4.2f, 8.0f, 2.6f);
  p.outlined(cross, kGold);
  p.outlined(p.path().circle(x, 16.0f, 2.6f), c.accent);
}

// The position is fixed to suit the queen's hand at (25, 110), which is drawn later over the foot
// of the stem.
void drawFlower(const Painter& p, const Palette& c) {
  p.strokeLine({{25.0f, 112.0f}, {23.0f, 86.0f}, {26.0f, 58.0f}}, 2.4f, kLeaf);
  Path leaves = p.path();
  leaves.moveTo(24.0f, 88.0f)
      .quadTo(12.0f, 80.0f, 10.0f, 72.0f)
      .quadTo(20.0f, 74.0f, 24.0f, 88.0f)
      .close();
  leaves.moveTo(24.5f, 78.0f)
      .quadTo(36.0f, 72.0f, 38.0f, 64.0f)
      .quadTo(28.0f, 67.0f, 24.5f, 78.0f)
      .close();
  p.outlined(leaves, kLeaf);
  Path petals = p.path();
  for (int i = 0; i < 6; ++i) {
    // Steps of 60 degrees in radians. Neighbouring petal centres are 6.2 apart and each petal has
    // a radius of 4.6, so they overlap into one blossom, whose middle is covered by the gold
    // circle.
    float a = static_cast<float>(i) * 1.0472f;
    petals.circle(26.0f + 6.2f * std::cos(a), 52.0f + 6.2f * std::sin(a), 4.6f);
  }
  // Green trim would give a green flower: the hearts' queen holds a rose.
  p.outlined(petals, c.accent.g > c.accent.r ? kRose : c.accent);
  p.outlined(p.path().circle(26.0f, 52.0f, 3.6f), kGold);
}

// The shaft starts at y 136, below the half's edge at 134, so its end is never seen. The gold
// socket comes last because it hides where tip, blade and shaft meet.
void drawHalberd(const Painter& p) {
  p.strokeLine({{22.0f, 136.0f}, {22.0f, 22.0f}}, 4.4f, kLine);
  p.strokeLine({{22.0f, 136.0f}, {22.0f, 22.0f}}, 2.6f, kWood);
  Path tip = p.path();
  tip.moveTo(22.0f, 4.0f).lineTo(26.5f, 21.0f).lineTo(17.5f, 21.0f).close();
  p.outlined(tip, kSteel);
  Path axe = p.path();
  axe.moveTo(23.0f, 22.0f)
      .quadTo(31.0f, 20.0f, 36.0f, 14.0f)
      .quadTo(39.0f, 28.0f, 35.0f, 40.0f)
      .quadTo(30.0f, 33.0f, 23.0f, 33.0f)
      .close();
  p.outlined(axe, kSteel);
  p.outlined(p.path().rect(19.0f, 20.0f, 6.0f, 14.0f), kGold);
}

// ---- Robes -------------------------------------------------------------------------------------

// Shoulders and chest down to the half's lower edge; the queen's a little narrower.
Path robeShape(const Painter& p, float shoulder, float neckY) {
  // The lower edge lies 2 units below the half, so its 1.7 wide outline falls outside the canvas
  // and draws no hem across the middle of the card. The same path serves as the clip for the
  // pattern.
  Path robe = p.path();
  robe.moveTo(kCx - shoulder, kHalfH + 2.0f)
      .lineTo(kCx - shoulder, neckY + 26.0f)
      .cubicTo(kCx - shoulder, neckY + 10.0f, kCx - 26.0f, neckY + 2.0f, kCx - 12.0f, neckY)
      .lineTo(kCx + 12.0f, neckY)
      .cubicTo(kCx + 26.0f, neckY + 2.0f, kCx + shoulder, neckY + 10.0f, kCx + shoulder,
               neckY + 26.0f)
      .lineTo(kCx + shoulder, kHalfH + 2.0f)
      .close();
  return robe;
}

// The king's gold lattice, the queen's scattered flowers, the jack's stripes.
void drawRobePattern(const Painter& p, int rank, const Palette& c, const Path& robe) {
  // With the clip set, the patterns below may run past the robe and need no edge handling of their
  // own.
  p.clipTo(robe);
  if (rank == 13) {
    // One band for the whole lattice: one mask to fill instead of one a line.
    Path lattice;
    // Each step adds one line down and one up, both at 45 degrees. The start lies far left because
    // the down line that reaches the king's lower left corner (14, 134) begins at d = -50.
    for (float d = -60.0f; d < 130.0f; d += 13.0f) {
      Path down = p.path();
      down.moveTo(d, 70.0f).lineTo(d + 70.0f, 140.0f);
      Path up = p.path();
      up.moveTo(d + 70.0f, 70.0f).lineTo(d, 140.0f);
      lattice.stroke(down, 1.3f * p.transform.a).stroke(up, 1.3f * p.transform.a);
    }
    // A single fill also keeps the translucent gold from building up where lines cross.
    lattice.fill(p.canvas, withAlpha(kGold, 0.9f));
  } else if (rank == 12) {
    Path flowers = p.path();
    Path hearts = p.path();
    for (int row = 0; row < 6; ++row) {
      for (int col = 0; col < 12; ++col) {
        // Odd rows move by 6, half the column spacing, so the flowers are staggered: row 0 starts
        // at x 6, row 1 at x 12.
        float x = 6.0f + static_cast<float>(col) * 12.0f + (row % 2 == 0 ? 0.0f : 6.0f);
        float y = 82.0f + static_cast<float>(row) * 10.0f;
        for (int k = 0; k < 4; ++k) {
          float a = static_cast<float>(k) * 1.5708f;
          flowers.circle(x + 2.0f * std::cos(a), y + 2.0f * std::sin(a), 1.4f);
        }
        // These are the centres of the small flowers, not suit signs. They are kept in a second
        // path since they take another colour and must be filled after the petals.
        hearts.circle(x, y, 1.0f);
      }
    }
    p.fill(flowers, kGold);
    p.fill(hearts, c.accent);
  } else {
    Path stripes = p.path();
    // Stripes 6 wide every 14 units, from x 7. The studs start at x 10, the middle of the first
    // stripe, with the same step; change both loops together to keep them centred.
    for (float x = kCx - 63.0f; x < kCx + 70.0f; x += 14.0f) {
      stripes.rect(x, 70.0f, 6.0f, 70.0f);
    }
    p.fill(stripes, c.accent);
    Path studs = p.path();
    for (float x = kCx - 60.0f; x < kCx + 70.0f; x += 14.0f) {
      for (float y = 96.0f; y < 140.0f; y += 12.0f) {
        studs.circle(x, y, 1.4f);
      }
    }
    p.fill(studs, kGold);
  }
  p.unclip();
}

// ---- Headwear ----------------------------------------------------------------------------------

void drawKingCrown(const Painter& p, const Palette& c) {
  // The cloth cap goes first and shows between the points of the crown, while the gold band drawn
  // later hides the crown's lower edge.
  p.outlined(p.path().ellipse(kCx, 26.0f, 15.0f, 12.0f), c.accent);
  Path crown = p.path();
  crown.moveTo(kCx - 19.0f, 34.0f)
      .lineTo(kCx - 21.0f, 12.0f)
      .lineTo(kCx - 11.0f, 24.0f)
      .lineTo(kCx - 5.5f, 6.0f)
      .lineTo(kCx, 20.0f)
      .lineTo(kCx + 5.5f, 6.0f)
      .lineTo(kCx + 11.0f, 24.0f)
      .lineTo(kCx + 21.0f, 12.0f)
      .lineTo(kCx + 19.0f, 34.0f)
      .close();
  p.outlined(crown, kGold);
  p.outlined(p.path().roundedRect(kCx - 20.0f, 30.0f, 40.0f, 8.0f, 2.0f), kGold);
  Path pearls = p.path();
  // Each pearl sits one unit above the tip of a point of the crown, so the two lists of
  // coordinates belong together.
  pearls.circle(kCx - 21.0f, 11.0f, 2.4f)
      .circle(kCx - 5.5f, 5.0f, 2.4f)
      .circle(kCx + 5.5f, 5.0f, 2.4f)
      .circle(kCx + 21.0f, 11.0f, 2.4f);
  p.outlined(pearls, kWhite);
  p.outlined(p.path().ellipse(kCx, 34.0f, 3.2f, 2.6f), c.accent);
  p.outlined(p.path().ellipse(kCx - 12.0f, 34.0f, 2.2f, 2.0f), c.robe);
  p.outlined(p.path().ellipse(kCx + 12.0f, 34.0f, 2.2f, 2.0f), c.robe);
}

// The arches only bend towards their control points: the middle one aims at y 4 but tops out at
// 11. Moving a control point by 2 moves the arch by 1.
void drawQueenCrown(const Painter& p, const Palette& c) {
  Path crown = p.path();
  crown.moveTo(kCx - 15.0f, 31.0f)
      .quadTo(kCx - 19.0f, 20.0f, kCx - 14.0f, 14.0f)
      .quadTo(kCx - 10.0f, 22.0f, kCx - 6.0f, 18.0f)
      .quadTo(kCx, 4.0f, kCx + 6.0f, 18.0f)
      .quadTo(kCx + 10.0f, 22.0f, kCx + 14.0f, 14.0f)
      .quadTo(kCx + 19.0f, 20.0f, kCx + 15.0f, 31.0f)
      .close();
  p.outlined(crown, kGold);
  Path pearls = p.path();
  pearls.circle(kCx - 14.0f, 13.0f, 2.0f).circle(kCx, 6.0f, 2.6f).circle(kCx + 14.0f, 13.0f, 2.0f);
  p.outlined(pearls, kWhite);
  p.outlined(p.path().ellipse(kCx, 24.0f, 3.0f, 3.6f), c.accent);
}

void drawJackCap(const Painter& p, const Palette& c) {
  // The feather comes first so that the cap covers its root.
  Path feather = p.path();
  feather.moveTo(kCx + 10.0f, 30.0f)
      .cubicTo(kCx + 24.0f, 26.0f, kCx + 34.0f, 16.0f, kCx + 38.0f, 6.0f)
      .cubicTo(kCx + 26.0f, 10.0f, kCx + 14.0f, 16.0f, kCx + 6.0f, 26.0f)
      .close();
  p.outlined(feather, kWhite);
  p.strokeLine({{kCx + 8.0f, 28.0f}, {kCx + 24.0f, 18.0f}, {kCx + 36.0f, 8.0f}}, 0.9f, kGold);
  p.outlined(p.path().ellipse(kCx, 26.0f, 16.0f, 11.0f), c.accent);
  p.outlined(p.path().ellipse(kCx - 2.0f, 35.0f, 25.0f, 6.0f), c.accent);
  p.outlined(p.path().roundedRect(kCx - 17.0f, 31.0f, 34.0f, 5.0f, 2.0f), kGold);
  p.outlined(p.path().circle(kCx + 10.0f, 31.0f, 3.0f), kGold);
}

// ---- The three figures -------------------------------------------------------------------------

void drawKing(const Painter& p, const Palette& c, Suit suit) {
  // Drawn from back to front. The held object comes before the robe, so the robe overlaps it and
  // the hand later closes over it. Sword and sceptre are both centred on x 116, which lets one
  // hand position fit either.
  if (suit == Suit::Spades || suit == Suit::Hearts) {
    drawSword(p, 116.0f);
  } else {
    drawSceptre(p, 116.0f, c);
  }
  // Long hair behind the face.
  p.outlined(p.path().ellipse(kCx, 54.0f, 21.0f, 23.0f), c.hair);
  Path robe = robeShape(p, 56.0f, 72.0f);
  p.outlined(robe, c.robe);
  drawRobePattern(p, 13, c, robe);
  // The ermine cape over the shoulders.
  Path cape = p.path();
  cape.moveTo(kCx - 57.0f, 100.0f)
      .cubicTo(kCx - 54.0f, 80.0f, kCx - 28.0f, 72.0f, kCx - 12.0f, 71.0f)
      .lineTo(kCx + 12.0f, 71.0f)
      .cubicTo(kCx + 28.0f, 72.0f, kCx + 54.0f, 80.0f, kCx + 57.0f, 100.0f)
      .cubicTo(kCx + 40.0f, 90.0f, kCx + 24.0f, 87.0f, kCx, 88.0f)
      .cubicTo(kCx - 24.0f, 87.0f, kCx - 40.0f, 90.0f, kCx - 57.0f, 100.0f)
      .close();
  p.outlined(cape, kWhite);
  Path spots = p.path();
  for (float x : {-46.0f, -32.0f, -18.0f, 18.0f, 32.0f, 46.0f}) {
    // The spots drop slightly towards the shoulders to follow the cape: 82.4 at 18 units from the
    // centre, 84.7 at 46.
    float y = 81.0f + std::abs(x) * 0.08f;
    spots.ellipse(kCx + x, y, 1.3f, 2.6f);
  }
  p.fill(spots, kLine);
  // A gold chest panel with the suit on it.
  Path panel = p.path();
  // Ends at y 136, past the half's edge, so the panel seems to run on without a lower border.
  panel.rect(kCx - 10.0f, 89.0f, 20.0f, 47.0f);
  p.outlined(panel, kGold);
  // drawSuit takes pixels, so the centre goes through the transform and the size is scaled
  // separately. In a 280 x 268 half, (70, 108) becomes (140, 216) and size 13 becomes 26.
  Point chest = p.transform.apply({kCx, 108.0f});
  drawSuit(p.canvas, suit, chest.x, chest.y, 13.0f * p.transform.d, c.robe);
  // The hand on the sword.
  drawHand(p, 116.0f, 108.0f, kWhite);
  FaceShape face{52.0f, 15.0f, 18.0f};
  drawFace(p, face, 13);
  // A full beard and moustache.
  int length = suit == Suit::Spades || suit == Suit::Diamonds ? 1 : 0;
  float chin = 84.0f + 6.0f * static_cast<float>(length);
  Path beard = p.path();
  // The upper edge dips to y 63.5 in the middle, which leaves the nose free. The moustache, 61 to
  // 64 there, then covers that edge.
  beard.moveTo(kCx - 14.0f, 56.0f)
      .cubicTo(kCx - 15.0f, 70.0f, kCx - 9.0f, chin - 4.0f, kCx, chin)
      .cubicTo(kCx + 9.0f, chin - 4.0f, kCx + 15.0f, 70.0f, kCx + 14.0f, 56.0f)
      .cubicTo(kCx + 10.0f, 66.0f, kCx - 10.0f, 66.0f, kCx - 14.0f, 56.0f)
      .close();
  p.outlined(beard, c.hair);
  p.strokeLine({{kCx - 5.0f, 70.0f}, {kCx - 3.0f, chin - 6.0f}}, 0.8f, shade(c.hair, 0.7f));
  p.strokeLine({{kCx + 5.0f, 70.0f}, {kCx + 3.0f, chin - 6.0f}}, 0.8f, shade(c.hair, 0.7f));
  Path moustache = p.path();
  moustache.moveTo(kCx, 61.0f)
      .cubicTo(kCx - 4.0f, 59.0f, kCx - 10.0f, 60.0f, kCx - 12.0f, 66.0f)
      .cubicTo(kCx - 7.0f, 63.0f, kCx - 3.0f, 65.0f, kCx, 64.0f)
      .cubicTo(kCx + 3.0f, 65.0f, kCx + 7.0f, 63.0f, kCx + 12.0f, 66.0f)
      .cubicTo(kCx + 10.0f, 60.0f, kCx + 4.0f, 59.0f, kCx, 61.0f)
      .close();
  p.outlined(moustache, c.hair);
  drawKingCrown(p, c);
}

// Hair has to come before the gown and the face before the fringe and crown. Unlike the king's and
// the jack's, her held object is drawn after the robe and so stands in front of it.
void drawQueen(const Painter& p, const Palette& c, Suit suit) {
  // Hair falling to the shoulders behind the face.
  Path hair = p.path();
  hair.moveTo(kCx, 28.0f)
      .cubicTo(kCx - 23.0f, 28.0f, kCx - 23.0f, 60.0f, kCx - 25.0f, 84.0f)
      .quadTo(kCx - 12.0f, 88.0f, kCx, 82.0f)
      .quadTo(kCx + 12.0f, 88.0f, kCx + 25.0f, 84.0f)
      .cubicTo(kCx + 23.0f, 60.0f, kCx + 23.0f, 28.0f, kCx, 28.0f)
      .close();
  p.outlined(hair, c.hair);
  Path gown = robeShape(p, 52.0f, 74.0f);
  p.outlined(gown, c.robe);
  drawRobePattern(p, 12, c, gown);
  // The open front of a mantle in the second colour, edged in gold.
  for (float side : {-1.0f, 1.0f}) {
    // Multiplying each offset by side mirrors the band about the centre line. On the right its
    // upper edge runs from x 87 to 98, and its foot from 94 to 106 below the half's edge.
    Path band = p.path();
    band.moveTo(kCx + side * 17.0f, 75.0f)
        .lineTo(kCx + side * 28.0f, 78.0f)
        .lineTo(kCx + side * 36.0f, kHalfH + 2.0f)
        .lineTo(kCx + side * 24.0f, kHalfH + 2.0f)
        .close();
    p.outlined(band, c.accent);
    p.strokeLine({{kCx + side * 22.5f, 80.0f}, {kCx + side * 30.0f, kHalfH}}, 1.0f, kGold);
  }
  // A rounded neckline edged in gold, with a string of pearls.
  Path neckline = p.path();
  neckline.moveTo(kCx - 16.0f, 74.0f).quadTo(kCx, 106.0f, kCx + 16.0f, 74.0f).close();
  p.outlined(neckline, kSkin);
  Path trim = p.path();
  // The neckline's curve again, but left open: stroking the closed shape would also draw gold
  // straight across the throat.
  trim.moveTo(kCx - 16.0f, 74.0f).quadTo(kCx, 106.0f, kCx + 16.0f, 74.0f);
  Path band;
  band.stroke(trim, 3.2f * p.transform.a);
  band.fill(p.canvas, kGold);
  Path pearls = p.path();
  for (int i = 0; i <= 8; ++i) {
    float t = static_cast<float>(i) / 8.0f;
    float x = kCx - 11.0f + 22.0f * t;
    // A parabola, 75 at both ends and 88 in the middle. The third pearl (t = 0.25) lies at x 64.5,
    // y 84.75. The neckline's lowest point is 90, so the string hangs within it.
    float y = 75.0f + 13.0f * (1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f));
    pearls.circle(x, y, 1.8f);
  }
  p.outlined(pearls, kWhite);
  Point brooch = p.transform.apply({kCx, 96.0f});
  drawSuit(p.canvas, suit, brooch.x, brooch.y, 9.0f * p.transform.d, kGold);
  if (suit == Suit::Clubs || suit == Suit::Hearts) {
    drawFlower(p, c);
  } else {
    drawSceptre(p, 25.0f, c);
  }
  drawHand(p, 25.0f, 110.0f, kGold);
  FaceShape face{51.0f, 14.0f, 17.0f};
  drawFace(p, face, 12);
  // The fringe, parted in the middle.
  Path fringe = p.path();
  // Must follow the face, whose top is at y 34, because it covers the forehead and parts at y 37.
  fringe.moveTo(kCx - 14.5f, 50.0f)
      .cubicTo(kCx - 15.0f, 33.0f, kCx - 4.0f, 31.0f, kCx, 35.0f)
      .cubicTo(kCx + 4.0f, 31.0f, kCx + 15.0f, 33.0f, kCx + 14.5f, 50.0f)
      .cubicTo(kCx + 11.0f, 39.0f, kCx + 4.0f, 39.0f, kCx, 37.0f)
      .cubicTo(kCx - 4.0f, 39.0f, kCx - 11.0f, 39.0f, kCx - 14.5f, 50.0f)
      .close();
  p.outlined(fringe, c.hair);
  drawQueenCrown(p, c);
}

// Same layering as the king, with the object on the left: halberd and sword both stand at x 22,
// where the hand is placed.
void drawJack(const Painter& p, const Palette& c, Suit suit) {
  if (suit == Suit::Clubs || suit == Suit::Hearts) {
    drawHalberd(p);
  } else {
    drawSword(p, 22.0f);
  }
  // Hair in a bob, curled at the ends.
  Path hair = p.path();
  hair.moveTo(kCx, 32.0f)
      .cubicTo(kCx - 22.0f, 32.0f, kCx - 22.0f, 56.0f, kCx - 21.0f, 68.0f)
      .quadTo(kCx - 15.0f, 75.0f, kCx - 8.0f, 68.0f)
      .lineTo(kCx + 8.0f, 68.0f)
      .quadTo(kCx + 15.0f, 75.0f, kCx + 21.0f, 68.0f)
      .cubicTo(kCx + 22.0f, 56.0f, kCx + 22.0f, 32.0f, kCx, 32.0f)
      .close();
  p.outlined(hair, c.hair);
  Path tunic = robeShape(p, 54.0f, 72.0f);
  p.outlined(tunic, c.robe);
  drawRobePattern(p, 11, c, tunic);
  // A scalloped gold collar.
  Path collar = p.path();
  collar.rect(kCx - 20.0f, 70.0f, 40.0f, 6.0f);
  // Five scallops, at x 54 to 86. The extra half unit in the limit keeps the last one from being
  // lost to rounding.
  for (float x = kCx - 16.0f; x <= kCx + 16.5f; x += 8.0f) {
    collar.circle(x, 76.0f, 4.2f);
  }
  p.outlined(collar, kGold);
  // A belt pouch with the suit on it.
  Path pouch = p.path();
  pouch.roundedRect(kCx + 12.0f, 94.0f, 18.0f, 18.0f, 4.0f);
  p.outlined(pouch, kPaleGold);
  // The middle of the pouch, (82 + 18 / 2, 94 + 18 / 2) = (91, 103); it has to move with the
  // pouch.
  Point onPouch = p.transform.apply({kCx + 21.0f, 103.0f});
  drawSuit(p.canvas, suit, onPouch.x, onPouch.y, 11.0f * p.transform.d, c.robe);
  drawHand(p, 22.0f, 106.0f, kGold);
  FaceShape face{53.0f, 14.0f, 16.5f};
  drawFace(p, face, 11);
  drawJackCap(p, c);
}

}  // namespace

// A rank other than 12 or 13 is drawn as a jack, but paletteOf still requires 11 to 13. The ground
// goes down first, the figure over it and the pip last.
Canvas drawCourtHalf(int rank, Suit suit, const DeckStyle& style, int width, int height) {
  Canvas half(width, height);
  Painter p(half);
  Palette c = paletteOf(rank, suit, style);
  // The callback's y is in pixels, hence the division by the pixel height: the tint is darkest at
  // the top and plain at the bottom. The rectangle spans the design space, so it fills the half as
  // long as the width is at most height * 140 / 134.
  p.path().rect(0, 0, kHalfW, kHalfH).fill(half, [&](float, float y) {
    return mix(shade(c.ground, 0.94f), c.ground, std::min(1.0f, y / static_cast<float>(height)));
  });
  if (rank == 13) {
    drawKing(p, c, suit);
  } else if (rank == 12) {
    drawQueen(p, c, suit);
  } else {
    drawJack(p, c, suit);
  }
  // The suit beside the head, on the side away from the held object.
  float sx = static_cast<float>(width) / kHalfW;
  float sy = static_cast<float>(height) / kHalfH;
  float pipX = rank == 13 ? 16.0f : 124.0f;
  drawSuit(half, suit, pipX * sx, 18.0f * sy, 22.0f * std::min(sx, sy), c.robe);
  return half;
}

void drawCourtPicture(Canvas& card, int rank, Suit suit, const DeckStyle& style) {
  PixelBox frame = courtFrameBox(style);
  float fx = static_cast<float>(frame.x);
  float fy = static_cast<float>(frame.y);
  float fw = static_cast<float>(frame.width);
  float fh = static_cast<float>(frame.height);
  // Integer division: the frame height should be even, since a height of 301 would give two halves
  // of 150 and leave one row uncovered.
  Canvas half = drawCourtHalf(rank, suit, style, frame.width, frame.height / 2);
  card.draw(half, frame.x, frame.y);
  card.draw(half, frame.x, frame.y + frame.height / 2, true);
  Color ink = deckInk(suit, style);
  Path divider;
  // Centred on the seam and drawn after both halves, so it covers the line where they meet.
  divider.rect(fx, fy + fh * 0.5f - 0.8f, fw, 1.6f);
  divider.fill(card, ink);
  Path outer;
  // The smaller rectangle is cut out of the larger one, leaving a border 2.5 pixels thick, from 1
  // outside the frame to 1.5 inside it. The gold line below is made the same way, 1.3 thick.
  outer.rect(fx - 1.0f, fy - 1.0f, fw + 2.0f, fh + 2.0f)
      .rect(fx + 1.5f, fy + 1.5f, fw - 3.0f, fh - 3.0f)
      .hole();
  outer.fill(card, ink);
  Path inner;
  inner.rect(fx + 3.5f, fy + 3.5f, fw - 7.0f, fh - 7.0f)
      .rect(fx + 4.8f, fy + 4.8f, fw - 9.6f, fh - 9.6f)
      .hole();
  inner.fill(card, withAlpha(kGold, 0.85f));
}

void drawAcePip(Canvas& card, Suit suit, const DeckStyle& style) {
  const float mx = static_cast<float>(kCardPictureWidth) * 0.5f;
  const float my = static_cast<float>(kCardPictureHeight) * 0.5f;
  Color ink = deckInk(suit, style);
  if (suit != Suit::Spades) {
    // Large indices shrink the pip by a tenth, to 126 for diamonds and 115.2 for clubs and hearts.
    float size = suit == Suit::Diamonds ? 140.0f : 128.0f;
    if (style.largeIndices) {
      size *= 0.9f;
    }
    drawSuit(card, suit, mx, my, size, ink);
    return;
  }
  // The ace of spades: a large spade with a lace line inside it and a gold spade at its heart,
  // in a laurel of gold leaves.
  float size = style.largeIndices ? 136.0f : 150.0f;
  // The laurel's radius follows the pip's size: 85.5 pixels for a size of 150.
  const float r = size * 0.57f;
  Path ring;
  ring.circle(mx, my, r);
  Path laurel;
  laurel.stroke(ring, 1.6f);
  laurel.fill(card, kGold);
  constexpr int kLeafPairs = 20;
  for (int i = 0; i < kLeafPairs; ++i) {
    const float a = static_cast<float>(i) * 6.2832f / static_cast<float>(kLeafPairs);
    const float tangent = a + 1.5708f;
    for (float side : {-1.0f, 1.0f}) {
      const float x = mx + (r + side * 3.2f) * std::cos(a);
      const float y = my + (r + side * 3.2f) * std::sin(a);
      // Rotation comes before translation, so a leaf turns about its own centre and is then moved
      // to the ring. The other way round it would swing about the card's corner. Each of the 20
      // steps sets one leaf outside the ring and one inside, tilted opposite ways.
      Path leafShape(Affine::rotation(tangent + side * 0.45f).then(Affine::translation(x, y)));
      leafShape.ellipse(0.0f, 0.0f, 4.6f, 1.9f);
      leafShape.fill(card, kGold);
    }
  }
  Path halo;
  // A paper-coloured rim that separates the spade from the laurel. It has to be drawn after the
  // leaves and before the spade, whose edge it would otherwise cover.
  halo.stroke(suitPath(suit, mx, my, size), 9.0f);
  halo.fill(card, kPaper);
  drawSuit(card, suit, mx, my, size, ink);
  Path lace;
  // Moved up by 3 percent of the size, 4.5 pixels at 150, to place the smaller outline within the
  // spade.
  lace.stroke(suitPath(suit, mx, my - size * 0.03f, size * 0.80f), 1.6f);
  lace.fill(card, kPaper);
  drawSuit(card, suit, mx, my - size * 0.07f, size * 0.28f, kGold);
  Path studs;
  for (float dx : {-0.22f, 0.22f}) {
    // At size 150 these two studs lie 33 pixels to either side and 3 below the centre, and the
    // third 45 above it.
    studs.circle(mx + dx * size, my + size * 0.02f, size * 0.025f);
  }
  studs.circle(mx, my - size * 0.30f, size * 0.025f);
  studs.fill(card, kGold);
}

}  // namespace content
