/*
 * Renders small hand-built draw lists in software and compares pixels of the resulting frame with
 * values worked out by hand. The helpers at the top build pictures and quads; a test puts them in
 * a DrawList (width, height, clear colour, quads), hands it to a SoftwareRenderer and reads the
 * returned frame back as integers. Quads refer to their pictures by address, so a picture has to
 * live until the render is done. Tolerance 0 is used where the result must be exact, and 1 where a
 * channel may round either way.
 */
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/software/SoftwareRenderer.h"

namespace platform {

namespace {

using Rgba = std::array<int, 4>;

// Texel i fills bytes 4i to 4i + 3, row by row from the top left. The writes are not
// bounds-checked, so the list must hold no more than width * height texels.
Picture pictureOf(int width, int height, const std::vector<Rgba>& texels) {
  Picture picture("test", width, height);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    for (std::size_t c = 0; c < 4; ++c) {
      picture.rgba[i * 4 + c] = static_cast<std::uint8_t>(texels[i][c]);
    }
  }
  return picture;
}

// Widens the bytes to int, so a failed comparison prints numbers rather than characters.
Rgba pixelAt(const Picture& frame, int x, int y) {
  const std::uint8_t* p = frame.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// EXPECT_NEAR does not stop the test, so one wrong pixel reports each channel that is off.
void expectNear(const Rgba& actual, const Rgba& expected, int tolerance, const std::string& where) {
  for (std::size_t c = 0; c < 4; ++c) {
    EXPECT_NEAR(actual[c], expected[c], tolerance) << where << " channel " << c;
  }
}

// A null picture makes the quad a plain fill of its colour, and the source rectangle is left
// empty.
DrawQuad solid(RectF dest, Color color) { return {nullptr, {}, dest, color}; }

// Stores the address of the picture, so never pass a temporary. The default colour has to leave
// texels as they are: cases below with an empty tint expect the texel's own colour back.
DrawQuad textured(const Picture& picture, RectF source, RectF dest, Color color = {}) {
  return {&picture, source, dest, color};
}

// Channels of exactly 0 or 1 become exactly 0 or 255, which lets the tests compare these colours
// with tolerance 0.
const Color red{1, 0, 0, 1};
const Color green{0, 1, 0, 1};
const Color blue{0, 0, 1, 1};
const Color black{0, 0, 0, 1};

}  // namespace

struct BlendCase {
  // Shown in failure messages only; the test's own name comes from the case index.
  std::string name;
  Color clear;
  // The quad paints a 1x1 picture of `texel` tinted by `tint`, or a solid `tint` when the
  // texel is absent.
  bool textured = false;
  // Turned into a picture even for solid cases, where it stays all zero and no quad refers to it.
  Rgba texel{};
  Color tint;
  Rgba expected;
};

class BlendTest : public testing::TestWithParam<BlendCase> {};

// The quad covers pixels 2 to 5 on both axes of the 8x8 frame, so (3, 3) lies well inside it and
// (0, 0) shows the untouched clear colour.
TEST_P(BlendTest, SourceOverGivesTheExpectedPixel) {
  const BlendCase& c = GetParam();
  const Picture texel = pictureOf(1, 1, {c.texel});
  DrawList list{8, 8, c.clear, {}};
  list.quads.push_back(c.textured ? textured(texel, {0, 0, 1, 1}, {2, 2, 4, 4}, c.tint)
                                  : solid({2, 2, 4, 4}, c.tint));
  SoftwareRenderer renderer;
  const Picture& frame = renderer.render(list);
  expectNear(pixelAt(frame, 3, 3), c.expected, 1, c.name);
  // The frame is straight alpha, like every picture.
  const Rgba clear = {int(std::lround(c.clear.r * 255)), int(std::lround(c.clear.g * 255)),
                      int(std::lround(c.clear.b * 255)), int(std::lround(c.clear.a * 255))};
  expectNear(pixelAt(frame, 0, 0), clear, 0, c.name + " outside the quad");
}

// Source-over with straight alpha, traced for the last case, half red over half blue. The alpha is
// 0.5 + 0.5 * 0.5 = 0.75, or 191. Red is 0.5 / 0.75 of full, or 170, and blue is 0.25 / 0.75, or
// 85. Without the division by the resulting alpha, the frame would hold premultiplied colours.
// Over an opaque frame that alpha is 1, so half red over blue is simply 127.5 in both channels.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendTest,
    testing::Values(
        BlendCase{
            "half red over blue, solid", blue, false, {}, {1, 0, 0, 0.5f}, {128, 0, 127, 255}},
        BlendCase{"half red over blue, texel alpha",
                  blue,
                  true,
                  {255, 0, 0, 128},
                  {},
                  {128, 0, 127, 255}},
        BlendCase{"half red over blue, opacity",
                  blue,
                  true,
                  {255, 0, 0, 255},
                  {1, 1, 1, 0.5f},
                  {128, 0, 127, 255}},
        BlendCase{
            "quarter white over black", black, false, {}, {1, 1, 1, 0.25f}, {64, 64, 64, 255}},
        BlendCase{"opaque green over red", red, true, {0, 255, 0, 255}, {}, {0, 255, 0, 255}},
        BlendCase{
            "transparent texel leaves the frame", blue, true, {255, 0, 0, 0}, {}, {0, 0, 255, 255}},
        BlendCase{"zero opacity leaves the frame", blue, false, {}, {1, 0, 0, 0}, {0, 0, 255, 255}},
        BlendCase{"half red onto nothing keeps straight alpha",
                  {0, 0, 0, 0},
                  false,
                  {},
                  {1, 0, 0, 0.5f},
                  {255, 0, 0, 128}},
        BlendCase{"half red over half blue",
                  {0, 0, 1, 0.5f},
                  false,
                  {},
                  {1, 0, 0, 0.5f},
                  {170, 0, 85, 191}}),
    [](const testing::TestParamInfo<BlendCase>& info) {
      // The case names contain spaces and commas, which GoogleTest does not accept in test names,
      // so the index is used.
      return "case" + std::to_string(info.index);
    });

