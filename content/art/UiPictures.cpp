/*
 * Paints the pictures of the menus and the table in code. Apart from the felt, each builder layers
 * filled paths or blended pixels on its own Canvas, back to front, and turns it into a named
 * picture at the end; the felt writes opaque bytes straight into its picture. Rings and glows take
 * their opacity from a pixel's distance to an edge. The felt's texture comes from hashes of pixel
 * positions with fixed seeds, so the same size gives the same pattern each time. The builders
 * share only constants and helpers, so they can be called in any order, while edgeColor reads back
 * a finished picture.
 */
#include "content/art/UiPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/art/CardFaces.h"
#include "content/art/Path.h"
#include "content/art/Typeface.h"

namespace content {

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Eases from 0 at e0 to 1 at e1 with no slope at either end. The two edges must differ, or the
// division is by zero.
float smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Unsigned arithmetic wraps on overflow, which the mixing relies on. The result depends only on
// the three arguments, so a different seed gives a separate pattern over the same coordinates.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x85ebca6bu;
  h ^= h >> 16;
  return h;
}

// Keeps the low 16 bits and divides by their largest value, so both 0 and 1 can occur.
float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  return static_cast<float>(hash(x, y, seed) & 0xFFFFu) / 65535.0f;
}

// Smooth value noise in 0..1: random values on a lattice of `cell` pixels,
// interpolated with a smooth step.
class ValueNoise {
 public:
  // Two extra lattice lines: one because the division rounds down, one for the right or lower
  // neighbour that at() reads. A width of 200 with cells of 96 gives 2 + 2 = 4 columns; x = 199.5
  // falls in column 2 and reads column 3 as well.
  ValueNoise(int width, int height, float cell, std::uint32_t seed)
      : cell(cell),
        cols(static_cast<int>(static_cast<float>(width) / cell) + 2),
        rows(static_cast<int>(static_cast<float>(height) / cell) + 2),
        values(static_cast<std::size_t>(cols * rows)) {
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < cols; ++x) {
        values[static_cast<std::size_t>(y * cols + x)] =
            hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
      }
    }
  }

  // Blends the four lattice values around the point, first along x and then along y. There is no
  // bounds check: x and y must lie within the width and height given to the constructor.
  float at(float x, float y) const {
    float fx = x / cell;
    float fy = y / cell;
    int ix = static_cast<int>(fx);
    int iy = static_cast<int>(fy);
    float tx = fx - static_cast<float>(ix);
    float ty = fy - static_cast<float>(iy);
    // Easing the fractions flattens the slope at the lattice lines, which would otherwise show as
    // creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float* row = values.data() + static_cast<std::size_t>(iy * cols + ix);
    float top = row[0] + (row[1] - row[0]) * tx;
    float bottom = row[cols] + (row[cols + 1] - row[cols]) * tx;
    return top + (bottom - top) * ty;
  }

 private:
  // Keep this order: members are initialised as declared, and the size of values is computed from
  // cols and rows, which need cell.
  float cell;
  int cols;
  int rows;
  std::vector<float> values;
};

