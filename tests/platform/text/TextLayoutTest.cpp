/*
 * Checks text layout from two sides: some tests draw a label with renderLabel and judge the ink on
 * the frame, others compare measured sizes or quads without drawing. The fixtures own a
 * TextRenderer, which supplies the font metrics and the glyph atlas, and a SoftwareRenderer that
 * draws the frame. The last tests follow LaidOutText, which keeps its latest quads and counts its
 * layouts; what it returns must equal a fresh layoutText on the same renderer. Clearing the atlas
 * changes the renderer's generation, and quads laid out before that are out of date.
 */
#include <array>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/text/TextLayout.h"
#include "tests/platform/text/TextInk.h"

namespace platform {

namespace {

constexpr int frameWidth = 720;
constexpr int frameHeight = 400;
// The rectangle leaves 60 pixels at the sides and 50 above and below, so ink that strays out of it
// still lands on the frame and is seen by the checks.
constexpr RectF labelRect{60, 50, 600, 300};
// Capitals, a descender, digits and a suit, as on the table.
constexpr std::string_view sample = "Gin rummy 10\u2660";

TextStyle white(float size) {
  TextStyle style;
  style.pixelSize = size;
  return style;
}

const char* name(HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Left:
      return "Left";
    case HorizontalAlign::Center:
      return "Center";
    case HorizontalAlign::Right:
      return "Right";
  }
  // Reached only by a value outside the enum; the switch has no default, which lets a compiler
  // warn when an enumerator is left out.
  return "";
}

const char* name(VerticalAlign align) {
  switch (align) {
    case VerticalAlign::Top:
      return "Top";
    case VerticalAlign::Middle:
      return "Middle";
    case VerticalAlign::Bottom:
      return "Bottom";
  }
  return "";
}

}  // namespace

using AlignCase = std::tuple<HorizontalAlign, VerticalAlign, float>;

// gtest builds a new fixture for each of the 18 cases, so each starts with an atlas of its own.
class TextAlignTest : public testing::TestWithParam<AlignCase> {
 protected:
  TextRenderer text;
  SoftwareRenderer software;
};

