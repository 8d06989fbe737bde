/*
 * Checks the icon tool at both ends: how its arguments become a list of files to write, and what
 * the drawn picture shows. Parsing yields either an outcome to write, with sizes, paths and style,
 * or an outcome to exit, with a code and a message, so these tests touch no files. The drawing is
 * judged by counting pixels of each main colour instead of comparing it with a stored image, which
 * leaves room for small changes in the art.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/icon/IconArt.h"
#include "tools/icon/IconCommand.h"

namespace icon {
namespace {

TEST(IconCommandTest, OneFileOrOneFileASizeInAFolder) {
  const IconCommand one = parseIconCommand({"--size", "48", "--out", "a/icon.png"});
  // Stops the test here on a refusal, since indexing an empty file list below would be undefined
  // behaviour.
  ASSERT_EQ(one.outcome, IconCommand::Outcome::Write) << one.message;
  ASSERT_EQ(one.files.size(), 1u);
  EXPECT_EQ(one.files[0].size, 48);
  EXPECT_EQ(one.files[0].path, "a/icon.png");
  EXPECT_FALSE(one.style.fullBleed);

  // Files follow the order of the sizes as typed, not sorted, and each path is built as
  // folder/name-size.png.
  const IconCommand many =
      parseIconCommand({"--size", "512,16", "--out-dir", "web", "--name", "app", "--full-bleed"});
  ASSERT_EQ(many.outcome, IconCommand::Outcome::Write) << many.message;
  ASSERT_EQ(many.files.size(), 2u);
  EXPECT_EQ(many.files[0].size, 512);
  EXPECT_EQ(many.files[0].path, "web/app-512.png");
  EXPECT_EQ(many.files[1].path, "web/app-16.png");
  EXPECT_TRUE(many.style.fullBleed);
  // The --option=value form works like two separate arguments, and without --name the files are
  // called gin-rummy.
  EXPECT_EQ(parseIconCommand({"--size=16", "--out-dir=d"}).files[0].path, "d/gin-rummy-16.png");
  const IconCommand help = parseIconCommand({"--help"});
  EXPECT_EQ(help.outcome, IconCommand::Outcome::Exit);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.message.find("--full-bleed"), std::string::npos);
}

struct BadCase {
  // Becomes the suffix of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  std::vector<std::string> arguments;
  std::string named;  // the message says this
};

class IconCommandErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(IconCommandErrorTest, GivesOneLineAndExitCode2) {
  const IconCommand r = parseIconCommand(GetParam().arguments);
  EXPECT_EQ(r.outcome, IconCommand::Outcome::Exit);
  EXPECT_EQ(r.exitCode, 2);
  // A command refused late must not leave files behind: a size of 16 is valid, but the --bogus
  // after it still empties the list.
  EXPECT_TRUE(r.files.empty());
  EXPECT_NE(r.message.find(GetParam().named), std::string::npos) << r.message;
  EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IconCommandErrorTest,
    ::testing::Values(BadCase{"NoSize", {"--out", "a.png"}, "--size is required"},
                      BadCase{"Unknown", {"--size", "16", "--bogus"}, "\"--bogus\""},
                      BadCase{"NoValue", {"--out", "a.png", "--size"}, "--size needs a value"},
                      BadCase{"OutTwice", {"--size", "16", "--out", "a", "--out=b"}, "twice"},
                      BadCase{"NoPlace", {"--size", "16"}, "--out FILE or --out-dir DIR"},
                      BadCase{"Word", {"--size", "big", "--out", "a.png"}, "\"big\""},
                      BadCase{"TooSmall", {"--size", "4", "--out", "a.png"}, "from 8 to 2048"},
                      BadCase{"TooLarge", {"--size", "4096", "--out", "a.png"}, "from 8 to 2048"},
                      BadCase{"EmptyPart", {"--size", "16,,32", "--out-dir", "d"}, "\"\""},
                      BadCase{"Twice", {"--size", "16,16", "--out-dir", "d"}, "given twice"},
                      BadCase{"SeveralToOneFile", {"--size", "16,32", "--out", "a.png"}, "one"},
                      BadCase{"Both", {"--size", "16", "--out", "a", "--out-dir", "d"}, "exclude"},
                      BadCase{"NameAlone", {"--size", "16", "--name", "x", "--out", "a"}, "--name"},
                      BadCase{"NameWithFolder",
                              {"--size", "16", "--out-dir", "d", "--name", "a/b"},
                              "plain file name"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

struct Tally {
  int opaqueCorners = 0;
  int white = 0;  // the face card
  int blue = 0;   // the card back
  int green = 0;  // the felt
};

// Counts only pixels that are nearly opaque, so blended edges don't blur the result. No pixel
// falls in two colours: blue needs its channel above green's and green the reverse, while white
// channels lie from 221 to 255, at most 34 apart and short of the 40 the others need.
Tally tally(const platform::Picture& p) {
  Tally t;
  for (const auto& [x, y] :
       {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}}) {
    t.opaqueCorners += p.pixel(x, y)[3] == 255 ? 1 : 0;
  }
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* c = p.pixel(x, y);
      if (c[3] < 250) {
        continue;
      }
      t.white += c[0] > 220 && c[1] > 220 && c[2] > 220 ? 1 : 0;
      // The bytes are promoted to int before the addition, so c[0] + 40 can't wrap round at 255.
      t.blue += c[2] > c[0] + 40 && c[2] > c[1] + 20 ? 1 : 0;
      t.green += c[1] > c[0] + 40 && c[1] > c[2] + 20 ? 1 : 0;
    }
  }
  return t;
}

// From the smallest theme size to one with the game's own cards, the icon shows both cards on
// the felt: a rounded tile with clear corners, or felt to the edges for a maskable icon.
TEST(IconArtTest, ShowsBothCardsOnTheFeltAtEverySize) {
  for (const int size : {16, 48, 128}) {
    for (const bool fullBleed : {false, true}) {
      SCOPED_TRACE(std::to_string(size) + (fullBleed ? " full bleed" : ""));
      const platform::Picture icon = drawIcon(size, {fullBleed});
      ASSERT_EQ(icon.width, size);
      ASSERT_EQ(icon.height, size);
      const Tally t = tally(icon);
      EXPECT_EQ(t.opaqueCorners, fullBleed ? 4 : 0);
      const int area = size * size;
      // The limits grow with the picture: at size 16 the area is 256, so more than 10 white, 10
      // blue and 42 green pixels are needed.
      EXPECT_GT(t.white, area / 25);
      EXPECT_GT(t.blue, area / 25);
      EXPECT_GT(t.green, area / 6);
    }
  }
}

}  // namespace
}  // namespace icon