// Signed distance from (x, y) to a rounded box centred on (cx, cy).
float roundedBoxDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
  // Measures from the box shrunk by the corner radius, which is taken off again at the end. The
  // result is negative inside: at the centre of a box with half sizes 10 and radius 2, both terms
  // are -8 and the distance is -10.
  float qx = std::abs(x - cx) - hw + r;
  float qy = std::abs(y - cy) - hh + r;
  float outside = lengthOf(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

// The knob sits at the right when on and at the left when off, and the label takes the half it
// leaves free.
platform::Picture buildSwitch(bool on) {
  const int w = 160;
  const int h = 80;
  Canvas c(w, h);
  Color track = on ? Color{0.26f, 0.74f, 0.36f, 1.0f} : Color{0.70f, 0.70f, 0.72f, 1.0f};
  Path rim;
  rim.roundedRect(0, 0, w, h, h * 0.5f);
  rim.fill(c, shade(track, 0.7f));
  Path inner;
  inner.roundedRect(2.5f, 2.5f, w - 5.0f, h - 5.0f, h * 0.5f - 2.5f);
  inner.fill(c,
             [&](float, float y) { return mix(shade(track, 0.85f), shade(track, 1.12f), y / h); });

  float knobX = on ? w - 40.0f : 40.0f;
  // Three faint discs of radius 34, 33 and 32, set 2 pixels below the knob, stand in for a blur.
  // Where all three overlap, the darkness builds up to about 22 percent.
  for (int i = 3; i >= 1; --i) {
    Path shadow;
    shadow.circle(knobX, 42.0f, 31.0f + static_cast<float>(i));
    shadow.fill(c, withAlpha(kBlack, 0.08f));
  }
  Path knob;
  knob.circle(knobX, 40.0f, 31.0f);
  knob.fill(c, [&](float, float y) {
    // The knob spans y 9 to 71, so the shading runs over exactly its 62 pixels.
    return mix(kWhite, Color{0.88f, 0.88f, 0.90f, 1.0f},
               std::clamp((y - 9.0f) / 62.0f, 0.0f, 1.0f));
  });

  TextStyle style{30.0f, 1.0f, 0.5f};
  if (on) {
    Typeface::bold().drawCentred(c, "ON", style, 48.0f, 40.0f, kWhite);
  } else {
    Typeface::bold().drawCentred(c, "OFF", style, 110.0f, 40.0f, Color{0.35f, 0.35f, 0.38f, 1.0f});
  }
  return c.toPicture(on ? "switchOn" : "switchOff");
}

platform::Picture buildPanel(int width, int height) {
  Canvas c(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // A quarter of the shorter side keeps small panels from becoming all corner: 200 x 80 gets 20
  // instead of 28. The insets below subtract up to 9.5 from it, so the shorter side must be above
  // 38 pixels for the radii to stay positive.
  const float radius = std::min(28.0f, std::min(w, h) * 0.25f);
  const Color rimColor{0.50f, 0.36f, 0.18f, 1.0f};
  const Color gold{0.84f, 0.66f, 0.28f, 1.0f};
  Path rim;
  rim.roundedRect(0, 0, w, h, radius);
  rim.fill(c, rimColor);
  Path face;
  face.roundedRect(4, 4, w - 8, h - 8, radius - 4);
  face.fill(c, [&](float, float y) {
    return mix(Color{0.99f, 0.97f, 0.92f, 1.0f}, Color{0.94f, 0.90f, 0.82f, 1.0f}, y / h);
  });
  Path line;
  line.roundedRect(10, 10, w - 20, h - 20, radius - 8)
      .roundedRect(11.5f, 11.5f, w - 23, h - 23, radius - 9.5f)
      .hole();
  line.fill(c, gold);
  return c.toPicture("panel");
}

platform::Picture buildButton(int width, int height) {
  Canvas c(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The radius follows the height alone. The gloss takes 6 pixels off it, so the height must be
  // above 20 for that radius to stay positive.
  const float radius = h * 0.3f;
  Path rim;
  rim.roundedRect(0, 0, w, h, radius);
  rim.fill(c, Color{0.55f, 0.32f, 0.05f, 1.0f});
  Path face;
  face.roundedRect(3, 3, w - 6, h - 6, radius - 3);
  face.fill(c, [&](float, float y) {
    return mix(Color{1.0f, 0.86f, 0.42f, 1.0f}, Color{0.92f, 0.56f, 0.12f, 1.0f}, y / h);
  });
  Path gloss;
  gloss.roundedRect(8, 6, w - 16, h * 0.42f, radius - 6);
  gloss.fill(c, [&](float, float y) {
    // The gloss fades from 0.35 at its top to nothing at its lower edge, so no line shows where it
    // ends.
    return withAlpha(kWhite, 0.35f * (1.0f - (y - 6.0f) / (h * 0.42f)));
  });
  return c.toPicture("button");
}

platform::Picture buildFelt(int width, int height) {
  platform::Picture picture("felt", width, height);
  const Color felt{0.07f, 0.40f, 0.21f, 1.0f};
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Broad clouds and finer fibres use different seeds, and the grain below a third, so that the
  // layers do not line up.
  ValueNoise cloudy(width, height, 96.0f, 1);
  ValueNoise fibres(width, height, 24.0f, 2);
  // The squared horizontal distance is the same in every row, so it is worked out once per column.
  std::vector<float> dx2(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    float d = (static_cast<float>(x) + 0.5f - w * 0.5f) / (w * 0.5f);
    dx2[static_cast<std::size_t>(x)] = d * d;
  }
  auto toByte = [](float v) {
    // Adding 0.5 before the cast rounds to the nearest byte instead of down.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  for (int y = 0; y < height; ++y) {
    float fy = static_cast<float>(y) + 0.5f;
    float dy = (fy - h * 0.5f) / (h * 0.5f);
    std::uint8_t* p = picture.pixel(0, y);
    for (int x = 0; x < width; ++x, p += 4) {
      float fx = static_cast<float>(x) + 0.5f;
      float cloud = cloudy.at(fx, fy) * 0.6f + fibres.at(fx, fy) * 0.4f;
      float grain = hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 3) - 0.5f;
      // 0 in the middle, 1 at the middle of each side and about 1.41 in the corners, whatever the
      // picture's proportions.
      float r = std::sqrt(dx2[static_cast<std::size_t>(x)] + dy * dy);
      // Clouds shift the brightness by at most 5 percent either way and the grain by 3. One factor
      // scales all three channels, so the hue stays the same.
      float light = 1.0f + (cloud - 0.5f) * 0.10f + grain * 0.06f;
      // Darkens towards the border: nothing up to r = 0.45, about 25 percent at the middle of a
      // side and the full 38 from r = 1.35, just short of the corners.
      light *= 1.0f - 0.38f * smoothstep(0.45f, 1.35f, r);
      p[0] = toByte(felt.r * light);
      p[1] = toByte(felt.g * light);
      p[2] = toByte(felt.b * light);
      p[3] = 255;
    }
  }
  picture.version = 1;
  return picture;
}

// Averages the outermost pixels, counting each once: a 3 x 3 picture gives 3 + 3 + 2 = 8. Alpha is
// ignored and the result is opaque. An empty picture gives black, which also keeps the mean from
// dividing by zero.
platform::Color edgeColor(const platform::Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return {0.0f, 0.0f, 0.0f, 1.0f};
  double sum[3] = {0.0, 0.0, 0.0};
  int count = 0;
  const auto add = [&](int x, int y) {
    const std::uint8_t* p = picture.pixel(x, y);
    for (int c = 0; c < 3; ++c) sum[c] += p[c];
    ++count;
  };
  for (int x = 0; x < picture.width; ++x) {
    add(x, 0);
    // In a picture one pixel high, the bottom row is the top row and must not be added twice; the
    // width check below does the same for the columns.
    if (picture.height > 1) add(x, picture.height - 1);
  }
  // Skips the first and last rows, whose corners are already counted.
  for (int y = 1; y + 1 < picture.height; ++y) {
    add(0, y);
    if (picture.width > 1) add(picture.width - 1, y);
  }
  const auto mean = [&](int c) { return static_cast<float>(sum[c] / count / 255.0); };
  return {mean(0), mean(1), mean(2), 1.0f};
}

platform::Picture buildPortraitRing() {
  const int size = static_cast<int>(256 * kPortraitRingScale);
  Canvas c(size, size);
  const float centre = static_cast<float>(size) * 0.5f;
  // Half of a 256-pixel portrait, so the ring lies on its edge when both are centred at the same
  // scale.
  const float ringRadius = 128.0f;
  const Color glow{1.0f, 0.86f, 0.35f, 1.0f};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d =
          lengthOf(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre) -
          ringRadius;
      // Solid to 2.5 pixels either side of the edge, then fading out over one more pixel to smooth
      // the line.
      float core = std::clamp(3.5f - std::abs(d), 0.0f, 1.0f);
      float halo = std::exp(-(d * d) / 60.0f) * 0.7f;
      // Taking the larger of the two keeps the core at full strength without adding the halo to
      // it. At d = 10 only the halo is left, at about 0.13.
      float a = std::max(core, halo);
      if (a > 0.002f) {
        c.blend(x, y, mix(glow, kWhite, core * 0.6f), a);
      }
    }
  }
  return c.toPicture("portraitRing");
}

