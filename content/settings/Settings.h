#pragma once
// The game's settings: values an editor would have typed into the project, which a player or a
// packager may change in a JSON settings file (`gin-rummy --settings FILE`). Every key is
// optional; a missing file, one that breaks the JSON grammar (the parser's reason and position
// are given; anything but blanks after the value, a NUL byte too, breaks it) or a bad value
// (out-of-range numbers included) keeps the default and says why. Addresses are web links as
// platform::isWebLink checks them: http or https (either case), a host in ASCII (an international
// name in its "xn--" form), a port, when given, from 1 to 65535, and no blanks or control
// characters.
//
//   {
//     "developerPageUrl": "https://...",   the maker's page on the app store (More games)
//     "appPageUrl": "https://...",         this game's page on the app store (Rate us)
//     "advertUnitId": "...",               the interstitial advert unit
//     "advertProvider": "none",            "none" or "recording"
//     "windowWidth": 1280, "windowHeight": 720
//   }

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct Settings {
  std::string developerPageUrl = "https://example.org/gin-rummy/more-games";
  std::string appPageUrl = "https://example.org/gin-rummy";
  std::string advertUnitId = "gin-rummy-interstitial";
  std::string advertProvider = "none";
  int windowWidth = 1280;
  int windowHeight = 720;
  // A valid windowWidth or windowHeight was read: the file's size wins over a remembered one,
  // even when it equals the default.
  bool windowSizeGiven = false;
};

struct SettingsLoad {
  Settings settings;
  // One line for each thing that was wrong and fell back to its default. Text from the file
  // is quoted with control characters escaped and long values cut, so a line is safe to print.
  std::vector<std::string> problems;
};

SettingsLoad parseSettings(std::string_view json, std::string_view origin = "settings");
SettingsLoad loadSettings(const std::filesystem::path& file);

}  // namespace content
