#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

#include <CLI/CLI.hpp>

namespace app {

namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

// "WxH" with both sides in range, or a message saying what is wrong.
std::string parseSize(const std::string& text, int& width, int& height) {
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
  if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
    return "--size: each side must be between " + std::to_string(kMinSide) + " and " +
           std::to_string(kMaxSide) + " pixels, got \"" + text + "\"";
  }
  width = w;
  height = h;
  return {};
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli{"Gin Rummy: you against one of ten computer opponents.", "gin-rummy"};
  cli.set_help_flag("-h,--help", "Show this help and exit");

  cli.add_flag("--headless", o.headless, "Run without a window (virtual 1/60 s frames)");
  unsigned seed = 0;
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the random draws (shuffle, opponent)");
  std::string prefs;
  auto* prefsOption = cli.add_option(
      "--prefs", prefs,
      "Preference file (default: the per-user data folder in a window, none headless)");
  std::string size;
  auto* sizeOption = cli.add_option("--size", size, "Window or virtual screen size, WxH");
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  std::string settings;
  auto* settingsOption = cli.add_option(
      "--settings", settings, "Settings file (JSON: store addresses, advert unit, window size)");
  double seconds = 0;
  auto* secondsOption =
      cli.add_option("--seconds", seconds, "Run this long (game time headless), then exit")
          ->check(CLI::NonNegativeNumber);
  std::string screenshot;
  auto* screenshotOption =
      cli.add_option("--screenshot", screenshot, "Write a PNG of the frame at --after seconds");
  auto* afterOption = cli.add_option("--after", o.screenshotAfter,
                                     "Game time of the screenshot in seconds (default 0)")
                          ->check(CLI::NonNegativeNumber);
  afterOption->needs(screenshotOption);
  std::string dump;
  auto* dumpOption =
      cli.add_option("--dump-state", dump, "Write the observable state as JSON at exit");
  cli.add_flag("--gallery", o.gallery, "Show every picture of the game");

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.outcome = ParseResult::Outcome::Exit;
    result.message = cli.help();
    return result;
  } catch (const CLI::ParseError& error) {
    result.outcome = ParseResult::Outcome::Exit;
    result.exitCode = 2;
    result.message = std::string("gin-rummy: ") + error.what() + " (see --help)";
    return result;
  }

  if (*sizeOption) {
    if (std::string message = parseSize(size, o.width, o.height); !message.empty()) {
      result.outcome = ParseResult::Outcome::Exit;
      result.exitCode = 2;
      result.message = "gin-rummy: " + message;
      return result;
    }
  }
  o.sizeGiven = static_cast<bool>(*sizeOption);
  if (*settingsOption) {
    o.settingsPath = settings;
  }
  if (*seedOption) {
    o.seed = seed;
  }
  if (*prefsOption) {
    o.prefsPath = prefs;
  }
  if (*secondsOption) {
    o.seconds = seconds;
  }
  if (*screenshotOption) {
    o.screenshotPath = screenshot;
  }
  if (*dumpOption) {
    o.dumpStatePath = dump;
  }
  return result;
}

}  // namespace app