namespace {

// The five-pointed star of the ratings, on a 64x64 canvas.
Path starShape() {
  Path star;
  // Ten corners 36 degrees apart, starting straight up: even ones are tips at radius 30, odd ones
  // the notches at 12.5. The centre is 2 pixels below the canvas's middle because the lower tips
  // reach down less far than the top one reaches up.
  for (int i = 0; i < 10; ++i) {
    float angle = -1.5707963f + static_cast<float>(i) * 0.62831853f;
    float r = i % 2 == 0 ? 30.0f : 12.5f;
    float x = 32.0f + r * std::cos(angle);
    float y = 34.0f + r * std::sin(angle);
    if (i == 0) {
      star.moveTo(x, y);
    } else {
      star.lineTo(x, y);
    }
  }
  star.close();
  return star;
}

}  // namespace

platform::Picture buildStar() {
  Canvas c(64, 64);
  const Path star = starShape();
  Path outline;
  outline.stroke(star, 3.0f);
  outline.fill(c, Color{0.62f, 0.40f, 0.05f, 1.0f});
  // Filled after the outline, so it covers the part of the stroke that falls inside the star.
  star.fill(c, [](float, float y) {
    return mix(Color{1.0f, 0.92f, 0.45f, 1.0f}, Color{0.96f, 0.66f, 0.12f, 1.0f}, y / 64.0f);
  });
  return c.toPicture("star");
}

