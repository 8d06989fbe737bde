#pragma once
// The command line of `gin-rummy`. Parsing never exits the process: it returns
// what to do, or a one-line message for a wrong option or value (exit code 2).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Bounds of each side of a window or virtual screen, in pixels.
constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 8192;

// The most hands one --hands run plays.
constexpr int kMaxHands = 100000;

// Who plays the main player's side for --autoplay.
enum class AutoplayPolicy { Random, Greedy, Coach };

// A policy as --autoplay (and simulate's --policy) names it: "random", "greedy", "coach" (the
// strategy, from what the main player has seen) or "level-N", N from 1 to 10, the computer
// opponent's rule of that level (LevelPolicy), which plays and counts its hands as greedy does but
// for its choices.
struct AutoplayChoice {
  AutoplayPolicy policy = AutoplayPolicy::Greedy;
  std::optional<int> level;
};
std::optional<AutoplayChoice> autoplayChoiceNamed(std::string_view name);

struct Options {
  bool headless = false;
  std::optional<unsigned> seed;
  std::optional<std::string> prefsPath;
  int width = 1280;
  int height = 720;
  // --size was given (otherwise the settings file's window size, when it has one, wins).
  bool sizeGiven = false;
  std::optional<std::string> settingsPath;
  bool fullscreen = false;
  // Game time headless, real time in a window; none: until the window closes (headless: until
  // the screenshot is written, or 3 s).
  std::optional<double> seconds;
  std::optional<std::string> screenshotPath;
  double screenshotAfter = 0.0;
  std::optional<std::string> dumpStatePath;
  bool gallery = false;
  // The debug log and timings on stderr (otherwise only what the player should know).
  bool verbose = false;
  // Presses read from a file of JSON lines (see ScriptedInput.h).
  std::optional<std::string> inputPath;
  // The main player's side played by the program, pressing the hand-score menu's continue and
  // the winning menu's NEW MATCH like a person, until `hands` hands have had their points stored;
  // headless, the run then ends too.
  std::optional<AutoplayPolicy> autoplay;
  // --autoplay level-N: N, with `autoplay` Greedy (makeAutoplay in Autoplay.h makes the player).
  std::optional<int> autoplayLevel;
  // --hands: how many hands --autoplay plays (1 when not given).
  std::optional<int> hands;
  // --check: the table's invariants after every frame; the first fault ends the run (exit 1).
  bool check = false;
  // --no-resume: the first hand is dealt afresh, even when the journal beside the preference file
  // holds an interrupted one.
  bool noResume = false;
  // --expert: the opponent of every hand of the run is the expert (it decides by the strategy).
  bool expert = false;
};

struct ParseResult {
  enum class Outcome { Run, Exit };
  Outcome outcome = Outcome::Run;
  int exitCode = 0;
  // Help or version text (exit 0) or the error message (exit 2).
  std::string message;
  Options options;
};

// The program's version, as the build names it ("0.1"); --version prints "gin-rummy VERSION".
const char* programVersion();

ParseResult parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace app
