/*
 * Paints the pictures of the jacks, queens and kings, and the large pip of the aces.
 * drawCourtPicture gets one half from drawCourtHalf, draws it twice into the frame, the lower copy
 * turned by 180 degrees, and lays the divider and frame lines over the edges. drawCourtHalf picks
 * a Palette, wraps the half in a Painter that maps a fixed design space to pixels, and calls the
 * routine for the rank. Painting is source-over, so the order of calls is the stacking order: hair
 * lies behind the robe, the robe behind hand and face, and the headwear comes last.
 */
#include "content/art/CourtFigures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/Path.h"

namespace content {

namespace {

// The figures are drawn on a 140 x 134 half (the default frame); other frame sizes scale it.
constexpr float halfW = 140.0f;
constexpr float halfH = 134.0f;
// The axis of the figures, half of halfW. Most shapes are written as offsets from it so that left
// and right mirror each other.
constexpr float cx = 70.0f;

const Color line{0.13f, 0.10f, 0.10f, 1.0f};
const Color white{1.0f, 1.0f, 1.0f, 1.0f};
const Color gold{0.88f, 0.67f, 0.16f, 1.0f};
const Color paleGold{0.99f, 0.88f, 0.48f, 1.0f};
const Color royalBlue{0.14f, 0.25f, 0.64f, 1.0f};
const Color crimson{0.76f, 0.10f, 0.15f, 1.0f};
const Color forest{0.10f, 0.44f, 0.26f, 1.0f};
const Color rose{0.93f, 0.36f, 0.50f, 1.0f};
const Color skin{0.99f, 0.86f, 0.72f, 1.0f};
const Color cheek{0.96f, 0.55f, 0.52f, 0.45f};
const Color lips{0.80f, 0.16f, 0.20f, 1.0f};
const Color steel{0.80f, 0.83f, 0.88f, 1.0f};
const Color wood{0.50f, 0.30f, 0.14f, 1.0f};
const Color leaf{0.16f, 0.52f, 0.22f, 1.0f};
// Has the same values as the paper colour of the blank card, so the halo round the ace of spades
// merges with the card. Change the two together.
const Color paper{0.995f, 0.995f, 0.985f, 1.0f};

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

// The rank must be 11, 12 or 13, because rank - 11 indexes the hair table without a check. The
// suit's number is the column, so the table must keep the order clubs, diamonds, spades, hearts.
Palette paletteOf(int rank, Suit suit, const DeckStyle& style) {
  Color robe = deckInk(suit, style);
  // Each suit its own trim colour, so that the two suits of one ink still look apart; a blue
  // robe of the four-colour diamonds takes crimson in place of blue.
  Color accent = suit == Suit::clubs      ? crimson
                 : suit == Suit::diamonds ? (style.fourColour ? crimson : royalBlue)
                 : suit == Suit::spades   ? royalBlue
                                          : forest;
  Color ground = rank == 11   ? Color{0.93f, 0.96f, 0.98f, 1.0f}
                 : rank == 12 ? Color{0.99f, 0.94f, 0.94f, 1.0f}
                              : Color{0.99f, 0.96f, 0.86f, 1.0f};
  return {robe, accent,
          hairColours[static_cast<std::size_t>(rank - 11)][static_cast<std::size_t>(suit)], ground};
}

// Design space to the half's pixels: scaled to its height and centred across it, so a narrower
// frame (beside large indices) trims the edges of the picture rather than squeezing the figure.
Affine placement(const Canvas& half) {
  // The default half of 140 x 134 gives scale 1 and left 0. Beside large indices the half is 116 x
  // 134: the scale stays 1 and left is (116 - 140) / 2 = -12, so 12 design units fall away on
  // either side.
  const float scale = static_cast<float>(half.height()) / halfH;
  const float left = (static_cast<float>(half.width()) - halfW * scale) * 0.5f;
  return Affine::scaling(scale, scale).then(Affine::translation(left, 0.0f));
}

// Draws shapes in the 140 x 134 design space onto one half.
class Painter {
 public:
  // Keeps a reference to the half, which must outlive the painter. lineWidth is computed from
  // transform, so transform has to stay declared before it: members are initialised in the order
  // of their declaration.
  explicit Painter(Canvas& half)
      : canvas(half),
        transform(placement(half)),
        lineWidth(1.7f * std::min(transform.a, transform.d)) {}

  Path path() const { return Path(transform); }