// The ink stays inside the rectangle and hugs the side (or centre) the alignment names. The
// slack allows for side bearings, the space above capitals and the line box's descent.
TEST_P(TextAlignTest, InkSitsWhereTheAlignmentSays) {
  const auto [horizontal, vertical, size] = GetParam();
  TextStyle style = white(size);
  style.horizontal = horizontal;
  style.vertical = vertical;
  const Ink ink =
      inkOf(renderLabel(text, software, frameWidth, frameHeight, sample, style, labelRect));
  ASSERT_GT(ink.pixels, 0);

  const RectF r = labelRect;
  EXPECT_GE(ink.left, r.x);
  EXPECT_LE(ink.right, r.x + r.w);
  EXPECT_GE(ink.top, r.y);
  EXPECT_LE(ink.bottom, r.y + r.h);

  // The slack grows with the text size: 3.7 pixels at size 18 and 8.2 at size 48.
  const float slack = 0.15f * size + 1.0f;
  switch (horizontal) {
    case HorizontalAlign::Left:
      EXPECT_LE(ink.left - r.x, slack);
      break;
    case HorizontalAlign::Center:
      EXPECT_NEAR(ink.centreX(), r.x + r.w / 2, 0.1f * size + 1.0f);
      break;
    case HorizontalAlign::Right:
      EXPECT_LE(r.x + r.w - ink.right, slack);
      break;
  }
  switch (vertical) {
    case VerticalAlign::Top:
      EXPECT_LE(ink.top - r.y, 0.3f * size + 1.0f);
      break;
    case VerticalAlign::Middle:
      EXPECT_NEAR(ink.centreY(), r.y + r.h / 2, 0.12f * size + 1.0f);
      break;
    case VerticalAlign::Bottom:
      EXPECT_LE(r.y + r.h - ink.bottom, 0.1f * size + 1.0f);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(NineAlignmentsTwoSizes, TextAlignTest,
                         testing::Combine(testing::Values(HorizontalAlign::Left,
                                                          HorizontalAlign::Center,
                                                          HorizontalAlign::Right),
                                          testing::Values(VerticalAlign::Top, VerticalAlign::Middle,
                                                          VerticalAlign::Bottom),
                                          testing::Values(18.0f, 48.0f)),
                         [](const testing::TestParamInfo<AlignCase>& info) {
                           // gtest takes only letters, digits and underscores in a case name, so
                           // the size is cut to a whole number: LeftTop18, CenterMiddle48. Two
                           // sizes with the same whole part would clash.
                           return std::string(name(std::get<0>(info.param))) +
                                  name(std::get<1>(info.param)) +
                                  std::to_string(static_cast<int>(std::get<2>(info.param)));
                         });

class TextLayoutTest : public testing::Test {
 protected:
  TextRenderer text;
  SoftwareRenderer software;
};

// Two lines give two bands of ink, one line height apart, with empty rows between them.
TEST_F(TextLayoutTest, ALineBreakStartsANewLineOneLineHeightLower) {
  const float size = 40.0f;
  const Picture& frame =
      renderLabel(text, software, 400, 300, "HHH\nHHH", white(size), {20, 20, 360, 260});
  std::vector<int> bandTops;
  // Remembers whether the row above had ink, so that a band is noted once, at its first row, and
  // an empty row ends it.
  bool inBand = false;
  for (int y = 0; y < frame.height; ++y) {
    bool rowHasInk = false;
    for (int x = 0; x < frame.width && !rowHasInk; ++x) {
      rowHasInk = frame.pixel(x, y)[0] > 0;
    }
    if (rowHasInk && !inBand) {
      bandTops.push_back(y);
    }
    inBand = rowHasInk;
  }
  ASSERT_EQ(bandTops.size(), 2u);
  const float lineHeight = text.font(FontFace::Regular).metrics(size).lineHeight();
  EXPECT_NEAR(static_cast<float>(bandTops[1] - bandTops[0]), lineHeight, 1.0f);
}

// Each line is aligned on its own, so lines of different lengths share their right edge or
// their centre.
TEST_F(TextLayoutTest, EachLineIsAlignedOnItsOwn) {
  for (HorizontalAlign align : {HorizontalAlign::Center, HorizontalAlign::Right}) {
    TextStyle style = white(30);
    style.horizontal = align;
    std::vector<Ink> lines;
    for (std::string_view label : {"H\n", "\nHHHHH"}) {
      // One line stays empty in each render, so each ink box is one line's.
      lines.push_back(
          inkOf(renderLabel(text, software, 400, 200, label, style, {20, 20, 360, 160})));
    }
    // Five letters must take over three times the width of one; lines of about equal width would
    // share their edges under any alignment.
    ASSERT_GT(lines[1].right - lines[1].left, 3 * (lines[0].right - lines[0].left));
    if (align == HorizontalAlign::Right) {
      EXPECT_NEAR(lines[0].right, lines[1].right, 2) << name(align);
    } else {
      EXPECT_NEAR(lines[0].centreX(), lines[1].centreX(), 2) << name(align);
    }
  }
}

// The four suits are real glyphs with ink of their own, not the missing-glyph box.
TEST_F(TextLayoutTest, SuitSymbolsProduceTheirOwnInk) {
  const float size = 40.0f;
  std::vector<std::vector<std::uint8_t>> masks;
  // U+E000 is a private-use code point, here to bring in the missing-glyph box as the fifth mask.
  // That box has to pass the ink limits too: over 240 pixels and over 20 rows at size 40.
  for (std::string_view symbol : {"\u2663", "\u2666", "\u2660", "\u2665", "\uE000"}) {
    const Picture& frame =
        renderLabel(text, software, 80, 80, symbol, white(size), {10, 10, 60, 60});
    const Ink ink = inkOf(frame);
    EXPECT_GT(ink.pixels, static_cast<int>(0.15f * size * size)) << symbol;
    EXPECT_GT(ink.bottom - ink.top, static_cast<int>(0.5f * size)) << symbol;
    std::vector<std::uint8_t> mask;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
      mask.push_back(frame.rgba[i]);
    }
    for (std::size_t other = 0; other < masks.size(); ++other) {
      EXPECT_NE(mask, masks[other]) << symbol << " looks like symbol " << other;
    }
    masks.push_back(mask);
  }
}

struct ColourCase {
  const char* name;
  Color color;
  // Inside a thick stem, where coverage is full.
  std::array<int, 3> stem;
};

class TextColourTest : public testing::TestWithParam<ColourCase> {
 protected:
  TextRenderer text;
  SoftwareRenderer software;
};

TEST_P(TextColourTest, TheStyleColourTintsTheInk) {
  TextStyle style = white(80);
  style.bold = true;
  style.color = GetParam().color;
  const Picture& frame = renderLabel(text, software, 120, 120, "H", style, {10, 10, 100, 100});
  // Channels the colour leaves out stay dark everywhere, edges included.
  const std::array<float, 3> rgb = {style.color.r, style.color.g, style.color.b};
  std::array<int, 3> brightest{};
  int brightestSum = -1;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* p = frame.pixel(x, y);
      for (std::size_t c = 0; c < 3; ++c) {
        // Of the cases here only Red leaves channels out; its zeros are exact, so they can be
        // compared with ==.
        if (rgb[c] == 0.0f) {
          ASSERT_EQ(p[c], 0) << x << "," << y;
        }
      }
      if (p[0] + p[1] + p[2] > brightestSum) {
        brightestSum = p[0] + p[1] + p[2];
        brightest = {p[0], p[1], p[2]};
      }
    }
  }
  // The pixel with the greatest sum stands for full coverage, where the stored channel is about
  // 255 times the colour times its alpha: 0.8 gives 204 and white at alpha 0.5 gives 127.5, so a
  // tolerance of 1 takes up the rounding.
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_NEAR(brightest[c], GetParam().stem[c], 1) << "channel " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextColourTest,
                         testing::Values(ColourCase{"Red", {1, 0, 0, 1}, {255, 0, 0}},
                                         ColourCase{"Green", {0.2f, 0.8f, 0.4f, 1}, {51, 204, 102}},
                                         ColourCase{"HalfWhite", {1, 1, 1, 0.5f}, {128, 128, 128}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, BoldInksMoreThanRegular) {
  TextStyle style = white(32);
  const int regular =
      inkOf(renderLabel(text, software, 300, 80, "Gin 10", style, {10, 10, 280, 60})).pixels;
  style.bold = true;
  const int bold =
      inkOf(renderLabel(text, software, 300, 80, "Gin 10", style, {10, 10, 280, 60})).pixels;
  // Multiplied before the division, so the integers lose next to nothing: 101 pixels ask for more
  // than 121.
  EXPECT_GT(bold, regular * 6 / 5);
}

// The measured width is the width the ink takes, up to the side bearings, and two lines
// measure one line height more than one.
TEST_F(TextLayoutTest, MeasureMatchesTheLaidOutText) {
  const float size = 36.0f;
  const TextSize one = measureText(text, "Queen 10\u2665", size, false);
  const Ink ink = inkOf(
      renderLabel(text, software, 500, 100, "Queen 10\u2665", white(size), {10, 10, 480, 80}));
  EXPECT_LE(static_cast<float>(ink.right - ink.left), one.width + 2.0f);
  EXPECT_GE(static_cast<float>(ink.right - ink.left), one.width - 0.2f * size);

  const FontMetrics metrics = text.font(FontFace::Regular).metrics(size);
  // The descent is negative, so subtracting it adds the part below the baseline. A single line is
  // only that tall; the second one adds a whole line height.
  EXPECT_NEAR(one.height, metrics.ascent - metrics.descent, 0.01f);
  const TextSize two = measureText(text, "Q\nQueen 10\u2665", size, false);
  // The width is that of the widest line, and the short first line does not change it.
  EXPECT_FLOAT_EQ(two.width, one.width);
  EXPECT_NEAR(two.height, one.height + metrics.lineHeight(), 0.01f);
  EXPECT_GT(measureText(text, "Queen 10\u2665", size, true).width, one.width);
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
  const float size = 40.0f;
  // Measured singly, the letters have no neighbour to be kerned with, so the sum is the pair's
  // width without kerning.
  const float apart =
      measureText(text, "A", size, false).width + measureText(text, "V", size, false).width;
  EXPECT_LT(measureText(text, "AV", size, false).width, apart - 1.0f);
}

// Sizes past the largest raster size are scaled up from it instead of failing or clipping.
TEST_F(TextLayoutTest, HugeTextIsScaledFromTheLargestRasterSize) {
  const int large = TextRenderer::kMaxRasterSize;
  const Ink normal =
      inkOf(renderLabel(text, software, 1400, 1400, "H", white(large), {0, 0, 1400, 1400}));
  // Twice the limit is not rasterised at its own size: the glyph comes from the largest raster
  // size and its quad is stretched. Edge pixels may shift, hence the tolerance of 4 below.
  const Ink doubled =
      inkOf(renderLabel(text, software, 1400, 1400, "H", white(2.0f * large), {0, 0, 1400, 1400}));
  EXPECT_NEAR(doubled.bottom - doubled.top, 2 * (normal.bottom - normal.top), 4);
  EXPECT_NEAR(doubled.right - doubled.left, 2 * (normal.right - normal.left), 4);
  EXPECT_NEAR(measureText(text, "H", 2.0f * large, false).width,
              2.0f * measureText(text, "H", large, false).width, 0.01f);
}

// Kept glyphs: the same quads as a fresh layout, laid out again for any change they depend on and
// for nothing else.
bool sameQuads(const std::vector<DrawQuad>& a, const std::vector<DrawQuad>& b) {
  // Equal lengths first, so that b[i] stays in range. The floats are compared exactly, as equal
  // input through the same layout gives equal results.
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const DrawQuad& p = a[i];
    const DrawQuad& q = b[i];
    if (p.picture != q.picture || p.dest.x != q.dest.x || p.dest.y != q.dest.y ||
        p.dest.w != q.dest.w || p.source.x != q.source.x || p.color.r != q.color.r) {
      return false;
    }
  }
  return true;
}