platform::Picture buildStarPlace() {
  Canvas c(64, 64);
  const Path star = starShape();
  star.fill(c, Color{0.45f, 0.32f, 0.16f, 0.16f});
  Path outline;
  // Drawn after the faint fill here, so the whole width of the stroke shows.
  outline.stroke(star, 2.5f);
  outline.fill(c, Color{0.55f, 0.40f, 0.20f, 0.7f});
  return c.toPicture("starPlace");
}

platform::Picture buildTurnPhoneIcon() {
  Canvas c(96, 96);
  const Color ink{0.23f, 0.14f, 0.05f, 1.0f};
  Path body;
  body.roundedRect(24.0f, 16.0f, 36.0f, 64.0f, 7.0f);
  body.fill(c, ink);
  Path screen;
  screen.roundedRect(28.0f, 24.0f, 28.0f, 46.0f, 2.5f);
  screen.fill(c, Color{0.16f, 0.48f, 0.30f, 1.0f});
  Path button;
  button.circle(42.0f, 75.0f, 2.2f);
  button.fill(c, Color{0.85f, 0.80f, 0.70f, 1.0f});
  // No channel on a half step of 255 (0.10 is 25.5): its rounding at the stroke's soft edge would
  // differ between the native and the browser builds.
  const Color gold{0.93f, 0.58f, 0.11f, 1.0f};
  // A quarter turn clockwise round the phone, from above it down its right side.
  Path arc;
  constexpr float kCx = 42.0f;
  constexpr float kCy = 48.0f;
  constexpr float kR = 40.0f;
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    // With y pointing down, a growing angle turns clockwise on screen. The arc runs from -2.0 to
    // -0.25 radians, about 100 degrees; the arrowhead's angle must match that end.
    const float angle = -2.0f + 1.75f * static_cast<float>(i) / static_cast<float>(kSteps);
    const float x = kCx + kR * std::cos(angle);
    const float y = kCy + kR * std::sin(angle);
    if (i == 0) {
      arc.moveTo(x, y);
    } else {
      arc.lineTo(x, y);
    }
  }
  Path line;
  line.stroke(arc, 5.0f);
  line.fill(c, gold);
  // The head at the arc's end, pointing along its turn.
  const float end = -0.25f;
  // Moves 4 pixels on from the arc's end along its tangent. The head reaches 8 pixels ahead of
  // this point and 6 behind, so its base overlaps the line and no gap shows.
  const Point tip{kCx + kR * std::cos(end) - 4.0f * std::sin(end),
                  kCy + kR * std::sin(end) + 4.0f * std::cos(end)};
  const Point along{-std::sin(end), std::cos(end)};
  // Points outward from the arc's centre, at right angles to the tangent; the head extends 9
  // pixels to each side along it.
  const Point across{std::cos(end), std::sin(end)};
  Path head;
  head.moveTo(tip.x + along.x * 8.0f, tip.y + along.y * 8.0f)
      .lineTo(tip.x - along.x * 6.0f + across.x * 9.0f, tip.y - along.y * 6.0f + across.y * 9.0f)
      .lineTo(tip.x - along.x * 6.0f - across.x * 9.0f, tip.y - along.y * 6.0f - across.y * 9.0f)
      .close();
  head.fill(c, gold);
  return c.toPicture("turnPhone");
}

platform::Picture buildCardGlow() {
  const int w = kCardPictureWidth + 2 * kCardGlowMargin;
  const int h = kCardPictureHeight + 2 * kCardGlowMargin;
  Canvas c(w, h);
  const float margin = static_cast<float>(kCardGlowMargin);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float d = roundedBoxDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                   static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f,
                                   kCardPictureWidth * 0.5f, kCardPictureHeight * 0.5f, 16.0f);
      // The glow starts 2 pixels inside the card's edge, so no gap shows between card and light;
      // pixels further in are left untouched.
      if (d > -2.0f) {
        // Falls from 1 at d = -2 to 0 at the margin. Squaring it makes the light drop quickly near
        // the card and fade out gently.
        float t = std::clamp(1.0f - (d + 2.0f) / (margin + 2.0f), 0.0f, 1.0f);
        c.blend(x, y, kWhite, t * t);
      }
    }
  }
  return c.toPicture("cardGlow");
}

}  // namespace content