  void fill(const Path& shape, Color colour) const { shape.fill(canvas, colour); }
  // Filled, with the dark printed outline of a court card round it.
  void outlined(const Path& shape, Color colour) const {
    shape.fill(canvas, colour);
    // Made without the transform, as lineWidth is already in pixels. The outline is filled after
    // the colour so that the dark line stays on top.
    Path outline;
    outline.stroke(shape, lineWidth);
    outline.fill(canvas, line);
  }
  // A line through the given points, `width` design units wide.
  void strokeLine(std::initializer_list<Point> points, float width, Color colour) const {
    Path centre = path();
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
    // The band has no transform of its own, so the width in design units is scaled to pixels here.
    band.stroke(centre, width * transform.a);
    band.fill(canvas, colour);
  }
  // The mask covers the shape on this canvas and multiplies into all later painting on it, so a
  // call needs a matching unclip before anything outside the shape is drawn.
  void clipTo(const Path& shape) const {
    canvas.setClip(shape.rasterize(canvas.width(), canvas.height()));
  }
  void unclip() const { canvas.clearClip(); }

  Canvas& canvas;
  Affine transform;
  float lineWidth;
};

// ---- Faces -------------------------------------------------------------------------------------

void drawEye(const Painter& p, float x, float y, bool lashes) {
  p.fill(p.path().ellipse(x, y, 3.1f, 1.9f), white);
  p.fill(p.path().circle(x + 0.3f, y + 0.1f, 1.45f), line);
  p.strokeLine({{x - 3.2f, y - 0.6f}, {x, y - 1.9f}, {x + 3.2f, y - 0.6f}}, 0.8f, line);
  if (lashes) {
    p.strokeLine({{x + 3.0f, y - 0.8f}, {x + 4.4f, y - 2.0f}}, 0.7f, line);
  }
}

struct FaceShape {
  float y;   // centre
  float rx;  // half width
  float ry;  // half height
};

// The features sit at fixed offsets from the face's centre and do not scale with rx and ry, so a
// much smaller oval would leave the eyes, at 5.6 to either side, too near its edge. A king gets no
// mouth here: drawKing covers that part with the beard and moustache.
void drawFace(const Painter& p, const FaceShape& f, int rank) {
  p.outlined(p.path().ellipse(cx, f.y, f.rx, f.ry), skin);
  float eyeY = f.y - 2.0f;
  bool queen = rank == 12;
  drawEye(p, cx - 5.6f, eyeY, queen);
  drawEye(p, cx + 5.6f, eyeY, queen);
  // Brows: the king's heavy, the jack's light and raised.
  float browLift = rank == 13 ? 4.2f : 4.8f;
  float browWidth = rank == 13 ? 1.5f : 0.9f;
  p.strokeLine({{cx - 9.0f, eyeY - browLift + 0.8f}, {cx - 3.0f, eyeY - browLift}}, browWidth,
               line);
  p.strokeLine({{cx + 9.0f, eyeY - browLift + 0.8f}, {cx + 3.0f, eyeY - browLift}}, browWidth,
               line);
  // The nose, a shaded line down from the brows.
  p.strokeLine({{cx - 0.5f, eyeY + 1.0f}, {cx - 1.5f, eyeY + 6.5f}, {cx + 1.2f, eyeY + 7.2f}}, 0.9f,
               shade(skin, 0.62f));
  if (queen) {
    p.fill(p.path().ellipse(cx - 7.5f, f.y + 5.0f, 3.0f, 2.0f), cheek);
    p.fill(p.path().ellipse(cx + 7.5f, f.y + 5.0f, 3.0f, 2.0f), cheek);
    Path mouth = p.path();
    mouth.moveTo(cx - 3.6f, f.y + 9.0f)
        .quadTo(cx, f.y + 7.4f, cx + 3.6f, f.y + 9.0f)
        .quadTo(cx, f.y + 12.0f, cx - 3.6f, f.y + 9.0f)
        .close();
    p.fill(mouth, lips);
  } else if (rank == 11) {
    // A young, smiling face.
    p.fill(p.path().ellipse(cx - 7.0f, f.y + 5.0f, 2.6f, 1.6f), withAlpha(cheek, 0.3f));
    p.fill(p.path().ellipse(cx + 7.0f, f.y + 5.0f, 2.6f, 1.6f), withAlpha(cheek, 0.3f));
    p.strokeLine({{cx - 3.8f, f.y + 8.2f}, {cx, f.y + 10.0f}, {cx + 3.8f, f.y + 8.2f}}, 1.1f,
                 shade(lips, 0.9f));
  }
}

// A hand closed round a held object at (x, y), with the cuff of its sleeve towards the body.
void drawHand(const Painter& p, float x, float y, Color cuff) {
  // Points from the hand towards the middle of the figure, so one routine serves both sides. At
  // (22, 106) the elbow is (36, 122) and the wrist (26, 110); at x = 116 the arm runs to the left
  // instead.
  const float inward = x < cx ? 1.0f : -1.0f;
  const Point elbow{x + inward * 14.0f, y + 16.0f};
  const Point wrist{x + inward * 4.0f, y + 4.0f};
  // The wide dark stroke goes first and the cuff over it, leaving a rim of (11.5 - 8.5) / 2 = 1.5
  // units on each side.
  p.strokeLine({elbow, wrist}, 11.5f, line);
  p.strokeLine({elbow, wrist}, 8.5f, cuff);
  p.outlined(p.path().ellipse(x, y, 6.5f, 6.0f), skin);
  p.strokeLine({{x - inward * 1.0f, y - 3.0f}, {x - inward * 1.0f, y + 3.0f}}, 0.8f,
               shade(skin, 0.7f));
}

// ---- Held objects ------------------------------------------------------------------------------

// Upright, its blade centred on x.
void drawSword(const Painter& p, float x) {
  Path blade = p.path();
  blade.moveTo(x, 6.0f)
      .lineTo(x + 4.5f, 16.0f)
      .lineTo(x + 4.5f, 94.0f)
      .lineTo(x - 4.5f, 94.0f)
      .lineTo(x - 4.5f, 16.0f)
      .close();
  p.outlined(blade, steel);
  p.strokeLine({{x, 18.0f}, {x, 90.0f}}, 1.2f, shade(steel, 0.75f));
  // The guard starts at 92, above the blade's end at 94, and the grip at 98, above the guard's end
  // at 98.5, so the overlaps leave no gaps. The grip ends at 110, and the hands that hold it are
  // centred at 106 or 108.
  p.outlined(p.path().roundedRect(x - 15.0f, 92.0f, 30.0f, 6.5f, 3.0f), gold);
  p.outlined(p.path().rect(x - 3.0f, 98.0f, 6.0f, 12.0f), wood);
}

// A gold rod with an orb and cross on top, its rod centred on x.
void drawSceptre(const Painter& p, float x, const Palette& c) {
  Path rod = p.path();
  rod.rect(x - 2.2f, 22.0f, 4.4f, 90.0f);
  p.outlined(rod, gold);
  for (float y : {40.0f, 64.0f, 88.0f}) {
    p.outlined(p.path().roundedRect(x - 4.0f, y, 8.0f, 4.0f, 1.5f), gold);
  }
  // Drawn after the rod, whose top at 22 it covers, since the orb reaches down to 23.5. The cross
  // in turn runs to 10 and overlaps the orb's top at 8.5.
  p.outlined(p.path().circle(x, 16.0f, 7.5f), gold);
  p.strokeLine({{x - 7.0f, 16.0f}, {x + 7.0f, 16.0f}}, 1.2f, shade(gold, 0.7f));
  Path cross = p.path();
  cross.rect(x - 1.3f, 2.0f, 2.6f, 8.0f).rect(x - 4.0f, 4.2f, 8.0f, 2.6f);
  p.outlined(cross, gold);
  p.outlined(p.path().circle(x, 16.0f, 2.6f), c.accent);
}

void drawFlower(const Painter& p, const Palette& c) {
  p.strokeLine({{25.0f, 112.0f}, {23.0f, 86.0f}, {26.0f, 58.0f}}, 2.4f, leaf);
  Path leaves = p.path();
  leaves.moveTo(24.0f, 88.0f)
      .quadTo(12.0f, 80.0f, 10.0f, 72.0f)
      .quadTo(20.0f, 74.0f, 24.0f, 88.0f)
      .close();
  leaves.moveTo(24.5f, 78.0f)
      .quadTo(36.0f, 72.0f, 38.0f, 64.0f)
      .quadTo(28.0f, 67.0f, 24.5f, 78.0f)
      .close();
  p.outlined(leaves, leaf);
  Path petals = p.path();
  for (int i = 0; i < 6; ++i) {
    // The step is a sixth of a full turn, which spaces the six petals evenly round the centre at
    // (26, 52). Their one shared path is outlined in a single call.
    float a = static_cast<float>(i) * 1.0472f;
    petals.circle(26.0f + 6.2f * std::cos(a), 52.0f + 6.2f * std::sin(a), 4.6f);
  }
  // Green trim would give a green flower: the hearts' queen holds a rose.
  p.outlined(petals, c.accent.g > c.accent.r ? rose : c.accent);
  p.outlined(p.path().circle(26.0f, 52.0f, 3.6f), gold);
}

void drawHalberd(const Painter& p) {
  // The pole runs to 136, past the lower edge at 134, so it is cut off by the canvas and shows no
  // end.
  p.strokeLine({{22.0f, 136.0f}, {22.0f, 22.0f}}, 4.4f, line);
  p.strokeLine({{22.0f, 136.0f}, {22.0f, 22.0f}}, 2.6f, wood);
  Path tip = p.path();
  tip.moveTo(22.0f, 4.0f).lineTo(26.5f, 21.0f).lineTo(17.5f, 21.0f).close();
  p.outlined(tip, steel);
  Path axe = p.path();
  axe.moveTo(23.0f, 22.0f)
      .quadTo(31.0f, 20.0f, 36.0f, 14.0f)
      .quadTo(39.0f, 28.0f, 35.0f, 40.0f)
      .quadTo(30.0f, 33.0f, 23.0f, 33.0f)
      .close();
  p.outlined(axe, steel);
  p.outlined(p.path().rect(19.0f, 20.0f, 6.0f, 14.0f), gold);
}

// ---- Robes -------------------------------------------------------------------------------------

// Shoulders and chest down to the half's lower edge; the queen's a little narrower.
Path robeShape(const Painter& p, float shoulder, float neckY) {
  Path robe = p.path();
  // The hem lies 2 units below the half's edge, which keeps its dark outline out of the picture
  // where the two halves meet. With shoulder 56 the robe spans x = 14 to 126.
  robe.moveTo(cx - shoulder, halfH + 2.0f)
      .lineTo(cx - shoulder, neckY + 26.0f)
      .cubicTo(cx - shoulder, neckY + 10.0f, cx - 26.0f, neckY + 2.0f, cx - 12.0f, neckY)
      .lineTo(cx + 12.0f, neckY)
      .cubicTo(cx + 26.0f, neckY + 2.0f, cx + shoulder, neckY + 10.0f, cx + shoulder, neckY + 26.0f)
      .lineTo(cx + shoulder, halfH + 2.0f)
      .close();
  return robe;
}

// The king's gold lattice, the queen's scattered flowers, the jack's stripes.
void drawRobePattern(const Painter& p, int rank, const Palette& c, const Path& robe) {
  // The patterns below are plain grids larger than the robe, and the clip trims them to its shape.
  // They start at or above the neckline, or in the queen's case a little below it, and the clip
  // must be lifted at the end or the cape, hand and face would be cut to the robe too.
  p.clipTo(robe);
  if (rank == 13) {
    // One band for the whole lattice: one mask to fill instead of one a line.
    Path lattice;
    // Starting at -60 brings the first falling line to x = 10 at y = 140, left of the king's robe,
    // whose edge is at 14. The step of 13 is the horizontal distance between parallel lines.
    for (float d = -60.0f; d < 130.0f; d += 13.0f) {
      Path down = p.path();
      down.moveTo(d, 70.0f).lineTo(d + 70.0f, 140.0f);
      Path up = p.path();
      up.moveTo(d + 70.0f, 70.0f).lineTo(d, 140.0f);
      lattice.stroke(down, 1.3f * p.transform.a).stroke(up, 1.3f * p.transform.a);
    }
    // A single fill also keeps the crossings even: at 0.9 alpha, lines painted one after another
    // would be denser where they meet.
    lattice.fill(p.canvas, withAlpha(gold, 0.9f));
  } else if (rank == 12) {
    Path flowers = p.path();
    Path hearts = p.path();
    for (int row = 0; row < 6; ++row) {
      for (int col = 0; col < 12; ++col) {
        // Odd rows shift by 6, half the column spacing of 12, so the flowers are staggered. Four
        // petals lie a quarter turn apart, 2 units from the centre.
        float x = 6.0f + static_cast<float>(col) * 12.0f + (row % 2 == 0 ? 0.0f : 6.0f);
        float y = 82.0f + static_cast<float>(row) * 10.0f;
        for (int k = 0; k < 4; ++k) {
          float a = static_cast<float>(k) * 1.5708f;
          flowers.circle(x + 2.0f * std::cos(a), y + 2.0f * std::sin(a), 1.4f);
        }
        hearts.circle(x, y, 1.0f);
      }
    }
    p.fill(flowers, gold);
    // These are the flowers' round centres, not the suit, and go on after the petals so that they
    // stay visible.
    p.fill(hearts, c.accent);
  } else {
    Path stripes = p.path();
    // Stripes start at x = 7 and are 6 wide, so their middles are at 10, 24 and so on. The studs
    // below start at cx - 60 = 10 with the same step of 14; change both loops together or the
    // studs leave the stripes.
    for (float x = cx - 63.0f; x < cx + 70.0f; x += 14.0f) {
      stripes.rect(x, 70.0f, 6.0f, 70.0f);
    }
    p.fill(stripes, c.accent);
    Path studs = p.path();
    for (float x = cx - 60.0f; x < cx + 70.0f; x += 14.0f) {
      for (float y = 96.0f; y < 140.0f; y += 12.0f) {
        studs.circle(x, y, 1.4f);
      }
    }
    p.fill(studs, gold);
  }
  p.unclip();
}

// ---- Headwear ----------------------------------------------------------------------------------

void drawKingCrown(const Painter& p, const Palette& c) {
  // The cloth cap comes first, so the gold points and the band cover its lower part and it shows
  // between the points.
  p.outlined(p.path().ellipse(cx, 26.0f, 15.0f, 12.0f), c.accent);
  Path crown = p.path();
  crown.moveTo(cx - 19.0f, 34.0f)
      .lineTo(cx - 21.0f, 12.0f)
      .lineTo(cx - 11.0f, 24.0f)
      .lineTo(cx - 5.5f, 6.0f)
      .lineTo(cx, 20.0f)
      .lineTo(cx + 5.5f, 6.0f)
      .lineTo(cx + 11.0f, 24.0f)
      .lineTo(cx + 21.0f, 12.0f)
      .lineTo(cx + 19.0f, 34.0f)
      .close();
  p.outlined(crown, gold);
  p.outlined(p.path().roundedRect(cx - 20.0f, 30.0f, 40.0f, 8.0f, 2.0f), gold);
  Path pearls = p.path();
  // The pearls sit one unit above the crown's four points, so moving a point means moving its
  // pearl.
  pearls.circle(cx - 21.0f, 11.0f, 2.4f)
      .circle(cx - 5.5f, 5.0f, 2.4f)
      .circle(cx + 5.5f, 5.0f, 2.4f)
      .circle(cx + 21.0f, 11.0f, 2.4f);
  p.outlined(pearls, white);
  p.outlined(p.path().ellipse(cx, 34.0f, 3.2f, 2.6f), c.accent);
  p.outlined(p.path().ellipse(cx - 12.0f, 34.0f, 2.2f, 2.0f), c.robe);
  p.outlined(p.path().ellipse(cx + 12.0f, 34.0f, 2.2f, 2.0f), c.robe);
}

void drawQueenCrown(const Painter& p, const Palette& c) {
  Path crown = p.path();
  crown.moveTo(cx - 15.0f, 31.0f)
      .quadTo(cx - 19.0f, 20.0f, cx - 14.0f, 14.0f)
      .quadTo(cx - 10.0f, 22.0f, cx - 6.0f, 18.0f)
      .quadTo(cx, 4.0f, cx + 6.0f, 18.0f)
      .quadTo(cx + 10.0f, 22.0f, cx + 14.0f, 14.0f)
      .quadTo(cx + 19.0f, 20.0f, cx + 15.0f, 31.0f)
      .close();
  p.outlined(crown, gold);
  Path pearls = p.path();
  pearls.circle(cx - 14.0f, 13.0f, 2.0f).circle(cx, 6.0f, 2.6f).circle(cx + 14.0f, 13.0f, 2.0f);
  p.outlined(pearls, white);
  p.outlined(p.path().ellipse(cx, 24.0f, 3.0f, 3.6f), c.accent);
}

void drawJackCap(const Painter& p, const Palette& c) {
  Path feather = p.path();
  feather.moveTo(cx + 10.0f, 30.0f)
      .cubicTo(cx + 24.0f, 26.0f, cx + 34.0f, 16.0f, cx + 38.0f, 6.0f)
      .cubicTo(cx + 26.0f, 10.0f, cx + 14.0f, 16.0f, cx + 6.0f, 26.0f)
      .close();
  // The feather is painted before the cap, which hides its root near (cx + 6, 26) to (cx + 10,
  // 30).
  p.outlined(feather, white);
  p.strokeLine({{cx + 8.0f, 28.0f}, {cx + 24.0f, 18.0f}, {cx + 36.0f, 8.0f}}, 0.9f, gold);
  p.outlined(p.path().ellipse(cx, 26.0f, 16.0f, 11.0f), c.accent);
  p.outlined(p.path().ellipse(cx - 2.0f, 35.0f, 25.0f, 6.0f), c.accent);
  p.outlined(p.path().roundedRect(cx - 17.0f, 31.0f, 34.0f, 5.0f, 2.0f), gold);
  p.outlined(p.path().circle(cx + 10.0f, 31.0f, 3.0f), gold);
}

// ---- The three figures -------------------------------------------------------------------------

void drawKing(const Painter& p, const Palette& c, Suit suit) {
  // The object is painted before the robe, so the robe covers its lower part. Both kinds stand at
  // x = 116, where the hand is placed later.
  if (suit == Suit::spades || suit == Suit::hearts) {
    drawSword(p, 116.0f);
  } else {
    drawSceptre(p, 116.0f, c);
  }
  // Long hair behind the face.
  p.outlined(p.path().ellipse(cx, 54.0f, 21.0f, 23.0f), c.hair);
  Path robe = robeShape(p, 56.0f, 72.0f);
  p.outlined(robe, c.robe);
  drawRobePattern(p, 13, c, robe);
  // The ermine cape over the shoulders.
  Path cape = p.path();
  cape.moveTo(cx - 57.0f, 100.0f)
      .cubicTo(cx - 54.0f, 80.0f, cx - 28.0f, 72.0f, cx - 12.0f, 71.0f)
      .lineTo(cx + 12.0f, 71.0f)
      .cubicTo(cx + 28.0f, 72.0f, cx + 54.0f, 80.0f, cx + 57.0f, 100.0f)
      .cubicTo(cx + 40.0f, 90.0f, cx + 24.0f, 87.0f, cx, 88.0f)
      .cubicTo(cx - 24.0f, 87.0f, cx - 40.0f, 90.0f, cx - 57.0f, 100.0f)
      .close();
  p.outlined(cape, white);
  Path spots = p.path();
  for (float x : {-46.0f, -32.0f, -18.0f, 18.0f, 32.0f, 46.0f}) {
    // The spots drop slightly with distance from the middle to follow the cape: 82.4 at 18 units
    // out, 84.7 at 46.
    float y = 81.0f + std::abs(x) * 0.08f;
    spots.ellipse(cx + x, y, 1.3f, 2.6f);
  }
  p.fill(spots, line);
  // A gold chest panel with the suit on it.
  Path panel = p.path();
  panel.rect(cx - 10.0f, 89.0f, 20.0f, 47.0f);
  p.outlined(panel, gold);
  // drawSuit takes canvas pixels, not design units, so the point goes through the transform and
  // the size is scaled by hand. In a 116 pixel wide half, x = 70 becomes 58, still the centre.
  Point chest = p.transform.apply({cx, 108.0f});
  drawSuit(p.canvas, suit, chest.x, chest.y, 13.0f * p.transform.d, c.robe);
  // The hand on the sword.
  drawHand(p, 116.0f, 108.0f, white);
  FaceShape face{52.0f, 15.0f, 18.0f};
  drawFace(p, face, 13);
  // A full beard and moustache.
  int length = suit == Suit::spades || suit == Suit::diamonds ? 1 : 0;
  // Spades and diamonds get the longer beard, ending at 90; clubs and hearts end at 84. The
  // strands stop 6 units above that, so they follow either length.
  float chin = 84.0f + 6.0f * static_cast<float>(length);
  Path beard = p.path();
  beard.moveTo(cx - 14.0f, 56.0f)
      .cubicTo(cx - 15.0f, 70.0f, cx - 9.0f, chin - 4.0f, cx, chin)
      .cubicTo(cx + 9.0f, chin - 4.0f, cx + 15.0f, 70.0f, cx + 14.0f, 56.0f)
      .cubicTo(cx + 10.0f, 66.0f, cx - 10.0f, 66.0f, cx - 14.0f, 56.0f)
      .close();
  // Painted after the face, whose lower end at 52 + 18 = 70 it covers, and before the moustache,
  // which lies over its upper edge.
  p.outlined(beard, c.hair);
  p.strokeLine({{cx - 5.0f, 70.0f}, {cx - 3.0f, chin - 6.0f}}, 0.8f, shade(c.hair, 0.7f));
  p.strokeLine({{cx + 5.0f, 70.0f}, {cx + 3.0f, chin - 6.0f}}, 0.8f, shade(c.hair, 0.7f));
  Path moustache = p.path();
  moustache.moveTo(cx, 61.0f)
      .cubicTo(cx - 4.0f, 59.0f, cx - 10.0f, 60.0f, cx - 12.0f, 66.0f)
      .cubicTo(cx - 7.0f, 63.0f, cx - 3.0f, 65.0f, cx, 64.0f)
      .cubicTo(cx + 3.0f, 65.0f, cx + 7.0f, 63.0f, cx + 12.0f, 66.0f)
      .cubicTo(cx + 10.0f, 60.0f, cx + 4.0f, 59.0f, cx, 61.0f)
      .close();
  p.outlined(moustache, c.hair);
  drawKingCrown(p, c);
}

void drawQueen(const Painter& p, const Palette& c, Suit suit) {
  // Hair falling to the shoulders behind the face.
  Path hair = p.path();
  hair.moveTo(cx, 28.0f)
      .cubicTo(cx - 23.0f, 28.0f, cx - 23.0f, 60.0f, cx - 25.0f, 84.0f)
      .quadTo(cx - 12.0f, 88.0f, cx, 82.0f)
      .quadTo(cx + 12.0f, 88.0f, cx + 25.0f, 84.0f)
      .cubicTo(cx + 23.0f, 60.0f, cx + 23.0f, 28.0f, cx, 28.0f)
      .close();
  p.outlined(hair, c.hair);
  Path gown = robeShape(p, 52.0f, 74.0f);
  p.outlined(gown, c.robe);
  drawRobePattern(p, 12, c, gown);
  // The open front of a mantle in the second colour, edged in gold.
  for (float side : {-1.0f, 1.0f}) {
    Path band = p.path();
    band.moveTo(cx + side * 17.0f, 75.0f)
        .lineTo(cx + side * 28.0f, 78.0f)
        .lineTo(cx + side * 36.0f, halfH + 2.0f)
        .lineTo(cx + side * 24.0f, halfH + 2.0f)
        .close();
    p.outlined(band, c.accent);
    p.strokeLine({{cx + side * 22.5f, 80.0f}, {cx + side * 30.0f, halfH}}, 1.0f, gold);
  }
  // A rounded neckline edged in gold, with a string of pearls.
  Path neckline = p.path();
  neckline.moveTo(cx - 16.0f, 74.0f).quadTo(cx, 106.0f, cx + 16.0f, 74.0f).close();
  p.outlined(neckline, skin);
  Path trim = p.path();
  // The same curve as the neckline but left open, so the gold edge follows the curve and does not
  // run across the straight top.
  trim.moveTo(cx - 16.0f, 74.0f).quadTo(cx, 106.0f, cx + 16.0f, 74.0f);
  Path band;
  band.stroke(trim, 3.2f * p.transform.a);
  band.fill(p.canvas, gold);
  Path pearls = p.path();
  for (int i = 0; i <= 8; ++i) {
    float t = static_cast<float>(i) / 8.0f;
    float x = cx - 11.0f + 22.0f * t;
    // A parabola hangs the string: y is 75 at both ends (t = 0 and 1) and 75 + 13 = 88 at the
    // middle pearl, t = 0.5.
    float y = 75.0f + 13.0f * (1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f));
    pearls.circle(x, y, 1.8f);
  }
  p.outlined(pearls, white);
  Point brooch = p.transform.apply({cx, 96.0f});
  drawSuit(p.canvas, suit, brooch.x, brooch.y, 9.0f * p.transform.d, gold);
  // Unlike the king's and jack's, this object is drawn after the robe and lies wholly in front of
  // it. The flower's stem starts at x = 25, as the sceptre does, to meet the hand at (25, 110).
  if (suit == Suit::clubs || suit == Suit::hearts) {
    drawFlower(p, c);
  } else {
    drawSceptre(p, 25.0f, c);
  }
  drawHand(p, 25.0f, 110.0f, gold);
  FaceShape face{51.0f, 14.0f, 17.0f};
  drawFace(p, face, 12);
  // The fringe, parted in the middle.
  Path fringe = p.path();
  fringe.moveTo(cx - 14.5f, 50.0f)
      .cubicTo(cx - 15.0f, 33.0f, cx - 4.0f, 31.0f, cx, 35.0f)
      .cubicTo(cx + 4.0f, 31.0f, cx + 15.0f, 33.0f, cx + 14.5f, 50.0f)
      .cubicTo(cx + 11.0f, 39.0f, cx + 4.0f, 39.0f, cx, 37.0f)
      .cubicTo(cx - 4.0f, 39.0f, cx - 11.0f, 39.0f, cx - 14.5f, 50.0f)
      .close();
  p.outlined(fringe, c.hair);
  drawQueenCrown(p, c);
}

void drawJack(const Painter& p, const Palette& c, Suit suit) {
  if (suit == Suit::clubs || suit == Suit::hearts) {
    drawHalberd(p);
  } else {
    drawSword(p, 22.0f);
  }
  // Hair in a bob, curled at the ends.
  Path hair = p.path();
  hair.moveTo(cx, 32.0f)
      .cubicTo(cx - 22.0f, 32.0f, cx - 22.0f, 56.0f, cx - 21.0f, 68.0f)
      .quadTo(cx - 15.0f, 75.0f, cx - 8.0f, 68.0f)
      .lineTo(cx + 8.0f, 68.0f)
      .quadTo(cx + 15.0f, 75.0f, cx + 21.0f, 68.0f)
      .cubicTo(cx + 22.0f, 56.0f, cx + 22.0f, 32.0f, cx, 32.0f)
      .close();
  p.outlined(hair, c.hair);
  Path tunic = robeShape(p, 54.0f, 72.0f);
  p.outlined(tunic, c.robe);
  drawRobePattern(p, 11, c, tunic);
  // A scalloped gold collar.
  Path collar = p.path();
  collar.rect(cx - 20.0f, 70.0f, 40.0f, 6.0f);
  // Gives five scallops, at 54, 62, 70, 78 and 86. The extra half unit in the limit keeps the last
  // one even if the sum were to round up. Their centres lie on the lower edge of the bar, so half
  // of a circle hangs below it.
  for (float x = cx - 16.0f; x <= cx + 16.5f; x += 8.0f) {
    collar.circle(x, 76.0f, 4.2f);
  }
  p.outlined(collar, gold);
  // A belt pouch with the suit on it.
  Path pouch = p.path();
  pouch.roundedRect(cx + 12.0f, 94.0f, 18.0f, 18.0f, 4.0f);
  p.outlined(pouch, paleGold);
  // The pouch's centre: cx + 12 + 18 / 2 across and 94 + 18 / 2 down.
  Point onPouch = p.transform.apply({cx + 21.0f, 103.0f});
  drawSuit(p.canvas, suit, onPouch.x, onPouch.y, 11.0f * p.transform.d, c.robe);
  drawHand(p, 22.0f, 106.0f, gold);
  FaceShape face{53.0f, 14.0f, 16.5f};
  drawFace(p, face, 11);
  drawJackCap(p, c);
}

}  // namespace