struct TintCase {
  Rgba texel;
  Color tint;
  Rgba expected;
};

class TintTest : public testing::TestWithParam<TintCase> {};

// The 1x1 picture is stretched over the whole frame, so any pixel shows the tinted texel. The
// clear colour is opaque black, so it adds nothing to the colour channels.
TEST_P(TintTest, TheQuadColourMultipliesTheTexels) {
  const TintCase& c = GetParam();
  const Picture picture = pictureOf(1, 1, {c.texel});
  DrawList list{4, 4, black, {textured(picture, {0, 0, 1, 1}, {0, 0, 4, 4}, c.tint)}};
  SoftwareRenderer renderer;
  expectNear(pixelAt(renderer.render(list), 1, 1), c.expected, 1, "");
}

// Tint and texel multiply channel by channel: 128 with a tint of 0.25 gives 32. The tint's alpha
// acts as opacity, so full blue at 0.5 over black gives 127.5, rounded to 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, TintTest,
    testing::Values(TintCase{{255, 255, 255, 255}, {0.5f, 1, 0, 1}, {128, 255, 0, 255}},
                    TintCase{{128, 128, 128, 255}, {0.5f, 1, 0.25f, 1}, {64, 128, 32, 255}},
                    TintCase{{255, 255, 255, 255}, {0, 0, 1, 0.5f}, {0, 0, 128, 255}}));

TEST(SoftwareRendererTest, LaterQuadsPaintOverEarlierOnes) {
  // Both colour orders are tried, so a renderer that merely favoured one colour could not pass.
  for (bool greenLast : {true, false}) {
    DrawList list{10, 10, black, {}};
    const DrawQuad first = solid({0, 0, 6, 6}, greenLast ? red : green);
    // The first quad covers pixels 0 to 5 and this one 4 to 9, so they share pixels 4 and 5. Pixel
    // (5, 5) is in both, (1, 1) only in the first and (8, 8) only in the second.
    const DrawQuad second = solid({4, 4, 6, 6}, greenLast ? green : red);
    list.quads = {first, second};
    SoftwareRenderer renderer;
    const Picture& frame = renderer.render(list);
    const Rgba overlap = greenLast ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255};
    expectNear(pixelAt(frame, 5, 5), overlap, 0, "overlap");
    expectNear(pixelAt(frame, 1, 1), greenLast ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255}, 0,
               "first only");
    expectNear(pixelAt(frame, 8, 8), overlap, 0, "second only");
  }
}

