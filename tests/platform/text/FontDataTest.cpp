#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include "platform/text/FontData.h"

namespace platform {

// Both embedded faces parse and carry the glyphs the table needs: digits,
// letters and the four suit symbols.
TEST(FontDataTest, EmbeddedFacesHaveTheGlyphsTheGameShows) {
  for (auto font : {fontRegular(), fontBold()}) {
    ASSERT_GT(font.size(), 100000u);
    stbtt_fontinfo info;
    ASSERT_NE(stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)), 0);
    for (int codepoint : {int{'0'}, int{'9'}, int{'A'}, int{'K'}, 0x2663, 0x2666, 0x2660, 0x2665}) {
      EXPECT_NE(stbtt_FindGlyphIndex(&info, codepoint), 0) << "codepoint " << codepoint;
    }
  }
}

}  // namespace platform
