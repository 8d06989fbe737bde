#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/TextRenderer.h"
#include "tests/platform/text/TextInk.h"

namespace platform {

namespace {

TextStyle sized(float size) {
  TextStyle style;
  style.pixelSize = size;
  return style;
}

// Every quad must read texels that exist in the atlas it points at.
void expectInsideAtlas(const TextRenderer& text, const std::vector<DrawQuad>& quads) {
  for (const DrawQuad& quad : quads) {
    ASSERT_EQ(quad.picture, &text.atlas());
    EXPECT_GE(quad.source.x, 0.0f);
    EXPECT_GE(quad.source.y, 0.0f);
    EXPECT_LE(quad.source.x + quad.source.w, static_cast<float>(text.atlas().width));
    EXPECT_LE(quad.source.y + quad.source.h, static_cast<float>(text.atlas().height));
  }
}

constexpr std::string_view label = "Gin 10\u2660 K\u2665";
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

TEST(TextRendererTest, GlyphsAreRasterisedOncePerFaceSizeAndCodepoint) {
  TextRenderer text;
  const Glyph first = text.glyph(FontFace::Regular, 20, U'\u2663');
  ASSERT_TRUE(first.hasCell);
  const std::uint32_t version = text.atlas().version;
  const std::size_t cached = text.cachedGlyphs();

  const Glyph again = text.glyph(FontFace::Regular, 20, U'\u2663');
  EXPECT_EQ(text.atlas().version, version);
  EXPECT_EQ(text.cachedGlyphs(), cached);
  EXPECT_EQ(again.cell.x, first.cell.x);
  EXPECT_EQ(again.cell.y, first.cell.y);

  for (const Glyph& other :
       {text.glyph(FontFace::Bold, 20, U'\u2663'), text.glyph(FontFace::Regular, 21, U'\u2663'),
        text.glyph(FontFace::Regular, 20, U'\u2666')}) {
    EXPECT_TRUE(other.hasCell);
    EXPECT_FALSE(other.cell.x == first.cell.x && other.cell.y == first.cell.y);
  }
  EXPECT_EQ(text.cachedGlyphs(), cached + 3);
  EXPECT_GT(text.atlas().version, version);
  // A space takes room on the line but none in the atlas.
  const Glyph space = text.glyph(FontFace::Regular, 20, U' ');
  EXPECT_FALSE(space.hasCell);
  EXPECT_GT(space.advance, 0.0f);
}

// A character the embedded faces lack is reported once, whatever the face and size it was asked in.
TEST(TextRendererTest, CharactersWithoutAGlyphAreReportedOnce) {
  TextRenderer text;
  for (char32_t c : {U'A', U'\u00E9', U'7', U'\u00E9', U'\u4E00'}) {
    text.glyph(FontFace::Regular, 20, c);
    text.glyph(FontFace::Bold, 31, c);
  }
  EXPECT_EQ(text.missingGlyphs(), (std::vector<char32_t>{U'\u00E9', U'\u4E00'}));
}

// Growing the atlas keeps its address and every glyph where it was, so quads laid out before
// the growth still draw the same picture.
TEST(TextRendererTest, GrowingTheAtlasKeepsEarlierQuadsValid) {
  TextRenderer text;
  SoftwareRenderer software;
  std::vector<DrawQuad> quads;
  layoutText(text, label, sized(24), {10, 10, 300, 60}, quads);
  const std::vector<std::uint8_t> before = renderQuads(software, 320, 80, quads).rgba;
  const int side = text.atlas().width;

  std::vector<DrawQuad> more;
  for (int size = 30; text.atlas().width == side; size += 10) {
    ASSERT_LT(size, TextRenderer::kMaxRasterSize);
    layoutText(text, alphabet, sized(static_cast<float>(size)), {0, 0, 100, 100}, more);
  }
  ASSERT_EQ(text.generation(), 0u);
  EXPECT_EQ(renderQuads(software, 320, 80, quads).rgba, before);
}

// When the atlas is full it starts again. A label laid out across that moment is laid out
// again in the fresh atlas, so it looks exactly as it would from an empty cache.
TEST(TextRendererTest, ALabelLaidOutAcrossAnAtlasClearStillDrawsRight) {
  TextRenderer text;
  SoftwareRenderer software;
  bool clearedMidLabel = false;
  for (int size = 60; size <= TextRenderer::kMaxRasterSize && !clearedMidLabel; size += 4) {
    const std::uint32_t generation = text.generation();
    const std::size_t cachedBefore = text.cachedGlyphs();
    std::vector<DrawQuad> quads;
    layoutText(text, alphabet, sized(static_cast<float>(size)), {0, 0, 1, 1}, quads);
    EXPECT_LE(text.atlas().width, GlyphAtlas::kMaxSide);
    if (text.generation() == generation) {
      continue;
    }
    // The clear came after some glyphs of this label were already placed.
    ASSERT_NE(cachedBefore, 0u);
    clearedMidLabel = true;
    const std::string small(alphabet.substr(0, 6));
    std::vector<DrawQuad> redone;
    layoutText(text, small, sized(static_cast<float>(size)), {5, 5, 900, 200}, redone);
    expectInsideAtlas(text, redone);
    const std::vector<std::uint8_t> drawn = renderQuads(software, 900, 200, redone).rgba;

    TextRenderer fresh;
    std::vector<DrawQuad> reference;
    layoutText(fresh, small, sized(static_cast<float>(size)), {5, 5, 900, 200}, reference);
    EXPECT_EQ(drawn, renderQuads(software, 900, 200, reference).rgba) << "size " << size;
  }
  EXPECT_TRUE(clearedMidLabel);
}

// A label too big for even an empty atlas loses glyphs instead of failing; the next label is
// fine again.
TEST(TextRendererTest, ALabelLargerThanTheAtlasLeavesGlyphsOut) {
  TextRenderer text;
  std::string everything;
  for (char c = '!'; c <= '~'; ++c) {
    everything.push_back(c);
  }
  TextStyle style = sized(static_cast<float>(TextRenderer::kMaxRasterSize));
  style.bold = true;
  std::vector<DrawQuad> quads;
  layoutText(text, everything, style, {0, 0, 100, 100}, quads);
  EXPECT_GT(quads.size(), 0u);
  EXPECT_LT(quads.size(), everything.size());
  expectInsideAtlas(text, quads);

  SoftwareRenderer software;
  std::vector<DrawQuad> after;
  layoutText(text, label, sized(24), {10, 10, 300, 60}, after);
  TextRenderer fresh;
  std::vector<DrawQuad> reference;
  layoutText(fresh, label, sized(24), {10, 10, 300, 60}, reference);
  const std::vector<std::uint8_t> drawn = renderQuads(software, 320, 80, after).rgba;
  EXPECT_EQ(drawn, renderQuads(software, 320, 80, reference).rgba);
}

struct SizeCase {
  const char* name;
  float size;
  bool shows;
};

class TextSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(TextSizeTest, AnySizeIsSafe) {
  TextRenderer text;
  std::vector<DrawQuad> quads;
  layoutText(text, "A\u2665", sized(GetParam().size), {0, 0, 100, 100}, quads);
  EXPECT_EQ(!quads.empty(), GetParam().shows);
  expectInsideAtlas(text, quads);
  SoftwareRenderer software;
  renderQuads(software, 64, 64, quads);
  const TextSize measured = measureText(text, "A\u2665", GetParam().size, false);
  EXPECT_EQ(measured.width > 0.0f, GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextSizeTest,
    testing::Values(SizeCase{"Zero", 0.0f, false}, SizeCase{"Negative", -12.0f, false},
                    SizeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), false},
                    SizeCase{"Infinite", std::numeric_limits<float>::infinity(), false},
                    SizeCase{"Tiny", 0.5f, true}, SizeCase{"BelowRaster", 3.0f, true},
                    SizeCase{"Fractional", 13.4f, true}, SizeCase{"AboveRaster", 2000.0f, true},
                    SizeCase{"Enormous", 1e9f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextRendererTest, RasterSizesAreRoundedAndClamped) {
  EXPECT_EQ(TextRenderer::rasterSize(13.4f), 13);
  EXPECT_EQ(TextRenderer::rasterSize(13.6f), 14);
  EXPECT_EQ(TextRenderer::rasterSize(1.0f), TextRenderer::kMinRasterSize);
  EXPECT_EQ(TextRenderer::rasterSize(5000.0f), TextRenderer::kMaxRasterSize);
  EXPECT_EQ(TextRenderer::rasterSize(-1.0f), 0);
}

}  // namespace platform
