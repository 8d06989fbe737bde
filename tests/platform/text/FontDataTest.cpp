// The embedded faces hold exactly the glyphs of FontDataCharacters.txt, with their kerning, and
// every text the game's sources can put on screen is written in those characters.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include "platform/text/FontData.h"
#include "platform/text/Utf8.h"

namespace platform {
namespace {

std::filesystem::path sourceDir() { return GIN_SOURCE_DIR; }

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The code points of the list: one "U+XXXX" or "U+XXXX-YYYY" a line, "#" starting a comment.
std::set<char32_t> listedCharacters() {
  std::set<char32_t> listed;
  std::istringstream lines(readFile(sourceDir() / "platform/text/FontDataCharacters.txt"));
  for (std::string line; std::getline(lines, line);) {
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const auto plus = line.find("U+");
    EXPECT_NE(plus, std::string::npos) << line;
    if (plus == std::string::npos) continue;
    std::size_t used = 0;
    const unsigned long first = std::stoul(line.substr(plus + 2), &used, 16);
    unsigned long last = first;
    const std::string rest = line.substr(plus + 2 + used);
    if (rest.starts_with("-")) last = std::stoul(rest.substr(1), nullptr, 16);
    for (unsigned long c = first; c <= last; ++c) listed.insert(static_cast<char32_t>(c));
  }
  return listed;
}

// The characters inside the string literals of one C++ source (comments and character literals
// skipped; escapes decoded, so "\xE2\x80\x94" counts as one em dash).
std::u32string literalCharacters(const std::string& source) {
  std::string bytes;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      i = source.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
      i = source.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (c == '\'') {
      for (++i; i < source.size() && source[i] != '\''; ++i) {
        if (source[i] == '\\') ++i;
      }
    } else if (c == '"') {
      for (++i; i < source.size() && source[i] != '"'; ++i) {
        if (source[i] != '\\') {
          bytes += source[i];
          continue;
        }
        const char escaped = source[++i];
        if (escaped == 'x') {
          std::size_t used = 0;
          bytes += static_cast<char>(std::stoi(source.substr(i + 1, 2), &used, 16));
          i += used;
        } else if (escaped == 'n' || escaped == 't') {
          bytes += ' ';
        } else {
          bytes += escaped;
        }
      }
    }
  }
  return decodeUtf8(bytes);
}

TEST(FontDataTest, FacesHoldTheListedGlyphsAndNoOthers) {
  const std::set<char32_t> listed = listedCharacters();
  ASSERT_GT(listed.size(), 95u);
  for (auto font : {fontRegular(), fontBold()}) {
    stbtt_fontinfo info;
    ASSERT_NE(stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)), 0);
    for (char32_t c : listed) {
      EXPECT_NE(stbtt_FindGlyphIndex(&info, static_cast<int>(c)), 0) << "U+" << std::hex << +c;
    }
    // Cut to the list: no accented letters, no arrows.
    for (int absent : {0xE9, 0xC0, 0x2192}) {
      EXPECT_EQ(stbtt_FindGlyphIndex(&info, absent), 0) << "U+" << std::hex << absent;
    }
    EXPECT_LT(font.size(), 40000u);
    // The kerning stays: "AV" is drawn tighter than its advances.
    EXPECT_LT(stbtt_GetCodepointKernAdvance(&info, 'A', 'V'), 0);
  }
}

// A text of the game with a character outside the list would show the missing-glyph box.
TEST(FontDataTest, TheGameWritesOnlyListedCharacters) {
  const std::set<char32_t> listed = listedCharacters();
  int sources = 0;
  for (const char* folder : {"game", "content", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceDir() / folder)) {
      const auto extension = entry.path().extension();
      if (extension != ".cpp" && extension != ".h") continue;
      ++sources;
      for (char32_t c : literalCharacters(readFile(entry.path()))) {
        EXPECT_TRUE(c < 0x20 || listed.contains(c))
            << entry.path().string() << ": U+" << std::hex << +c << " is not in the font list";
      }
    }
  }
  EXPECT_GT(sources, 50);
}

TEST(FontDataTest, LiteralsAreReadWithTheirEscapesAndWithoutComments) {
  EXPECT_EQ(
      literalCharacters("// \"\xC3\xA9\"\nf(\"a\\\"b\\xE2\\x80\\x94\", 'x', '\"'); /* \"z\" */"),
      U"a\"b\u2014");
}

}  // namespace
}  // namespace platform
