/*
 * Paints the character portraits and the player's badge as stacks of filled vector shapes. One row
 * of settings per portrait supplies the colours, a hair style and a few switches, which the
 * drawing functions read to choose their shapes. They share a fixed pixel layout and must run from
 * back to front, since later layers hide the rough edges of earlier ones. The round ground comes
 * first and its mask clips the layers above it, until the rim is painted last. Building the full
 * set gives each portrait its own job and its own slot in the result.
 */
#include "content/art/Portraits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "content/art/Jobs.h"
#include "content/art/Path.h"

namespace content {

namespace {

// Selects a branch in both drawBackHair and drawFrontHair. The front switch has no default, so a
// new style needs a case there to show hair over the forehead; the back one may be left out.
enum class Hair { LongWavy, Ponytail, Spiky, Bun, Bangs, SidePart, Curly, Buzz, Bald, Afro };

// The rows of `looks` fill these fields by position, so their order is fixed. A row may stop
// early, leaving the remaining switches false, and a new switch therefore belongs at the end.
struct Look {
  Color ground;
  Color skin;
  Color hair;
  Color shirt;
  Color iris;
  Hair style;
  // Also thickens the lid line and thins the brows.
  bool lashes = false;
  bool glasses = false;
  bool beard = false;
  // With Hair::Afro this adds a patch on the chin as well.
  bool moustache = false;
  bool earrings = false;
  bool lipstick = false;
};

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDarkInk{0.14f, 0.10f, 0.10f, 1.0f};

// Roster order.
const std::array<Look, kPortraitCount> looks = {{
    // Rose: long auburn waves.
    {{0.93f, 0.47f, 0.56f, 1},
     {0.99f, 0.86f, 0.76f, 1},
     {0.62f, 0.20f, 0.10f, 1},
     {0.98f, 0.96f, 0.90f, 1},
     {0.25f, 0.55f, 0.30f, 1},
     Hair::LongWavy,
     true,
     false,
     false,
     false,
     false,
     true},
    // Abbie: blonde ponytail.
    {{0.40f, 0.70f, 0.93f, 1},
     {0.98f, 0.84f, 0.72f, 1},
     {0.96f, 0.80f, 0.40f, 1},
     {0.90f, 0.30f, 0.45f, 1},
     {0.25f, 0.45f, 0.80f, 1},
     Hair::Ponytail,
     true,
     false,
     false,
     false,
     true,
     false},
    // Tommy: spiky brown hair.
    {{0.98f, 0.64f, 0.28f, 1},
     {0.93f, 0.74f, 0.58f, 1},
     {0.42f, 0.26f, 0.14f, 1},
     {0.20f, 0.45f, 0.75f, 1},
     {0.40f, 0.28f, 0.15f, 1},
     Hair::Spiky},
    // Eden: black hair in a bun, earrings.
    {{0.25f, 0.70f, 0.65f, 1},
     {0.78f, 0.56f, 0.40f, 1},
     {0.10f, 0.08f, 0.08f, 1},
     {0.95f, 0.75f, 0.25f, 1},
     {0.30f, 0.20f, 0.12f, 1},
     Hair::Bun,
     true,
     false,
     false,
     false,
     true,
     true},
    // Tiffany: long platinum hair with straight bangs.
    {{0.70f, 0.56f, 0.90f, 1},
     {0.99f, 0.88f, 0.80f, 1},
     {0.97f, 0.90f, 0.78f, 1},
     {0.25f, 0.70f, 0.65f, 1},
     {0.45f, 0.35f, 0.75f, 1},
     Hair::Bangs,
     true,
     false,
     false,
     false,
     false,
     true},
    // Jacob: neat side part and glasses.
    {{0.46f, 0.75f, 0.42f, 1},
     {0.96f, 0.80f, 0.66f, 1},
     {0.16f, 0.12f, 0.10f, 1},
     {0.30f, 0.30f, 0.38f, 1},
     {0.30f, 0.40f, 0.55f, 1},
     Hair::SidePart,
     false,
     true},
    // Alfie: ginger curls.
    {{0.98f, 0.83f, 0.32f, 1},
     {0.99f, 0.85f, 0.74f, 1},
     {0.85f, 0.42f, 0.14f, 1},
     {0.30f, 0.60f, 0.35f, 1},
     {0.30f, 0.55f, 0.70f, 1},
     Hair::Curly},
    // Jimmy: buzz cut and a full beard.
    {{0.85f, 0.32f, 0.30f, 1},
     {0.86f, 0.64f, 0.48f, 1},
     {0.30f, 0.20f, 0.12f, 1},
     {0.22f, 0.22f, 0.26f, 1},
     {0.35f, 0.25f, 0.15f, 1},
     Hair::Buzz,
     false,
     false,
     true},
    // Seth: bald with grey sides, glasses and a moustache.
    {{0.36f, 0.46f, 0.72f, 1},
     {0.95f, 0.78f, 0.66f, 1},
     {0.70f, 0.70f, 0.72f, 1},
     {0.60f, 0.18f, 0.22f, 1},
     {0.35f, 0.45f, 0.50f, 1},
     Hair::Bald,
     false,
     true,
     false,
     true},
    // Shawn: a big afro and a goatee.
    {{0.47f, 0.27f, 0.62f, 1},
     {0.46f, 0.30f, 0.20f, 1},
     {0.08f, 0.06f, 0.06f, 1},
     {0.98f, 0.55f, 0.20f, 1},
     {0.22f, 0.14f, 0.08f, 1},
     Hair::Afro,
     false,
     false,
     false,
     true},
}};

// Centre and radii of the head, which spans x 76 to 180 and y 60 to 184. Much of the hair, the
// neck and the shirt uses plain numbers fitted to these, so a change here means adjusting those
// too.
constexpr float kCx = 128.0f;
constexpr float kHeadY = 122.0f;
constexpr float kHeadRx = 52.0f;
constexpr float kHeadRy = 62.0f;

// Runs before the body and head, which cover its inner parts, so the outlines need care just where
// they stick out. Styles that show nothing behind the head fall through to the default.
void drawBackHair(Canvas& c, const Look& look) {
  Color hair = look.hair;
  Color dark = shade(hair, 0.8f);
  switch (look.style) {
    case Hair::LongWavy: {
      Path back;
      // Down the left side, across the bottom and up the right, with x values mirrored about 128:
      // 52 pairs with 204, 60 with 196.
      back.moveTo(kCx, 48)
          .cubicTo(52, 44, 56, 130, 52, 180)
          .quadTo(44, 220, 60, 250)
          .lineTo(196, 250)
          .quadTo(212, 220, 204, 180)
          .cubicTo(200, 130, 204, 44, kCx, 48)
          .close();
      back.fill(c, dark);
      break;
    }
    case Hair::Bangs: {
      Path back;
      back.moveTo(kCx, 50)
          .cubicTo(58, 50, 62, 120, 62, 170)
          .lineTo(58, 236)
          .lineTo(198, 236)
          .lineTo(194, 170)
          .cubicTo(194, 120, 198, 50, kCx, 50)
          .close();
      back.fill(c, dark);
      break;
    }
    case Hair::Ponytail: {
      Path tail;
      // The tail's root at (168, 76) ends up under the hair cap that drawFrontHair adds later.
      tail.moveTo(168, 76)
          .cubicTo(214, 70, 222, 130, 206, 178)
          .quadTo(200, 196, 188, 204)
          .quadTo(198, 150, 170, 110)
          .close();
      tail.fill(c, dark);
      Path tie;
      tie.ellipse(178, 82, 8, 10);
      tie.fill(c, look.shirt);
      break;
    }
    case Hair::Bun: {
      Path bun;
      // The circle reaches from y = 26 to 78, and the head, whose top is at 60, hides its lower
      // part.
      bun.circle(kCx, 52, 26);
      bun.fill(c, hair);
      Path shine;
      shine.ellipse(kCx - 8, 44, 8, 5);
      shine.fill(c, withAlpha(kWhite, 0.15f));
      break;
    }
    case Hair::Afro: {
      Path afro;
      // Fourteen puffs, about 26 degrees apart, make the bumpy outline, and the big circle after
      // the loop fills the middle. They share one path, so the overlaps merge into a single even
      // fill.
      for (int i = 0; i < 14; ++i) {
        float t = static_cast<float>(i) / 14.0f * 6.2831853f;
        afro.circle(kCx + std::cos(t) * 62, 100 + std::sin(t) * 52, 30);
      }
      afro.circle(kCx, 100, 64);
      afro.fill(c, hair);
      break;
    }
    case Hair::Curly: {
      Path curls;
      for (int i = 0; i < 9; ++i) {
        // Angles run from 3.3 to 6.1 radians. With y pointing down the sine is negative there, so
        // the nine curls arch over the head from left to right.
        float t = 3.3f + static_cast<float>(i) / 8.0f * 2.8f;
        curls.circle(kCx + std::cos(t) * 52, 112 + std::sin(t) * 56, 18);
      }
      curls.fill(c, dark);
      break;
    }
    default:
      break;
  }
}

void drawBody(Canvas& c, const Look& look) {
  Color neckSkin = shade(look.skin, 0.88f);
  Path neck;
  // The neck starts at y = 160, well inside the head, whose chin reaches 184, so no gap can open
  // between them.
  neck.roundedRect(kCx - 20, 160, 40, 70, 10);
  neck.fill(c, neckSkin);
  Path shirt;
  shirt.moveTo(20, 262)
      .cubicTo(24, 224, 52, 210, 96, 204)
      .lineTo(kCx, 236)
      .lineTo(160, 204)
      .cubicTo(204, 210, 232, 224, 236, 262)
      .close();
  shirt.fill(
      c, [&](float, float y) { return mix(look.shirt, shade(look.shirt, 0.8f), (y - 204) / 60); });
  // Collar edges.
  Path collar;
  Path left;
  left.moveTo(96, 204).lineTo(kCx, 236);
  Path right;
  right.moveTo(160, 204).lineTo(kCx, 236);
  // Both edges go into one path, so the spot where they meet at the bottom of the V is painted
  // once.
  collar.stroke(left, 4).stroke(right, 4);
  collar.fill(c, shade(look.shirt, 0.7f));
}

// Ears go first so that the head covers their inner halves, and cheeks last so that they tint the
// finished skin.
void drawHead(Canvas& c, const Look& look) {
  Color ear = shade(look.skin, 0.95f);
  Path ears;
  ears.ellipse(kCx - kHeadRx + 2, kHeadY + 6, 10, 15)
      .ellipse(kCx + kHeadRx - 2, kHeadY + 6, 10, 15);
  ears.fill(c, ear);
  Path inner;
  inner.ellipse(kCx - kHeadRx + 2, kHeadY + 6, 5, 9).ellipse(kCx + kHeadRx - 2, kHeadY + 6, 5, 9);
  inner.fill(c, shade(look.skin, 0.82f));
  Path head;
  // Four cubics, clockwise from the crown. Handles of about 0.55 times the radius come close to a
  // quarter ellipse; the 0.5 at the chin makes the lower face a little narrower.
  head.moveTo(kCx, kHeadY - kHeadRy)
      .cubicTo(kCx + kHeadRx * 0.56f, kHeadY - kHeadRy, kCx + kHeadRx, kHeadY - kHeadRy * 0.55f,
               kCx + kHeadRx, kHeadY)
      .cubicTo(kCx + kHeadRx, kHeadY + kHeadRy * 0.55f, kCx + kHeadRx * 0.5f, kHeadY + kHeadRy, kCx,
               kHeadY + kHeadRy)
      .cubicTo(kCx - kHeadRx * 0.5f, kHeadY + kHeadRy, kCx - kHeadRx, kHeadY + kHeadRy * 0.55f,
               kCx - kHeadRx, kHeadY)
      .cubicTo(kCx - kHeadRx, kHeadY - kHeadRy * 0.55f, kCx - kHeadRx * 0.56f, kHeadY - kHeadRy,
               kCx, kHeadY - kHeadRy)
      .close();
  head.fill(c, [&](float x, float y) {
    // Light from the upper left.
    float d = lengthOf((x - kCx + 18) / kHeadRx, (y - kHeadY + 20) / kHeadRy);
    return mix(shade(look.skin, 1.04f), shade(look.skin, 0.9f), std::clamp(d - 0.4f, 0.0f, 1.0f));
  });
  Path cheeks;
  cheeks.ellipse(kCx - 30, kHeadY + 30, 11, 7).ellipse(kCx + 30, kHeadY + 30, 11, 7);
  cheeks.fill(c, Color{0.95f, 0.45f, 0.45f, 0.28f});
}

// Painted on top of the head and before the front hair, so that a fringe can fall over the brows.
// Each feature is placed relative to the eye line or the mouth line, so moving either takes its
// details along.
void drawFace(Canvas& c, const Look& look) {
  const float eyeY = kHeadY + 4;
  // Light hair needs a stronger factor for its brows to stand out from the skin: a red value of
  // 0.96 takes 0.6, while 0.42 takes 0.85.
  Color browInk = shade(look.hair, look.hair.r > 0.6f ? 0.6f : 0.85f);
  // `side` is -1 for the eye on the left of the picture and 1 for the right, with centres at x =
  // 106 and 150. Multiply an offset by it to mirror the detail.
  for (float side : {-1.0f, 1.0f}) {
    float ex = kCx + side * 22;
    Path whiteOfEye;
    whiteOfEye.ellipse(ex, eyeY, 10, 8);
    whiteOfEye.fill(c, kWhite);
    Path iris;
    // The offset is not multiplied by `side`, so both eyes look the same way; the glint is handled
    // likewise.
    iris.circle(ex + 1, eyeY + 1, 6.2f);
    iris.fill(c, look.iris);
    Path pupil;
    pupil.circle(ex + 1, eyeY + 1, 3.0f);
    pupil.fill(c, kDarkInk);
    Path glint;
    glint.circle(ex + 3, eyeY - 2, 1.8f);
    glint.fill(c, kWhite);
    Path lid;
    // An open curve meant for stroking. A quadratic passes halfway between its chord and its
    // control point, so the lid peaks at 5.5 above eyeY and not at 12.
    lid.moveTo(ex - 11, eyeY + 1).quadTo(ex, eyeY - 12, ex + 11, eyeY + 1);
    Path lidInk;
    lidInk.stroke(lid, look.lashes ? 3.0f : 2.0f);
    if (look.lashes) {
      Path lash;
      // Here `side` matters: the lash points outwards at the outer corner of each eye.
      lash.moveTo(ex + side * 10, eyeY - 3).lineTo(ex + side * 15, eyeY - 7);
      lidInk.stroke(lash, 2.5f);
    }
    lidInk.fill(c, kDarkInk);
    Path brow;
    brow.moveTo(ex - 12, eyeY - 14).quadTo(ex - side * 2, eyeY - 22, ex + 12, eyeY - 16);
    Path browInkPath;
    browInkPath.stroke(brow, look.lashes ? 3.0f : 4.5f);
    browInkPath.fill(c, browInk);
  }
  Path noseLine;
  noseLine.moveTo(kCx - 1, eyeY + 8)
      .quadTo(kCx - 6, eyeY + 20, kCx - 3, eyeY + 24)
      .quadTo(kCx + 1, eyeY + 26, kCx + 5, eyeY + 23);
  Path nose;
  nose.stroke(noseLine, 2.5f);
  nose.fill(c, shade(look.skin, 0.75f));

  const float mouthY = kHeadY + 38;
  Path mouth;
  // The two curves bend by different amounts. At the centre the lower one sags 10 and the upper
  // one 3, which leaves an opening 7 pixels high.
  mouth.moveTo(kCx - 17, mouthY)
      .quadTo(kCx, mouthY + 20, kCx + 17, mouthY)
      .quadTo(kCx, mouthY + 6, kCx - 17, mouthY)
      .close();
  mouth.fill(c, Color{0.55f, 0.12f, 0.16f, 1.0f});
  Path teeth;
  // At the centre the teeth span 5.25 to 6.75 below mouthY, inside the opening, so the dark mouth
  // shows above and below them.
  teeth.moveTo(kCx - 13, mouthY + 2.5f)
      .quadTo(kCx, mouthY + 8, kCx + 13, mouthY + 2.5f)
      .quadTo(kCx, mouthY + 11, kCx - 13, mouthY + 2.5f)
      .close();
  teeth.fill(c, kWhite);
  if (look.lipstick) {
    Path lips;
    Path line;
    // Repeats the mouth's lower curve; keep the two in step, or the lip leaves the edge of the
    // mouth.
    line.moveTo(kCx - 17, mouthY).quadTo(kCx, mouthY + 20, kCx + 17, mouthY);
    lips.stroke(line, 3.0f);
    lips.fill(c, Color{0.80f, 0.18f, 0.30f, 1.0f});
  }
}

// Runs after the face, so these shapes may cover the forehead and the sides of the head. The
// outlines mix offsets from `top`, which is 60, with fixed heights.
void drawFrontHair(Canvas& c, const Look& look) {
  Color hair = look.hair;
  Color light = mix(hair, kWhite, 0.25f);
  const float top = kHeadY - kHeadRy;
  switch (look.style) {
    case Hair::LongWavy: {
      Path front;
      // The first two cubics go over the crown, and the remaining three return along the hairline,
      // leaving the face free.
      front.moveTo(kCx - 56, 150)
          .cubicTo(kCx - 64, 60, kCx - 30, top - 10, kCx + 8, top - 6)
          .cubicTo(kCx + 50, top - 4, kCx + 64, 80, kCx + 56, 150)
          .cubicTo(kCx + 46, 110, kCx + 40, 90, kCx + 20, 80)
          .cubicTo(kCx - 4, 90, kCx - 30, 84, kCx - 42, 100)
          .cubicTo(kCx - 48, 110, kCx - 50, 130, kCx - 56, 150)
          .close();
      front.fill(c, hair);
      Path wave;
      // Two mirrored strands, each closed on its own, fall in front of the shirt. Their plain hair
      // colour sets them apart from the shaded hair behind.
      wave.moveTo(kCx - 58, 150)
          .quadTo(kCx - 70, 190, kCx - 54, 220)
          .quadTo(kCx - 66, 240, kCx - 60, 256)
          .lineTo(kCx - 40, 256)
          .quadTo(kCx - 46, 224, kCx - 42, 200)
          .quadTo(kCx - 50, 180, kCx - 46, 150)
          .close();
      wave.moveTo(kCx + 58, 150)
          .quadTo(kCx + 70, 190, kCx + 54, 220)
          .quadTo(kCx + 66, 240, kCx + 60, 256)
          .lineTo(kCx + 40, 256)
          .quadTo(kCx + 46, 224, kCx + 42, 200)
          .quadTo(kCx + 50, 180, kCx + 46, 150)
          .close();
      wave.fill(c, hair);
      Path rose;
      rose.circle(kCx - 40, 78, 10);
      rose.fill(c, Color{0.85f, 0.10f, 0.22f, 1.0f});
      Path petal;
      Path spiral;
      spiral.moveTo(kCx - 46, 78)
          .quadTo(kCx - 40, 70, kCx - 34, 78)
          .quadTo(kCx - 40, 86, kCx - 42, 78);
      petal.stroke(spiral, 1.8f);
      petal.fill(c, Color{0.60f, 0.05f, 0.14f, 1.0f});
      break;
    }
    case Hair::Ponytail:
    case Hair::Bun: {
      Path cap;
      // Both styles pull the hair back and so share one cap. The point at (128, 70) between two at
      // y = 82 cuts a notch, 12 pixels deep, where the parting shows skin.
      cap.moveTo(kCx - 54, 122)
          .cubicTo(kCx - 58, 70, kCx - 30, top - 6, kCx, top - 6)
          .cubicTo(kCx + 30, top - 6, kCx + 58, 70, kCx + 54, 122)
          .cubicTo(kCx + 48, 100, kCx + 36, 86, kCx + 4, 82)
          .lineTo(kCx, 70)
          .lineTo(kCx - 4, 82)
          .cubicTo(kCx - 36, 86, kCx - 48, 100, kCx - 54, 122)
          .close();
      cap.fill(c, hair);
      Path shine;
      shine.moveTo(kCx - 34, 76).quadTo(kCx - 20, top + 2, kCx - 6, top + 2);
      Path shineInk;
      shineInk.stroke(shine, 4);
      shineInk.fill(c, withAlpha(light, 0.7f));
      break;
    }
    case Hair::Spiky: {
      Path spikes;
      // The outer zigzag runs left to right, its tallest tips at y = 32 and 38 rising above the
      // crown at 60, and the way back forms the ragged fringe.
      spikes.moveTo(kCx - 54, 118)
          .lineTo(kCx - 60, 82)
          .lineTo(kCx - 48, 78)
          .lineTo(kCx - 50, 56)
          .lineTo(kCx - 30, 62)
          .lineTo(kCx - 26, 38)
          .lineTo(kCx - 8, 54)
          .lineTo(kCx + 4, 32)
          .lineTo(kCx + 16, 52)
          .lineTo(kCx + 36, 38)
          .lineTo(kCx + 38, 62)
          .lineTo(kCx + 58, 58)
          .lineTo(kCx + 52, 80)
          .lineTo(kCx + 62, 86)
          .lineTo(kCx + 54, 118)
          .quadTo(kCx + 46, 92, kCx + 26, 86)
          .lineTo(kCx + 14, 94)
          .lineTo(kCx + 2, 84)
          .lineTo(kCx - 12, 94)
          .lineTo(kCx - 24, 86)
          .quadTo(kCx - 46, 92, kCx - 54, 118)
          .close();
      spikes.fill(c, hair);
      break;
    }
    case Hair::Bangs: {
      Path fringe;
      // The straight fringe ends at y = 100, while the pieces beside the face go down to 150,
      // where the locks overlap them.
      fringe.moveTo(kCx - 56, 150)
          .cubicTo(kCx - 62, 70, kCx - 36, top - 8, kCx, top - 8)
          .cubicTo(kCx + 36, top - 8, kCx + 62, 70, kCx + 56, 150)
          .lineTo(kCx + 46, 150)
          .lineTo(kCx + 46, 100)
          .lineTo(kCx - 46, 100)
          .lineTo(kCx - 46, 150)
          .close();
      fringe.fill(c, hair);
      Path locks;
      // Mirroring by `side` also reverses the drawing direction. close() gives both locks the same
      // winding, so neither is subtracted from the mask.
      for (float side : {-1.0f, 1.0f}) {
        locks.moveTo(kCx + side * 46, 104)
            .quadTo(kCx + side * 62, 110, kCx + side * 62, 150)
            .lineTo(kCx + side * 64, 226)
            .quadTo(kCx + side * 54, 240, kCx + side * 44, 230)
            .quadTo(kCx + side * 46, 180, kCx + side * 44, 140)
            .close();
      }
      locks.fill(c, hair);
      Path strands;
      for (float x : {-30.0f, -12.0f, 8.0f, 26.0f}) {
        Path s;
        s.moveTo(kCx + x, 78).lineTo(kCx + x + 2, 98);
        strands.stroke(s, 1.5f);
      }
      strands.fill(c, shade(hair, 0.85f));
      break;
    }
    case Hair::SidePart: {
      Path cap;
      cap.moveTo(kCx - 54, 116)
          .cubicTo(kCx - 60, 60, kCx - 20, top - 10, kCx + 10, top - 8)
          .cubicTo(kCx + 46, top - 6, kCx + 60, 70, kCx + 54, 116)
          .cubicTo(kCx + 50, 96, kCx + 46, 88, kCx + 40, 84)
          .cubicTo(kCx + 10, 90, kCx - 20, 80, kCx - 30, 72)
          .cubicTo(kCx - 40, 84, kCx - 48, 96, kCx - 54, 116)
          .close();
      cap.fill(c, hair);
      Path part;
      Path partLine;
      // Starts at (98, 72), the notch in the cap's lower edge. The line's colour lies midway
      // between hair and skin, as if scalp showed through.
      partLine.moveTo(kCx - 30, 72).quadTo(kCx - 26, 62, kCx - 20, top - 2);
      part.stroke(partLine, 2.0f);
      part.fill(c, mix(hair, look.skin, 0.5f));
      break;
    }
    case Hair::Curly: {
      Path curls;
      for (int i = 0; i < 11; ++i) {
        float t = 3.25f + static_cast<float>(i) / 10.0f * 2.92f;
        curls.circle(kCx + std::cos(t) * 46, 108 + std::sin(t) * 48, 15);
      }
      // Fills the space that the ring of curls leaves on top of the head.
      curls.circle(kCx, 70, 30);
      curls.fill(c, hair);
      Path rings;
      for (int i = 0; i < 11; ++i) {
        // Must match the angles of the loop above, so that each arc sits on its own curl. The
        // first, at 3.25 radians, is centred near (82, 103) in both.
        float t = 3.25f + static_cast<float>(i) / 10.0f * 2.92f;
        Path arc;
        float x = kCx + std::cos(t) * 46;
        float y = 108 + std::sin(t) * 48;
        arc.moveTo(x - 7, y + 2).quadTo(x, y - 9, x + 7, y + 2);
        rings.stroke(arc, 2.0f);
      }
      rings.fill(c, shade(hair, 0.75f));
      break;
    }
    case Hair::Buzz: {
      Path cap;
      // Follows the skull closely, only 3 pixels above the crown, and the slightly transparent
      // fill lets some skin through.
      cap.moveTo(kCx - 53, 110)
          .cubicTo(kCx - 56, 64, kCx - 28, top - 3, kCx, top - 3)
          .cubicTo(kCx + 28, top - 3, kCx + 56, 64, kCx + 53, 110)
          .cubicTo(kCx + 46, 92, kCx + 30, 80, kCx, 80)
          .cubicTo(kCx - 30, 80, kCx - 46, 92, kCx - 53, 110)
          .close();
      cap.fill(c, withAlpha(hair, 0.92f));
      break;
    }
    case Hair::Bald: {
      Path sides;
      // Two separate patches above the ears leave the scalp bare for the highlight painted next.
      sides.moveTo(kCx - 55, 130)
          .quadTo(kCx - 60, 96, kCx - 44, 80)
          .quadTo(kCx - 46, 104, kCx - 40, 124)
          .close();
      sides.moveTo(kCx + 55, 130)
          .quadTo(kCx + 60, 96, kCx + 44, 80)
          .quadTo(kCx + 46, 104, kCx + 40, 124)
          .close();
      sides.fill(c, hair);
      Path shine;
      shine.ellipse(kCx - 18, top + 14, 14, 6);
      shine.fill(c, withAlpha(kWhite, 0.35f));
      break;
    }
    case Hair::Afro: {
      Path line;
      // The afro itself was painted behind the head, so this band covers the crown from y = 60
      // down to the curved hairline and joins the two.
      line.moveTo(kCx - 54, 110)
          .cubicTo(kCx - 56, 70, kCx - 30, 66, kCx, 70)
          .cubicTo(kCx + 30, 66, kCx + 56, 70, kCx + 54, 110)
          .lineTo(kCx + 58, 60)
          .lineTo(kCx - 58, 60)
          .close();
      line.fill(c, hair);
      break;
    }
  }
}

// Comes last of the clipped layers, so that beard, glasses and earrings lie over both face and
// hair. The switches are independent and can be combined.
void drawExtras(Canvas& c, const Look& look) {
  const float eyeY = kHeadY + 4;
  if (look.beard) {
    Path beard;
    // The inner edge passes the centre at y = 150 and the outer one reaches about 196, 12 below
    // the chin.
    beard.moveTo(kCx - 52, 120)
        .cubicTo(kCx - 52, 170, kCx - 30, kHeadY + kHeadRy + 10, kCx, kHeadY + kHeadRy + 12)
        .cubicTo(kCx + 30, kHeadY + kHeadRy + 10, kCx + 52, 170, kCx + 52, 120)
        .lineTo(kCx + 46, 122)
        .cubicTo(kCx + 40, 150, kCx + 24, 152, kCx, 150)
        .cubicTo(kCx - 24, 152, kCx - 40, 150, kCx - 46, 122)
        .close();
    beard.fill(c, look.hair);
    Path smile;
    // The beard has just covered the mouth from drawFace, so a smaller one is painted again on
    // top, without teeth.
    smile.moveTo(kCx - 15, kHeadY + 38)
        .quadTo(kCx, kHeadY + 52, kCx + 15, kHeadY + 38)
        .quadTo(kCx, kHeadY + 44, kCx - 15, kHeadY + 38)
        .close();
    smile.fill(c, Color{0.55f, 0.12f, 0.16f, 1.0f});
  }
  if (look.moustache) {
    Path tache;
    if (look.style == Hair::Afro) {
      // The chin patch starts at y = 178 and its curve bottoms out at 187, just past the chin at
      // 184.
      tache.moveTo(kCx - 8, kHeadY + 56).quadTo(kCx, kHeadY + 74, kCx + 8, kHeadY + 56).close();
    }
    tache.moveTo(kCx - 20, kHeadY + 38)
        .quadTo(kCx - 12, kHeadY + 26, kCx, kHeadY + 31)
        .quadTo(kCx + 12, kHeadY + 26, kCx + 20, kHeadY + 38)
        .quadTo(kCx, kHeadY + 32, kCx - 20, kHeadY + 38)
        .close();
    tache.fill(c, look.style == Hair::Afro ? look.hair : shade(look.hair, 0.9f));
  }
  if (look.glasses) {
    Path frames;
    for (float side : {-1.0f, 1.0f}) {
      // The inner rectangle is inset by 3 pixels on each side, which is the thickness of the
      // frame. hole() acts on the last contour, so it has to follow the inner rectangle directly,
      // before the next side or the bridge is added.
      frames.roundedRect(kCx + side * 22 - 16, eyeY - 12, 32, 24, 8)
          .roundedRect(kCx + side * 22 - 13, eyeY - 9, 26, 18, 6)
          .hole();
    }
    Path bridge;
    bridge.moveTo(kCx - 6, eyeY - 2).quadTo(kCx, eyeY - 6, kCx + 6, eyeY - 2);
    frames.stroke(bridge, 3.0f);
    frames.fill(c, Color{0.15f, 0.15f, 0.18f, 1.0f});
    Path lens;
    // The same rectangles as the two holes, since 22 + 13 = 35 and 22 - 13 = 9; change them
    // together with the frames.
    lens.roundedRect(kCx - 35, eyeY - 9, 26, 18, 6).roundedRect(kCx + 9, eyeY - 9, 26, 18, 6);
    lens.fill(c, withAlpha(kWhite, 0.12f));
  }
  if (look.earrings) {
    Path rings;
    // A ring of radius 5 centred at y = 148 touches the bottom of the ear at 143. Each side needs
    // its own hole() before the next circle is added.
    rings.circle(kCx - kHeadRx + 2, kHeadY + 26, 5)
        .circle(kCx - kHeadRx + 2, kHeadY + 26, 2.5f)
        .hole();
    rings.circle(kCx + kHeadRx - 2, kHeadY + 26, 5)
        .circle(kCx + kHeadRx - 2, kHeadY + 26, 2.5f)
        .hole();
    rings.fill(c, Color{0.95f, 0.78f, 0.25f, 1.0f});
  }
}

// The round ground every portrait and the player's badge stand on, lit from the upper left.
Mask paintGround(Canvas& c, Color ground) {
  const float half = static_cast<float>(kPortraitSize) * 0.5f;
  Path disc;
  // One pixel less than half the picture leaves room for the soft edge of the disc.
  disc.circle(half, half, half - 1.0f);
  Mask discMask = disc.rasterize(kPortraitSize, kPortraitSize);
  c.paint(discMask, [&](float x, float y) {
    // The brightest point lies up and to the left of the centre. The distance is scaled so that
    // the blend is complete at 1.4 times `half`; the centre of the picture gets about 0.32.
    float d = lengthOf(x - half * 0.8f, y - half * 0.6f) / (half * 1.4f);
    return mix(mix(ground, kWhite, 0.3f), shade(ground, 0.85f), std::clamp(d, 0.0f, 1.0f));
  });
  // The caller may reuse the same coverage as a clip, which then matches the painted edge exactly.
  return discMask;
}

// The white rim round the ground.
void paintRim(Canvas& c) {
  const float half = static_cast<float>(kPortraitSize) * 0.5f;
  Path rim;
  // Subtracting the smaller circle leaves a ring 4 pixels wide whose outer edge coincides with
  // that of the ground.
  rim.circle(half, half, half - 1.0f).circle(half, half, half - 5.0f).hole();
  rim.fill(c, withAlpha(kWhite, 0.85f));
}

// The order of these calls is the stacking order. Moving the head before the back hair, for
// instance, would bury the face.
Canvas drawPortrait(const Look& look) {
  Canvas c(kPortraitSize, kPortraitSize);
  // The argument is evaluated first, so the ground is painted before the clip takes effect.
  c.setClip(paintGround(c, look.ground));
  drawBackHair(c, look);
  drawBody(c, look);
  drawHead(c, look);
  drawFace(c, look);
  drawFrontHair(c, look);
  drawExtras(c, look);
  // The rim has the same outer edge as the ground, so it is painted with the clip off and shaped
  // by its own mask alone.
  c.clearClip();
  paintRim(c);
  return c;
}

}  // namespace

// `index` must lie between 0 and kPortraitCount - 1, as the array access does not check it. It
// also names the picture: 3 gives "portrait3".
platform::Picture buildPortrait(int index) {
  return drawPortrait(looks[static_cast<std::size_t>(index)])
      .toPicture("portrait" + std::to_string(index));
}

// Uses the same ground and rim as the portraits. No clip is set, because the only shape in
// between, a ring from 20 to 16 pixels inside the half size, already lies within the disc.
platform::Picture buildPlayerBadge() {
  Canvas c(kPortraitSize, kPortraitSize);
  paintGround(c, Color{0.97f, 0.86f, 0.58f, 1.0f});
  // A fine gold line inside the rim, as on the panels, frames the name written over it.
  const float half = static_cast<float>(kPortraitSize) * 0.5f;
  Path line;
  line.circle(half, half, half - 16.0f).circle(half, half, half - 20.0f).hole();
  line.fill(c, Color{0.84f, 0.66f, 0.28f, 1.0f});
  paintRim(c);
  return c.toPicture("playerBadge");
}

std::vector<platform::Picture> buildPortraits() {
  // Sized before any job runs, so that each job assigns to its own element and the vector never
  // reallocates under the others. The result keeps roster order whichever job finishes first.
  std::vector<platform::Picture> portraits(kPortraitCount);
  std::vector<std::function<void()>> jobs;
  for (int i = 0; i < kPortraitCount; ++i) {
    // `i` is copied because the loop variable changes and ends before the jobs run. `portraits`
    // can be held by reference, since runJobs returns only after the last job.
    jobs.push_back([&portraits, i] { portraits[static_cast<std::size_t>(i)] = buildPortrait(i); });
  }
  runJobs(jobs);
  return portraits;
}

}  // namespace content