// A 2x2 checker stretched to 8x8: texel centres land on pixels 1.5 and 5.5, so each row ramps
// between them and stays flat outside (sampling is clamped to the border texels).
TEST(SoftwareRendererTest, BilinearSamplingOfACheckerGivesAGradient) {
  const Picture checker =
      pictureOf(2, 2, {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}});
  // The red clear colour would show up in any pixel the grey picture failed to cover.
  DrawList list{8, 8, red, {textured(checker, {0, 0, 2, 2}, {0, 0, 8, 8})}};
  SoftwareRenderer renderer;
  const Picture& frame = renderer.render(list);
  // Pixel i samples at (i + 0.5) * 2 / 8 - 0.5 texels from the first texel's centre. Pixel 2 gives
  // 0.125, or 32, and pixel 3 gives 0.375, or 96. Pixel 1 gives -0.125, which is clamped to 0.
  const std::array<int, 8> ramp = {0, 0, 32, 96, 159, 223, 255, 255};
  for (int i = 0; i < 8; ++i) {
    const int up = ramp[static_cast<std::size_t>(i)];
    // The checker's second row is its first row reversed, so the bottom row of the frame falls
    // where the top row rises. The left column runs from black to white like the top row.
    const int down = 255 - up;
    expectNear(pixelAt(frame, i, 0), {up, up, up, 255}, 1, "top row " + std::to_string(i));
    expectNear(pixelAt(frame, i, 7), {down, down, down, 255}, 1, "bottom row " + std::to_string(i));
    expectNear(pixelAt(frame, 0, i), {up, up, up, 255}, 1, "left column " + std::to_string(i));
  }
  // Three eighths into both axes: 255 * (2 * 3/8 * 5/8).
  expectNear(pixelAt(frame, 3, 3), {120, 120, 120, 255}, 1, "inside");
}

// Filtering happens on premultiplied texels: the colour of a transparent texel (here green)
// must not tint its opaque neighbour's fade-out.
TEST(SoftwareRendererTest, TransparentTexelsAddNoColourWhenFiltered) {
  // Green is hidden in the transparent texel on purpose. Filtering straight values would mix it in
  // and lower the white texel's red: pixel 1 would get a red of about 207 instead of 255.
  const Picture picture = pictureOf(2, 1, {{255, 255, 255, 255}, {0, 255, 0, 0}});
  DrawList list{4, 1, red, {textured(picture, {0, 0, 2, 1}, {0, 0, 4, 1})}};
  SoftwareRenderer renderer;
  const Picture& frame = renderer.render(list);
  // A quarter and three quarters of the way from the white texel to the transparent one.
  expectNear(pixelAt(frame, 1, 0), {255, 191, 191, 255}, 1, "pixel 1");
  // The white texel weighs 0.25 here, so green and blue are 255 * 0.25 = 64. Red stays at 255
  // because the red frame supplies the remaining three quarters.
  expectNear(pixelAt(frame, 2, 0), {255, 64, 64, 255}, 1, "pixel 2");
}

// Halving a picture samples between texel pairs, averaging them.
TEST(SoftwareRendererTest, HalvingAPictureAveragesTexelPairs) {
  std::vector<Rgba> stripes;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Whole columns alternate, so a vertical blend changes nothing and the result depends on the
      // horizontal pairs alone.
      stripes.push_back(x % 2 == 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255});
    }
  }
  const Picture picture = pictureOf(4, 4, stripes);
  DrawList list{2, 2, black, {textured(picture, {0, 0, 4, 4}, {0, 0, 2, 2})}};
  SoftwareRenderer renderer;
  const Picture& frame = renderer.render(list);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      // Pixel 0 samples at 0.5 * 2 - 0.5 = 0.5, halfway between a red and a blue texel, which
      // gives 127.5 in both channels.
      expectNear(pixelAt(frame, x, y), {128, 0, 128, 255}, 1, "");
    }
  }
}

