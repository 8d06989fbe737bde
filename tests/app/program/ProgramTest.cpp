/*
 * Runs the whole program inside the test process and judges it by what it leaves behind: the exit
 * code, the text on stderr, the screenshot and the dumped JSON state. A test fills an Options,
 * passes it to runProgram, directly or through stderrOf, and then reads the files back. Tests that
 * need files call tempDir once, since that call empties the folder. Later runs in the same test
 * therefore meet the preferences and hand journal of the earlier ones, so the order of runs
 * matters in the resume tests.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "app/ProgramWindow.h"
#include "tests/app/program/ProgramRun.h"

namespace app {
namespace {

// Width and height from a PNG file's IHDR chunk; {0, 0} when it is not a PNG.
std::pair<int, int> pngSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Twenty-four bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk
  // type, then width at 16 and height at 20.
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // A missing file or one shorter than 24 bytes leaves the stream failed, so it gives {0, 0} just
  // as a wrong signature does.
  if (!file || !std::equal(signature, signature + 8, header)) {
    return {0, 0};
  }
  // PNG stores numbers with the highest byte first: 720 is 00 00 02 D0, so 2 << 8 gives 512 and
  // 0xD0 adds 208.
  auto big = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {big(16), big(20)};
}

TEST(ProgramTest, HeadlessGalleryWritesAScreenshotOfTheAskedSize) {
  const auto dir = tempDir();
  Options options;
  options.headless = true;
  options.gallery = true;
  options.width = 720;
  options.height = 1280;
  options.screenshotPath = (dir / "gallery.png").string();
  options.screenshotAfter = 0.1;
  ASSERT_EQ(runProgram(options), 0);
  EXPECT_EQ(pngSize(*options.screenshotPath), std::make_pair(720, 1280));
}

// The settings file's window size applies unless --size is given; a bad settings file only
// costs its defaults.
TEST(ProgramTest, SettingsGiveTheScreenSizeUnlessTheCommandLineDoes) {
  const auto dir = tempDir();
  {
    // The inner block closes the stream, so the text is on disk before the program opens the file.
    std::ofstream settings(dir / "settings.json");
    settings << R"({"windowWidth": 640, "windowHeight": 960, "advertProvider": "recording"})";
  }
  Options options;
  options.headless = true;
  options.gallery = true;
  options.settingsPath = (dir / "settings.json").string();
  options.screenshotPath = (dir / "s.png").string();
  ASSERT_EQ(runProgram(options), 0);
  EXPECT_EQ(pngSize(*options.screenshotPath), std::make_pair(640, 960));

  // The settings file still asks for 640 by 960, so 800 by 600 can only come from the options. The
  // screenshot path is also the same, and a run that wrote nothing would leave the old size to
  // fail the check.
  options.sizeGiven = true;
  options.width = 800;
  options.height = 600;
  ASSERT_EQ(runProgram(options), 0);
  EXPECT_EQ(pngSize(*options.screenshotPath), std::make_pair(800, 600));

  options.settingsPath = (dir / "missing.json").string();
  EXPECT_EQ(runProgram(options), 0);
}

// "FILE": REASON, as a failure message shows it.
std::string failure(const std::string& file, const std::string& reason) {
  std::string text(1, '"');
  text += file;
  text += "\": ";
  text += reason;
  return text;
}

// A file that cannot be written is refused before anything runs, with one message saying which
// and why (exit code 2): the other file is neither written nor emptied, and none is left behind.
TEST(ProgramTest, AnUnwritableScreenshotOrStateFileIsRefusedAtTheStart) {
  const auto dir = tempDir();
  const std::string missing = (dir / "missing" / "f").string();
  const std::string kept = (dir / "kept.json").string();
  // A regular file stands where a folder is needed, which gives "Not a directory" rather than "No
  // such file or directory".
  const std::string underAFile = kept + "/f";
  const std::string fresh = (dir / "fresh.png").string();
  const std::string retitling = (dir / "\x1b]0;title\x07" / "f").string();
  const struct {
    std::string screenshot;
    std::string dump;
    std::string message;
  } cases[] = {
      {missing, kept, "cannot write PNG " + failure(missing, "No such file or directory")},
      {fresh, missing,
       "cannot write the state to " + failure(missing, "No such file or directory")},
      {fresh, dir.string(), "cannot write the state to " + failure(dir.string(), "Is a directory")},
      {underAFile, kept, "cannot write PNG " + failure(underAFile, "Not a directory")},
      {retitling, kept,
       "cannot write PNG " +
           failure(dir.string() + "/\\u001B]0;title\\u0007/f", "No such file or directory")},
  };
  for (const auto& c : cases) {
    // Written anew for each case, so that damage done in one cannot carry over into the next.
    writeText(kept, "kept");
    Options options;
    options.headless = true;
    options.gallery = true;
    options.seconds = 0.05;
    options.screenshotPath = c.screenshot;
    options.dumpStatePath = c.dump;
    int code = 0;
    const std::string err = stderrOf(options, code);
    EXPECT_EQ(code, 2) << c.message;
    // Comparing the whole text also proves that nothing else was printed, such as a second message
    // for the other file.
    EXPECT_EQ(err, "gin-rummy: " + c.message + "\n");
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept") << c.message;
    // Where the state file is the bad one, the screenshot path is good, so a check that creates
    // the file to try it must remove it again.
    EXPECT_FALSE(std::filesystem::exists(fresh)) << c.message;
  }
}

// A normal run keeps stderr quiet; --verbose adds the debug log and the asset timing.
TEST(ProgramTest, StderrStaysQuietUnlessVerbose) {
  Options options;
  options.headless = true;
  options.seconds = 0.5;
  int code = 0;
  EXPECT_EQ(stderrOf(options, code), "");
  EXPECT_EQ(code, 0);
  options.verbose = true;
  EXPECT_NE(stderrOf(options, code).find("pictures and sounds built in"), std::string::npos);
}

TEST(ProgramTest, AWindowWithoutWindowSupportIsRefusedWithExitCode2) {
  if (hasWindowSupport()) {
    GTEST_SKIP() << "this build has the window backend";
  }
  Options options;
  options.seconds = 0.05;
  int code = 0;
  const std::string err = stderrOf(options, code);
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("no window support"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST(ProgramTest, StateDumpHoldsTheSceneTimeAndPreferences) {
  const auto dir = tempDir();
  {
    std::ofstream prefs(dir / "prefs.json");
    prefs << R"({"scoreMP": 40, "scoreMO": 12})";
  }
  Options options;
  options.headless = true;
  options.gallery = true;
  options.seconds = 0.5;
  options.prefsPath = (dir / "prefs.json").string();
  options.dumpStatePath = (dir / "state.json").string();
  ASSERT_EQ(runProgram(options), 0);
  std::ifstream file(*options.dumpStatePath);
  const nlohmann::json state = nlohmann::json::parse(file);
  EXPECT_EQ(state["scene"], "_gallery");
  // The run can stop only on a frame, so the time may differ from 0.5 by up to one frame of 1/60
  // s.
  EXPECT_NEAR(state["time"].get<double>(), 0.5, 1.0 / 60.0);
  EXPECT_EQ(state["preferences"]["scoreMP"], 40);
  EXPECT_EQ(state["preferences"]["scoreMO"], 12);
}

// The hand in play is journaled beside the preference file; the next start takes it up, unless told
// --no-resume, which deals afresh and journals its own hand in its place.
TEST(ProgramTest, TheHandInPlayIsTakenUpByTheNextStartUnlessNoResume) {
  const auto dir = tempDir();
  writeText(dir / "prefs.json", R"({"noMusic": 1})");
  // Counts the player's moves alone, because the opponent may add moves of its own when a hand is
  // taken up.
  const auto pressesOf = [](const nlohmann::json& state) {
    int presses = 0;
    for (const nlohmann::json& move : state["moves"]) presses += move["who"] == "MP" ? 1 : 0;
    return presses;
  };
  // Each call uses the same seed and the same preference file and overwrites state.json, so only
  // the journal and noResume decide whether a hand goes on.
  const auto run = [&](std::optional<double> seconds, bool autoplay, bool noResume) {
    Options options;
    options.headless = true;
    options.seed = 3;
    options.seconds = seconds;
    if (autoplay) options.autoplay = AutoplayPolicy::Greedy;
    options.noResume = noResume;
    options.prefsPath = (dir / "prefs.json").string();
    options.dumpStatePath = (dir / "state.json").string();
    EXPECT_EQ(runProgram(options), 0);
    return readJson(dir / "state.json");
  };
  const nlohmann::json played = run(7.0, true, false);
  ASSERT_TRUE(std::filesystem::exists(dir / "prefs.hand.json"));
  // Kept in memory now, because the later runs write to the same journal file.
  const std::string journal = [&] {
    std::ifstream in(dir / "prefs.hand.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // Without presses in the first run, a fresh deal would pass the comparison of counts below.
  ASSERT_GT(pressesOf(played), 2);

  // Taken up at rest, the opponent's answer to the last press played out.
  const nlohmann::json resumed = run(0.0, false, false);
  EXPECT_EQ(pressesOf(resumed), pressesOf(played));
  // The first run may stop before the opponent has answered, so the resumed hand can hold more
  // moves, but not fewer.
  EXPECT_GE(resumed["moves"].size(), played["moves"].size());
  EXPECT_EQ(resumed["cardDealingOrder"], played["cardDealingOrder"]);
  EXPECT_EQ(resumed["mainPlayerPlaysFirst"], played["mainPlayerPlaysFirst"]);

  const nlohmann::json afresh = run(0.0, false, true);
  EXPECT_EQ(pressesOf(afresh), 0);
  EXPECT_NE(afresh["mainPlayerPlaysFirst"], played["mainPlayerPlaysFirst"]);
  std::ifstream in(dir / "prefs.hand.json");
  const std::string replaced(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(replaced, journal);
  // The search is for exact text, so it also relies on the journal being written without spaces
  // around the colon.
  EXPECT_NE(replaced.find("\"presses\":[]"), std::string::npos) << replaced;
}

// A hand arranged by dragging is taken up in the player's own order: the journal keeps each move of
// a card in it.
TEST(ProgramTest, AHandArrangedByHandIsTakenUpInThePlayersOrder) {
  const auto dir = tempDir();
  const auto run = [&](double seconds, std::optional<std::string> script) {
    Options options;
    options.headless = true;
    options.seed = 3;
    options.seconds = seconds;
    options.inputPath = script;
    options.prefsPath = (dir / "prefs.json").string();
    options.dumpStatePath = (dir / "state.json").string();
    EXPECT_EQ(runProgram(options), 0);
    return readJson(dir / "state.json");
  };
  // The hand as dealt, waiting for the offer: where its last card stands.
  const nlohmann::json dealt = run(4.5, std::nullopt);
  ASSERT_EQ(dealt["gameStatus"], 0);
  const std::string first = dealt["handOrder"].front();
  const nlohmann::json last =
      dealt["screenRects"]["cards"][dealt["handOrder"].back().get<std::string>()];
  // A card's rectangle is left, top, width and height, so its middle is left plus half the width:
  // 100 and 60 would give 130.
  const double x = last[0].get<double>() + last[2].get<double>() / 2;
  const double y = last[1].get<double>() + last[3].get<double>() / 2;
  // With the journal gone, the next run deals seed 3 again from the start, and the card and the
  // point measured above still fit it.
  std::filesystem::remove(dir / "prefs.json");
  std::filesystem::remove(dir / "prefs.hand.json");
  // The drag starts at 4 s and the run lasts 6 s, which leaves time for the card to be carried and
  // let go before the state is dumped.
  writeText(dir / "drag.jsonl",
            nlohmann::json({{"t", 4}, {"dragCard", first}, {"to", {x, y}}}).dump() + "\n");
  const nlohmann::json arranged = run(6.0, (dir / "drag.jsonl").string());
  // These must hold first: if the drag had changed nothing, the comparisons after the restart
  // would pass on an untouched hand.
  ASSERT_TRUE(arranged["arrangedByHand"].get<bool>());
  ASSERT_EQ(arranged["handOrder"].back(), nlohmann::json(first));

  // No script is given this time, so the changed order can come only from what the previous run
  // stored.
  const nlohmann::json resumed = run(0.0, std::nullopt);
  EXPECT_EQ(resumed["cardDealingOrder"], arranged["cardDealingOrder"]);
  EXPECT_EQ(resumed["handOrder"], arranged["handOrder"]);
  EXPECT_TRUE(resumed["arrangedByHand"].get<bool>());
  EXPECT_EQ(resumed["cardsAreSortedByRank"], arranged["cardsAreSortedByRank"]);
}

}  // namespace
}  // namespace app