TEST_F(TextLayoutTest, KeptGlyphsAreLaidOutAgainOnlyWhenSomethingTheyShowChanges) {
  struct Change {
    const char* what;
    std::string text;
    TextStyle style;
    RectF rect;
  };
  const TextStyle base = white(24);
  // Copies base and edits one field, so a row differs from base in that field alone.
  const auto styled = [&](auto edit) {
    TextStyle style = base;
    edit(style);
    return style;
  };
  // Each row is laid out after the one before it. The last row returns to the starting text and
  // style and still needs a layout, because kept holds only the latest result.
  const std::array<Change, 7> changes = {{
      {"text", "Gin rummy 11\u2660", base, labelRect},
      {"size", std::string(sample), white(25), labelRect},
      {"colour", std::string(sample), styled([](TextStyle& s) { s.color.g = 0.5f; }), labelRect},
      {"bold", std::string(sample), styled([](TextStyle& s) { s.bold = true; }), labelRect},
      {"alignment", std::string(sample),
       styled([](TextStyle& s) { s.horizontal = HorizontalAlign::Right; }), labelRect},
      {"rectangle", std::string(sample), base, {61, 50, 600, 300}},
      {"back", std::string(sample), base, labelRect},
  }};
  LaidOutText kept;
  kept.layout(text, sample, base, labelRect);
  kept.layout(text, sample, base, labelRect);
  EXPECT_EQ(kept.layouts(), 1u);
  std::size_t expected = 1;
  for (const Change& change : changes) {
    const std::vector<DrawQuad>& quads = kept.layout(text, change.text, change.style, change.rect);
    EXPECT_EQ(kept.layouts(), ++expected) << change.what;
    std::vector<DrawQuad> fresh;
    // The fresh layout uses the same renderer, so its quads point at the same atlas and can be
    // compared with the kept ones.
    layoutText(text, change.text, change.style, change.rect, fresh);
    EXPECT_TRUE(sameQuads(quads, fresh)) << change.what;
    kept.layout(text, change.text, change.style, change.rect);
    EXPECT_EQ(kept.layouts(), expected) << change.what;
  }
  // Another renderer has its own atlas.
  TextRenderer other;
  // The text, style and rectangle are those of the last row, so only the change of renderer can
  // cause this layout.
  EXPECT_EQ(kept.layout(other, sample, base, labelRect).front().picture, &other.atlas());
  EXPECT_EQ(kept.layouts(), ++expected);
}

// A cleared atlas moves every glyph: kept glyphs laid out before it are laid out again.
TEST_F(TextLayoutTest, KeptGlyphsFollowAClearedAtlas) {
  LaidOutText kept;
  kept.layout(text, sample, white(24), labelRect);
  const std::uint32_t generation = text.generation();
  // Each size adds up to 62 glyph images until the atlas is cleared, which shows as a new
  // generation. The size limit ends the loop if that never happens, and the assertion after it
  // then fails.
  for (int size = 30; text.generation() == generation && size < TextRenderer::kMaxRasterSize;
       ++size) {
    std::vector<DrawQuad> ignored;
    layoutText(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", white(size),
               labelRect, ignored);
  }
  ASSERT_NE(text.generation(), generation);
  const std::vector<DrawQuad>& quads = kept.layout(text, sample, white(24), labelRect);
  // Nothing but the generation differs from the first call, and that alone has to bring the second
  // layout.
  EXPECT_EQ(kept.layouts(), 2u);
  std::vector<DrawQuad> fresh;
  layoutText(text, sample, white(24), labelRect, fresh);
  EXPECT_TRUE(sameQuads(quads, fresh));
}

}  // namespace platform