// A 4x4 picture of four coloured 2x2 quadrants; drawing one quadrant large must not bleed in
// any of its neighbours.
TEST(SoftwareRendererTest, ASourceRectangleShowsOnlyItsTexels) {
  const std::array<Rgba, 4> colours = {Rgba{255, 0, 0, 255}, Rgba{0, 255, 0, 255},
                                       Rgba{0, 0, 255, 255}, Rgba{255, 255, 0, 255}};
  std::vector<Rgba> texels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Quadrants are numbered row by row: texel (3, 1) gives 0 * 2 + 1 = 1, the top right one.
      texels.push_back(colours[static_cast<std::size_t>((y / 2) * 2 + x / 2)]);
    }
  }
  const Picture picture = pictureOf(4, 4, texels);
  for (int quadrant = 0; quadrant < 4; ++quadrant) {
    const RectF source{static_cast<float>((quadrant % 2) * 2),
                       static_cast<float>((quadrant / 2) * 2), 2, 2};
    // Enlarged five times, the quad's first pixel samples 0.4 texels before the centre of the
    // source's first texel. Without clamping to the source rectangle, a neighbouring quadrant
    // would make up 40% of it, hence the exact comparison below.
    DrawList list{20, 20, black, {textured(picture, source, {5, 5, 10, 10})}};
    SoftwareRenderer renderer;
    const Picture& frame = renderer.render(list);
    for (int y = 5; y < 15; ++y) {
      for (int x = 5; x < 15; ++x) {
        expectNear(pixelAt(frame, x, y), colours[static_cast<std::size_t>(quadrant)], 0,
                   "quadrant " + std::to_string(quadrant) + " at " + std::to_string(x) + "," +
                       std::to_string(y));
      }
    }
    // The quad covers pixels 5 to 14, so (4, 4) and (15, 15) are the nearest ones diagonally
    // outside it.
    expectNear(pixelAt(frame, 4, 4), {0, 0, 0, 255}, 0, "outside");
    expectNear(pixelAt(frame, 15, 15), {0, 0, 0, 255}, 0, "outside");
  }
}

struct FillCase {
  // Left, top, width and height in pixels. Edges may be fractional or lie outside the frame.
  RectF dest;
  // The red channel of row 1 (white on black), pixels 0..9.
  std::array<int, 10> row;
};

class SolidFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(SolidFillTest, CoversExactlyItsRectangle) {
  const FillCase& c = GetParam();
  // The frame is three rows high so that the rows above and below the fill can show any spill.
  DrawList list{10, 3, black, {solid(c.dest, {1, 1, 1, 1})}};
  SoftwareRenderer renderer;
  const Picture& frame = renderer.render(list);
  for (int x = 0; x < 10; ++x) {
    const int want = c.row[static_cast<std::size_t>(x)];
    expectNear(pixelAt(frame, x, 1), {want, want, want, 255}, 1, "pixel " + std::to_string(x));
    expectNear(pixelAt(frame, x, 0), {0, 0, 0, 255}, 0, "row above");
    expectNear(pixelAt(frame, x, 2), {0, 0, 0, 255}, 0, "row below");
  }
}

// Partly covered pixels get white in proportion to the covered area. A quad from 2.5 to 6.5 covers
// half of pixels 2 and 6, giving 128. One from 2.75 to 3 covers a quarter of pixel 2, giving 64. A
// height of 0.5 within row 1 halves the whole row. The last two cases are cut off at the frame's
// edges.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolidFillTest,
    testing::Values(FillCase{{2, 1, 4, 1}, {0, 0, 255, 255, 255, 255, 0, 0, 0, 0}},
                    FillCase{{2.5f, 1, 4, 1}, {0, 0, 128, 255, 255, 255, 128, 0, 0, 0}},
                    FillCase{{2.75f, 1, 0.25f, 1}, {0, 0, 64, 0, 0, 0, 0, 0, 0, 0}},
                    FillCase{{0, 1.25f, 10, 0.5f},
                             {128, 128, 128, 128, 128, 128, 128, 128, 128, 128}},
                    FillCase{{-3, 1, 5, 1}, {255, 255, 0, 0, 0, 0, 0, 0, 0, 0}},
                    FillCase{{8, 1, 50, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 255, 255}}));