Canvas drawCourtHalf(int rank, Suit suit, const DeckStyle& style, int width, int height) {
  Canvas half(width, height);
  Painter p(half);
  Palette c = paletteOf(rank, suit, style);
  // The shader is given canvas pixels, so y is divided by the height in pixels and not by halfH.
  // The ground goes from slightly darker at the top to its full colour at the bottom.
  p.path().rect(0, 0, halfW, halfH).fill(half, [&](float, float y) {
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
  float sx = static_cast<float>(width) / halfW;
  float sy = static_cast<float>(height) / halfH;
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
  // The frame's height must be even, or the two halves would leave a row uncovered; courtFrameBox
  // gives 268, so 134 each.
  Canvas half = drawCourtHalf(rank, suit, style, frame.width, frame.height / 2);
  card.draw(half, frame.x, frame.y);
  card.draw(half, frame.x, frame.y + frame.height / 2, true);
  Color ink = deckInk(suit, style);
  Path divider;
  // Centred on the seam between the halves and drawn after them, so it covers the join.
  divider.rect(fx, fy + fh * 0.5f - 0.8f, fw, 1.6f);
  divider.fill(card, ink);
  Path outer;
  // The suit-coloured line is 2.5 pixels wide, from 1 outside the frame to 1.5 inside. The gold
  // line after it runs from 3.5 to 4.8 inside, so 2 pixels of the picture show between them.
  outer.rect(fx - 1.0f, fy - 1.0f, fw + 2.0f, fh + 2.0f)
      .rect(fx + 1.5f, fy + 1.5f, fw - 3.0f, fh - 3.0f)
      .hole();
  outer.fill(card, ink);
  Path inner;
  inner.rect(fx + 3.5f, fy + 3.5f, fw - 7.0f, fh - 7.0f)
      .rect(fx + 4.8f, fy + 4.8f, fw - 9.6f, fh - 9.6f)
      .hole();
  inner.fill(card, withAlpha(gold, 0.85f));
}

void drawAcePip(Canvas& card, Suit suit, const DeckStyle& style) {
  const float mx = static_cast<float>(cardPictureWidth) * 0.5f;
  const float my = static_cast<float>(cardPictureHeight) * 0.5f;
  Color ink = deckInk(suit, style);
  if (suit != Suit::spades) {
    float size = suit == Suit::diamonds ? 140.0f : 128.0f;
    if (style.largeIndices) {
      size *= 0.9f;
    }
    drawSuit(card, suit, mx, my, size, ink);
    return;
  }
  // The ace of spades: a large spade with a lace line inside it and a gold spade at its heart,
  // in a laurel of gold leaves.
  float size = style.largeIndices ? 136.0f : 150.0f;
  // With the default size of 150 the laurel's radius is 85.5.
  const float r = size * 0.57f;
  Path ring;
  ring.circle(mx, my, r);
  Path laurel;
  laurel.stroke(ring, 1.6f);
  laurel.fill(card, gold);
  constexpr int kLeafPairs = 20;
  for (int i = 0; i < kLeafPairs; ++i) {
    const float a = static_cast<float>(i) * 6.2832f / static_cast<float>(kLeafPairs);
    // A quarter turn on from the radius gives the direction along the ring. The leaves of a pair
    // sit 3.2 pixels outside and inside it and tilt 0.45 radians to opposite sides.
    const float tangent = a + 1.5708f;
    for (float side : {-1.0f, 1.0f}) {
      const float x = mx + (r + side * 3.2f) * std::cos(a);
      const float y = my + (r + side * 3.2f) * std::sin(a);
      // Rotation comes before translation, so the leaf turns about its own centre at the origin
      // and is then moved to its place.
      Path leafShape(Affine::rotation(tangent + side * 0.45f).then(Affine::translation(x, y)));
      leafShape.ellipse(0.0f, 0.0f, 4.6f, 1.9f);
      leafShape.fill(card, gold);
    }
  }
  Path halo;
  // The paper-coloured band has to come after the laurel and before the spade: it clears the
  // leaves near the outline, and the spade then covers the part of the band that falls inside it.
  halo.stroke(suitPath(suit, mx, my, size), 9.0f);
  halo.fill(card, paper);
  drawSuit(card, suit, mx, my, size, ink);
  Path lace;
  // At size 150 the lace follows a spade of 120 pixels raised by 4.5, and the gold one is 42
  // pixels raised by 10.5. Being fractions of the size, they keep their places when large indices
  // reduce it to 136.
  lace.stroke(suitPath(suit, mx, my - size * 0.03f, size * 0.80f), 1.6f);
  lace.fill(card, paper);
  drawSuit(card, suit, mx, my - size * 0.07f, size * 0.28f, gold);
  Path studs;
  for (float dx : {-0.22f, 0.22f}) {
    studs.circle(mx + dx * size, my + size * 0.02f, size * 0.025f);
  }
  studs.circle(mx, my - size * 0.30f, size * 0.025f);
  studs.fill(card, gold);
}

}  // namespace content
