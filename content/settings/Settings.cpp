#include "content/settings/Settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace content {

namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;
constexpr std::size_t kMaxFileBytes = 64 * 1024;

bool isWebAddress(const std::string& text) {
  return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
}

class Reader {
 public:
  Reader(const nlohmann::json& object, std::string_view origin, SettingsLoad& load)
      : object(object), origin(origin), load(load) {}

  // Reads a text value when present; `valid` decides whether it is usable.
  template <class Valid>
  void text(const char* key, std::string& value, Valid valid, const char* expected) {
    const auto found = object.find(key);
    if (found == object.end()) {
      return;
    }
    if (!found->is_string() || !valid(found->get<std::string>())) {
      complain(key, expected);
      return;
    }
    value = found->get<std::string>();
  }

  void side(const char* key, int& value) {
    const auto found = object.find(key);
    if (found == object.end()) {
      return;
    }
    if (!found->is_number_integer() || found->get<long long>() < kMinSide ||
        found->get<long long>() > kMaxSide) {
      complain(key, "a whole number of pixels from 64 to 8192");
      return;
    }
    value = found->get<int>();
  }

  void unknownKeys() {
    static const char* known[] = {"developerPageUrl", "appPageUrl",  "advertUnitId",
                                  "advertProvider",   "windowWidth", "windowHeight"};
    for (const auto& [key, value] : object.items()) {
      if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
        load.problems.push_back(std::string(origin) + ": unknown key \"" + key + "\" ignored");
      }
    }
  }

 private:
  void complain(const char* key, const char* expected) {
    load.problems.push_back(std::string(origin) + ": \"" + key + "\" must be " + expected +
                            "; the default is kept");
  }

  const nlohmann::json& object;
  std::string_view origin;
  SettingsLoad& load;
};

}  // namespace

SettingsLoad parseSettings(std::string_view json, std::string_view origin) {
  SettingsLoad load;
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    load.problems.push_back(std::string(origin) +
                            ": not a JSON object of settings; every default is kept");
    return load;
  }
  Settings& s = load.settings;
  Reader read(parsed, origin, load);
  read.text("developerPageUrl", s.developerPageUrl, isWebAddress, "an http or https address");
  read.text("appPageUrl", s.appPageUrl, isWebAddress, "an http or https address");
  read.text(
      "advertUnitId", s.advertUnitId, [](const std::string& v) { return !v.empty(); },
      "a non-empty text");
  read.text(
      "advertProvider", s.advertProvider,
      [](const std::string& v) { return v == "none" || v == "recording"; },
      "\"none\" or \"recording\"");
  read.side("windowWidth", s.windowWidth);
  read.side("windowHeight", s.windowHeight);
  read.unknownKeys();
  return load;
}

SettingsLoad loadSettings(const std::filesystem::path& file) {
  const std::string origin = "settings file \"" + file.string() + "\"";
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    SettingsLoad load;
    load.problems.push_back(origin + ": cannot be read (" + error.message() +
                            "); every default is kept");
    return load;
  }
  if (size > kMaxFileBytes) {
    SettingsLoad load;
    load.problems.push_back(origin + ": larger than 64 KiB; every default is kept");
    return load;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    SettingsLoad load;
    load.problems.push_back(origin + ": cannot be read; every default is kept");
    return load;
  }
  return parseSettings(text.str(), origin);
}

}  // namespace content