// A 1:1 picture hanging off the left edge shows the texels that are on screen.
TEST(SoftwareRendererTest, APartlyOffScreenPictureShowsItsVisibleTexels) {
  const Picture picture =
      pictureOf(4, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  // The quad starts at -2, so pixel 0 shows texel 2 and pixel 1 shows texel 3. At this scale pixel
  // centres fall on texel centres, so nothing is blended and the colours must be exact.
  DrawList list{4, 1, black, {textured(picture, {0, 0, 4, 1}, {-2, 0, 4, 1})}};
  SoftwareRenderer renderer;
  const Picture& frame = renderer.render(list);
  expectNear(pixelAt(frame, 0, 0), {0, 0, 255, 255}, 0, "pixel 0");
  expectNear(pixelAt(frame, 1, 0), {255, 255, 255, 255}, 0, "pixel 1");
  expectNear(pixelAt(frame, 2, 0), {0, 0, 0, 255}, 0, "pixel 2");
}

TEST(SoftwareRendererTest, QuadsOffScreenOrMalformedWriteNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Picture picture =
      pictureOf(2, 2, {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}});
  // Claims a size of 2x2 but holds no bytes, so sampling by size alone would read past the end of
  // its data.
  Picture empty("empty", 2, 2);
  empty.rgba.clear();
  // In order: solid quads beyond each side of the frame and very far away, rectangles with NaN,
  // infinite, zero or negative values, and a NaN alpha. Then come textured quads that are off
  // screen, have a source outside the picture, empty or not finite, or have a picture without
  // data.
  const std::vector<DrawQuad> quads = {
      solid({-20, 2, 10, 4}, red),
      solid({16, 2, 10, 4}, red),
      solid({2, -20, 4, 10}, red),
      solid({2, 16, 4, 10}, red),
      solid({-1e30f, -1e30f, 1e29f, 1e29f}, red),
      solid({1e30f, 1e30f, 1e30f, 1e30f}, red),
      solid({nan, 2, 4, 4}, red),
      solid({2, 2, nan, 4}, red),
      solid({inf, 2, 4, 4}, red),
      solid({2, 2, 0, 4}, red),
      solid({6, 6, -4, -4}, red),
      solid({2, 2, 4, 4}, {1, 0, 0, nan}),
      textured(picture, {0, 0, 2, 2}, {-40, -40, 8, 8}),
      textured(picture, {5, 5, 2, 2}, {2, 2, 8, 8}),
      textured(picture, {0, 0, 0, 2}, {2, 2, 8, 8}),
      textured(picture, {0, 0, nan, 2}, {2, 2, 8, 8}),
      textured(picture, {-inf, 0, 2, 2}, {2, 2, 8, 8}),
      textured(empty, {0, 0, 2, 2}, {2, 2, 8, 8}),
  };
  for (std::size_t i = 0; i < quads.size(); ++i) {
    // Each quad gets a frame of its own, so a failure names the quad that wrote and no other can
    // paint over the trace.
    DrawList list{16, 16, blue, {quads[i]}};
    SoftwareRenderer renderer;
    const Picture& frame = renderer.render(list);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        ASSERT_EQ(pixelAt(frame, x, y), (Rgba{0, 0, 255, 255}))
            << "quad " << i << " wrote " << x << "," << y;
      }
    }
  }
}

// The edges are finite but far outside the range of int, so converting them to pixel numbers
// before clipping would be undefined. Unlike the distant quads above, this one does cover the
// frame.
TEST(SoftwareRendererTest, AHugeQuadCoversTheWholeFrame) {
  DrawList list{16, 16, blue, {solid({-1e30f, -1e30f, 2e30f, 2e30f}, red)}};
  SoftwareRenderer renderer;
  const Picture& frame = renderer.render(list);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(pixelAt(frame, x, y), (Rgba{255, 0, 0, 255})) << x << "," << y;
    }
  }
}

TEST(SoftwareRendererTest, EachRenderStartsFromTheClearColourAtTheListSize) {
  // One renderer is used for both renders, so red pixels or the 8x8 size left over from the first
  // would show in the second.
  SoftwareRenderer renderer;
  renderer.render({8, 8, black, {solid({0, 0, 8, 8}, red)}});
  // Copied out as a number before the second render, so that it still holds the first frame's
  // version when compared.
  const std::uint32_t firstVersion = renderer.frame().version;
  const Picture& frame = renderer.render({5, 3, green, {}});
  EXPECT_EQ(frame.width, 5);
  EXPECT_EQ(frame.height, 3);
  EXPECT_NE(frame.version, firstVersion);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      ASSERT_EQ(pixelAt(frame, x, y), (Rgba{0, 255, 0, 255}));
    }
  }
}

}  // namespace platform
