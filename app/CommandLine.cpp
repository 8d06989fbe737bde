/*
 * Turns the program's arguments into Options, or into an exit code and a message. CLI11 finds the
 * options and their combinations; values with a range or a form arrive as text and are read
 * afterwards by small parsers that return an empty string for success or the message to show.
 * parseCommandLine runs them in a fixed order and stops at the first refusal, so one message is
 * reported even when several values are wrong. The parsers for whole numbers and seconds accept a
 * text only when it is used up to its last character.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <CLI/CLI.hpp>

#include "app/Autoplay.h"

namespace app {

namespace {

// std::from_chars for a double. The web build's libc++ has none for floating point; there strtod
// reads the same texts (the C locale's decimal point; no leading space, sign "+" or hex form).
std::from_chars_result readDouble(const char* first, const char* last, double& value) {
#if defined(_LIBCPP_VERSION)
  // strtod needs a terminating zero, which the range from first to last need not have, so it reads
  // a copy.
  const std::string text(first, last);
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
      text.find_first_of("xX") != std::string::npos) {
    return {first, std::errc::invalid_argument};
  }
  // strtod reports overflow through errno but does not clear it on success, so a leftover ERANGE
  // would be taken for this number's.
  errno = 0;
  char* stop = nullptr;
  const double read = std::strtod(text.c_str(), &stop);
  // Moves the stop position from the copy back into the caller's range: for "2.5s" strtod stops 3
  // characters in, so end is first + 3 and the caller sees the unused "s".
  const char* end = first + (stop - text.c_str());
  if (end == first) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc()};
#else
  return std::from_chars(first, last, value);
#endif
}

// "WxH" with both sides in range, or a message saying what is wrong.
std::string parseSize(const std::string& text, int& width, int& height) {
  // The first x splits the text: in "1280x720" it is at 4, giving "1280" and "720". In "1x2x3" the
  // second part is "2x3", which number refuses because reading stops at its x.
  const auto cross = text.find_first_of("xX");
  const std::string bad = "--size: \"" + text + "\" is not WIDTHxHEIGHT, e.g. 1280x720";
  if (cross == std::string::npos) {
    return bad;
  }
  auto number = [](std::string_view part, int& value) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() && !part.empty();
  };
  int w = 0;
  int h = 0;
  if (!number(std::string_view(text).substr(0, cross), w) ||
      !number(std::string_view(text).substr(cross + 1), h)) {
    return bad;
  }
  if (w < kMinScreenSide || h < kMinScreenSide || w > kMaxScreenSide || h > kMaxScreenSide) {
    return "--size: each side must be between " + std::to_string(kMinScreenSide) + " and " +
           std::to_string(kMaxScreenSide) + " pixels, got \"" + text + "\"";
  }
  // Written only once both sides have passed, so a refused size leaves the caller's width and
  // height as they were.
  width = w;
  height = h;
  return {};
}

// A whole number from 0 to 2^32 - 1, or a message.
std::string parseSeed(const std::string& text, unsigned& seed) {
  const char* end = text.data() + text.size();
  // from_chars for an unsigned takes no sign, so "-1" is refused instead of wrapping round;
  // 4294967296 is out of range where unsigned has 32 bits.
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  if (text.empty() || error != std::errc() || stop != end) {
    return "--seed: \"" + text + "\" is not a whole number from 0 to " +
           std::to_string(std::numeric_limits<unsigned>::max());
  }
  return {};
}

// A number of hands from 1 to kMaxHands, or a message.
std::string parseHands(const std::string& text, int& hands) {
  const char* end = text.data() + text.size();
  int value = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // "5x" reads 5 but stops before the x; "0" and "100001" are read whole and fail on the bounds.
  // hands is set only after all of these tests.
  if (text.empty() || error != std::errc() || stop != end || value < 1 || value > kMaxHands) {
    return "--hands: \"" + text + "\" is not a whole number from 1 to " + std::to_string(kMaxHands);
  }
  hands = value;
  return {};
}

// Seconds: a finite number, zero or more, or a message.
std::string parseSeconds(const std::string& option, const std::string& text, double& seconds) {
  const char* end = text.data() + text.size();
  double value = 0.0;
  const auto [stop, error] = readDouble(text.data(), end, value);
  // An overflowing "1e999" is still read to its end, so it passes here and gets the range message
  // below; "5s" stops early and is no number.
  if (text.empty() || error == std::errc::invalid_argument || stop != end) {
    return option + ": \"" + text + "\" is not a number of seconds";
  }
  // from_chars and strtod both read "inf" and "nan". A NaN is not below zero, so only isfinite
  // turns it away.
  if (error != std::errc() || !std::isfinite(value) || value < 0.0) {
    return option + ": the seconds must be zero or more and finite, got \"" + text + "\"";
  }
  seconds = value;
  return {};
}

// A preference file must be named, and be a file: an empty name or a folder would make the store
// write beside it.
std::string checkPrefsPath(const std::string& text) {
  if (text.empty()) {
    return "--prefs: the file name is empty";
  }
  const char last = text.back();
  std::error_code ec;
  // A trailing separator is judged from the text alone, since such a folder need not exist yet.
  // With ec given, is_directory returns false for a missing path instead of throwing, so a new
  // file name is accepted.
  if (last == '/' || last == std::filesystem::path::preferred_separator ||
      std::filesystem::is_directory(text, ec)) {
    return "--prefs: \"" + text + "\" names a folder, not a file";
  }
  return {};
}

}  // namespace

// Level names become Greedy with a level: "level-7" leaves "7" after the prefix and gives level 7.
// "level-", "level-7x" and a level outside LevelPolicy's bounds give nullopt, which
// parseCommandLine turns into its list of valid names.
std::optional<AutoplayChoice> autoplayChoiceNamed(std::string_view name) {
  if (name == "random") return AutoplayChoice{AutoplayPolicy::Random, std::nullopt};
  if (name == "greedy") return AutoplayChoice{AutoplayPolicy::Greedy, std::nullopt};
  if (name == "coach") return AutoplayChoice{AutoplayPolicy::Coach, std::nullopt};
  constexpr std::string_view prefix = "level-";
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      level < LevelPolicy::kMinLevel || level > LevelPolicy::kMaxLevel) {
    return std::nullopt;
  }
  return AutoplayChoice{AutoplayPolicy::Greedy, level};
}

const char* programVersion() { return GIN_VERSION; }

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli{"Gin Rummy: you against one of ten computer opponents.", "gin-rummy"};
  cli.set_help_flag("-h,--help", "Show this help and exit");
  cli.set_version_flag("--version", std::string("gin-rummy ") + programVersion(),
                       "Show the version and exit");

  cli.add_flag("--headless", o.headless, "Run without a window (virtual 1/60 s frames)");
  // Taken as text, not as a number, so that parseSeed decides what is valid and words the message.
  // CLI11 writes into this string during parse, so it must outlive that call.
  std::string seed;
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the random draws (shuffle, opponent)")
                         ->type_name("N");
  std::string prefs;
  auto* prefsOption =
      cli.add_option(
             "--prefs", prefs,
             "Preference file (default: the per-user data folder in a window, none headless)")
          ->type_name("FILE");
  std::string size;
  auto* sizeOption =
      cli.add_option(
             "--size", size,
             "Window or virtual screen size in pixels (default: the settings file's, else the last "
             "window's, else 1280x720)")
          ->type_name("WxH");
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  std::string settings;
  auto* settingsOption =
      cli.add_option("--settings", settings,
                     "Settings file (JSON: store addresses, advert unit, window size)")
          ->type_name("FILE");
  std::string seconds;
  auto* secondsOption =
      cli.add_option("--seconds", seconds, "Run this long (game time headless), then exit")
          ->type_name("SECONDS");
  std::string screenshot;
  auto* screenshotOption =
      cli.add_option("--screenshot", screenshot, "Write a PNG of the frame at --after seconds")
          ->type_name("FILE");
  std::string after;
  auto* afterOption =
      cli.add_option("--after", after, "Game time of the screenshot in seconds (default 0)")
          ->type_name("SECONDS");
  afterOption->needs(screenshotOption);
  std::string dump;
  auto* dumpOption =
      cli.add_option("--dump-state", dump, "Write the observable state as JSON at exit")
          ->type_name("FILE");
  cli.add_flag("--gallery", o.gallery, "Show every picture of the game");
  std::string input;
  auto* inputOption =
      cli.add_option(
             "--input", input,
             "Press as a file of JSON lines says, e.g. {\"t\": 2.5, \"press\": [640, 610]}, "
             "{\"t\": 3, \"pressCard\": \"7S\"}, {\"t\": 4, \"pressObject\": \"mainButtonRef\"}")
          ->type_name("FILE");
  std::string autoplay;
  auto* autoplayOption =
      cli.add_option(
             "--autoplay", autoplay,
             "Play your side until the hand's points are stored (headless: then exit): random, "
             "greedy, coach (the strategy) or level-1 to level-10 (that opponent's rule)")
          ->type_name("POLICY");
  autoplayOption->excludes(inputOption);
  std::string hands;
  auto* handsOption =
      cli.add_option("--hands", hands,
                     "With --autoplay: play this many hands in a row, through the hand-score and "
                     "winning menus (default 1)")
          ->type_name("N");
  handsOption->needs(autoplayOption);
  cli.add_flag("--check", o.check,
               "Check the table's rules after every frame; a fault names its frame and seed and "
               "ends the run");
  cli.add_flag("--no-resume", o.noResume,
               "Deal a new hand even when the last one was interrupted (its journal is replaced)");
  cli.add_flag("--expert", o.expert,
               "Play every hand against the expert opponent, who decides by the strategy from "
               "what it has seen");
  cli.add_flag("--verbose", o.verbose, "Write the debug log and timings to stderr");

  // CLI11 takes arguments from the back of the vector, so this overload expects them last first;
  // it also uses the vector up, hence a copy.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  // CallForHelp and CallForVersion derive from ParseError, so they are caught ahead of it;
  // otherwise --help would exit with code 2 instead of 0.
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.outcome = ParseResult::Outcome::Exit;
    result.message = cli.help();
    return result;
  } catch (const CLI::CallForVersion& version) {
    result.outcome = ParseResult::Outcome::Exit;
    result.message = version.what();
    return result;
  } catch (const CLI::ParseError& error) {
    result.outcome = ParseResult::Outcome::Exit;
    result.exitCode = 2;
    result.message = std::string("gin-rummy: ") + error.what() + " (see --help)";
    return result;
  }

  // Marks the result as an exit with code 2 and returns a copy of it. Options read before the
  // refusal stay in that copy, so a caller must look at outcome first.
  auto refuse = [&result](const std::string& message) {
    result.outcome = ParseResult::Outcome::Exit;
    result.exitCode = 2;
    result.message = "gin-rummy: " + message;
    return result;
  };
  if (*sizeOption) {
    if (std::string message = parseSize(size, o.width, o.height); !message.empty()) {
      return refuse(message);
    }
  }
  // True even for --size 1280x720, which the width and height alone could not tell from the
  // default.
  o.sizeGiven = static_cast<bool>(*sizeOption);
  if (*seedOption) {
    unsigned value = 0;
    if (std::string message = parseSeed(seed, value); !message.empty()) {
      return refuse(message);
    }
    o.seed = value;
  }
  if (*secondsOption) {
    double value = 0.0;
    if (std::string message = parseSeconds("--seconds", seconds, value); !message.empty()) {
      return refuse(message);
    }
    o.seconds = value;
  }
  if (*afterOption) {
    // Writes straight into the Options: parseSeconds sets its target only on success, so the
    // default 0 holds otherwise.
    if (std::string message = parseSeconds("--after", after, o.screenshotAfter); !message.empty()) {
      return refuse(message);
    }
  }
  if (*prefsOption) {
    if (std::string message = checkPrefsPath(prefs); !message.empty()) {
      return refuse(message);
    }
    o.prefsPath = prefs;
  }
  if (*settingsOption) {
    o.settingsPath = settings;
  }
  if (*screenshotOption) {
    o.screenshotPath = screenshot;
  }
  if (*dumpOption) {
    o.dumpStatePath = dump;
  }
  if (*inputOption) {
    o.inputPath = input;
  }
  if (*autoplayOption) {
    const std::optional<AutoplayChoice> choice = autoplayChoiceNamed(autoplay);
    if (!choice) {
      return refuse("--autoplay: \"" + autoplay +
                    "\" is not a policy; use random, greedy, coach or level-" +
                    std::to_string(LevelPolicy::kMinLevel) + " to level-" +
                    std::to_string(LevelPolicy::kMaxLevel));
    }
    // level-3 arrives here as Greedy with level 3, coach as Coach with no level.
    o.autoplay = choice->policy;
    o.autoplayLevel = choice->level;
  }
  if (*handsOption) {
    int value = 0;
    if (std::string message = parseHands(hands, value); !message.empty()) {
      return refuse(message);
    }
    o.hands = value;
  }
  return result;
}

}  // namespace app
