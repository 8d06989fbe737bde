/*
 * Checks how the window's size and position are saved as JSON, read back, and weighed against the
 * command line and settings when the first window opens. The tests write a window.json through
 * tempFile, then pass its path to loadWindowPlacement or saveWindowPlacement. A load gives either
 * a placement or none, with a problem text when a file is bad; a save gives an empty string on
 * success. The last test joins the whole path: a size from one source goes through firstWindow and
 * fitWithin, is saved, and must load again unchanged.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/WindowPlacement.h"
#include "platform/scene/WindowSize.h"

namespace app {
namespace {

// window.json in a folder of the running test's own: the tests run in parallel processes.
std::filesystem::path tempFile(const std::string& text) {
  // The folder is named after the running test, so this must be called from inside one: outside a
  // test there is no current test info to read.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "-" + test->name();
  // Names of parameterized tests contain slashes, which would otherwise split the folder name into
  // nested folders.
  std::replace(name.begin(), name.end(), '/', '-');
  const auto dir = std::filesystem::temp_directory_path() / ("gin-window-test-" + name);
  std::filesystem::create_directories(dir);
  const auto file = dir / "window.json";
  // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
  // the path is returned. Opening it truncates, so a second call in the same test replaces the
  // first call's file.
  std::ofstream(file) << text;
  return file;
}

TEST(WindowPlacementTest, SavedPlacementIsReadBack) {
  const auto file = tempFile("");
  ASSERT_EQ(saveWindowPlacement(file, {900, 600, 40, -20}), "");
  WindowPlacementLoad load = loadWindowPlacement(file);
  ASSERT_TRUE(load.placement) << load.problem;
  EXPECT_EQ(load.placement->width, 900);
  EXPECT_EQ(load.placement->height, 600);
  EXPECT_EQ(load.placement->x, 40);
  EXPECT_EQ(load.placement->y, -20);

  // A placement without a position must come back without one, not as 0, 0 or as the 40, -20 saved
  // just before.
  ASSERT_EQ(saveWindowPlacement(file, {900, 600, std::nullopt, std::nullopt}), "");
  load = loadWindowPlacement(file);
  ASSERT_TRUE(load.placement) << load.problem;
  EXPECT_FALSE(load.placement->x);
  EXPECT_FALSE(load.placement->y);

  // The folder "missing" was not created, so the write cannot succeed and the save has to answer
  // with a message.
  EXPECT_NE(saveWindowPlacement(file.parent_path() / "missing" / "w.json", {900, 600, {}, {}}), "");

  // A size the window system left out of bounds is saved within them, so it is read back.
  ASSERT_EQ(saveWindowPlacement(file, {20000, 15, std::nullopt, std::nullopt}), "");
  // 20000 comes back as the largest side allowed and 15 as the smallest: each side is limited by
  // itself, and the load succeeds.
  load = loadWindowPlacement(file);
  ASSERT_TRUE(load.placement) << load.problem;
  EXPECT_EQ(load.placement->width, kMaxScreenSide);
  EXPECT_EQ(load.placement->height, kMinScreenSide);
}

TEST(WindowPlacementTest, NoFileIsNoPlacementAndNoMessage) {
  // tempFile is called only for its folder; the empty window.json it leaves there is not the file
  // being loaded.
  const WindowPlacementLoad load = loadWindowPlacement(tempFile("").parent_path() / "none.json");
  EXPECT_FALSE(load.placement);
  EXPECT_EQ(load.problem, "");
}

// A bad file costs the remembered size, with one message naming the file.
TEST(WindowPlacementTest, ABadFileGivesOneMessageAndNoPlacement) {
  using namespace std::string_literals;
  // Well-formed JSON with a good size, padded beyond 70000 bytes, so its length alone is what must
  // get it refused.
  std::string large = R"({"width": 900, "height": 600, "pad": ")";
  large.append(70000, ' ').append("\"}");
  // The s suffix keeps the whole literal, including what follows the \0; a plain C string would
  // end there and look like a good file. Width 9 is refused here, although saving limits a side
  // that is too small: loading does not repair sizes.
  for (const std::string& text :
       {""s, "[1, 2]"s, "{\"width\": 900"s, R"({"width": 900})"s,
        R"({"width": 900, "height": 1e400})"s, R"({"width": 9, "height": 600})"s,
        R"({"width": 900.5, "height": 600})"s, R"({"width": "900", "height": 600})"s, "\xad\xff"s,
        "{\"width\": 900, \"height\": 600}\0junk"s, large}) {
    const auto file = tempFile(text);
    std::string quotedName(1, '"');
    quotedName += file.string();
    quotedName += '"';
    const WindowPlacementLoad load = loadWindowPlacement(file);
    EXPECT_FALSE(load.placement) << text;
    EXPECT_NE(load.problem.find(std::string(1, '"').append(file.string()).append(1, '"')),
              std::string::npos)
        << load.problem;
    EXPECT_NE(load.problem.find("using the default size"), std::string::npos) << load.problem;
    // The message has to stay on one line even when the file's content is binary or very long.
    EXPECT_EQ(load.problem.find('\n'), std::string::npos) << load.problem;
  }
  // A name with control characters is shown escaped.
  const auto strange = tempFile("").parent_path() / "\x1b]0;w\x07.json";
  std::ofstream(strange) << "[]";
  const std::string problem = loadWindowPlacement(strange).problem;
  EXPECT_NE(problem.find("/\\u001B]0;w\\u0007.json\""), std::string::npos) << problem;
  // A position out of reach is dropped, the size kept.
  const WindowPlacementLoad load =
      loadWindowPlacement(tempFile(R"({"width": 900, "height": 600, "x": 1e12, "y": 5})"));
  ASSERT_TRUE(load.placement);
  EXPECT_FALSE(load.placement->x);
}

// --size wins over the settings file, which wins over the remembered size; the remembered place
// applies whatever the size.
TEST(WindowPlacementTest, FirstWindowTakesTheSizeInOrderOfPrecedence) {
  // Its 900x600 differs from the 1111x722 in the options on both sides, so the result shows which
  // source was used.
  const WindowPlacement remembered{900, 600, 40, 50};
  const struct {
    bool sizeGiven;
    bool settingsGiveSize;
    bool hasRemembered;
    int width;
  } cases[] = {
      {true, true, true, 1111},  {true, false, true, 1111},   {false, true, true, 1111},
      {false, false, true, 900}, {false, false, false, 1111},
  };
  for (const auto& c : cases) {
    Options options;
    options.width = 1111;  // what --size or the settings file gave
    options.height = 722;
    options.sizeGiven = c.sizeGiven;
    const WindowPlacement first = firstWindow(
        options, c.settingsGiveSize, c.hasRemembered ? std::optional(remembered) : std::nullopt);
    EXPECT_EQ(first.width, c.width) << c.sizeGiven << c.settingsGiveSize << c.hasRemembered;
    // Width and height must come from the same source: 1111 goes with 722, and 900 with 600.
    EXPECT_EQ(first.height, c.width == 1111 ? 722 : 600);
    EXPECT_EQ(first.x, c.hasRemembered ? std::optional(40) : std::nullopt);
  }
}

// Whichever source gives a size, the window opens readable (480x360, 360x480 upright) and on the
// display, and the size it is saved at is read back at the next start.
TEST(WindowPlacementTest, EverySourceOfASizeGivesAReadableWindowOnTheDisplay) {
  const platform::WindowSize display{1920, 1080};
  // Both extremes in each combination, then sizes that miss the readable minimum by one or are far
  // too long on one side only.
  const platform::WindowSize sizes[] = {{64, 64},   {8192, 64},  {64, 8192}, {8192, 8192},
                                        {479, 359}, {8192, 480}, {500, 8192}};
  enum class Source { CommandLine, Settings, Remembered };
  for (const Source source : {Source::CommandLine, Source::Settings, Source::Remembered}) {
    for (const platform::WindowSize size : sizes) {
      const std::string asked = std::to_string(static_cast<int>(source)) + ": " +
                                std::to_string(size.width) + "x" + std::to_string(size.height);
      Options options;
      // Stays in place for the command line and settings rounds, so those sources have a
      // remembered size to win over.
      std::optional<WindowPlacement> remembered = WindowPlacement{900, 600, {}, {}};
      if (source == Source::Remembered) {
        // The remembered size goes through a real file, which also shows that sides of 64 and 8192
        // are accepted on loading.
        remembered =
            loadWindowPlacement(
                tempFile(nlohmann::json{{"width", size.width}, {"height", size.height}}.dump()))
                .placement;
        ASSERT_TRUE(remembered) << asked;
      } else {
        options.width = size.width;
        options.height = size.height;
        options.sizeGiven = source == Source::CommandLine;
      }
      // In the Remembered round both flags are false, which is what lets the remembered size
      // through.
      const WindowPlacement first = firstWindow(options, source == Source::Settings, remembered);
      const platform::WindowSize shown = platform::fitWithin({first.width, first.height}, display);
      EXPECT_LE(shown.width, display.width) << asked;
      EXPECT_LE(shown.height, display.height) << asked;
      // Comparing the shorter side with 360 and the longer with 480 covers both orientations:
      // 480x360 and 360x480 pass, while 400x400 fails on its longer side.
      EXPECT_GE(std::min(shown.width, shown.height), 360) << asked;
      EXPECT_GE(std::max(shown.width, shown.height), 480) << asked;
      // Overwrites the file the remembered size was read from, which is harmless because that size
      // is already in memory.
      const auto file = tempFile("");
      ASSERT_EQ(saveWindowPlacement(file, {shown.width, shown.height, {}, {}}), "");
      const WindowPlacementLoad next = loadWindowPlacement(file);
      ASSERT_TRUE(next.placement) << asked << ": " << next.problem;
      EXPECT_EQ(next.placement->width, shown.width) << asked;
      EXPECT_EQ(next.placement->height, shown.height) << asked;
    }
  }
}

}  // namespace
}  // namespace app
