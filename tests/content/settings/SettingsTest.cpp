#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "content/settings/Settings.h"

namespace content {
namespace {

bool mentions(const SettingsLoad& load, std::string_view fragment) {
  for (const auto& problem : load.problems) {
    if (problem.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(SettingsTest, ReadsEveryKey) {
  const SettingsLoad load = parseSettings(R"({
    "developerPageUrl": "https://store.example/dev", "appPageUrl": "http://store.example/app",
    "advertUnitId": "unit-7", "advertProvider": "recording",
    "windowWidth": 720, "windowHeight": 1280})");
  EXPECT_TRUE(load.problems.empty());
  EXPECT_EQ(load.settings.developerPageUrl, "https://store.example/dev");
  EXPECT_EQ(load.settings.appPageUrl, "http://store.example/app");
  EXPECT_EQ(load.settings.advertUnitId, "unit-7");
  EXPECT_EQ(load.settings.advertProvider, "recording");
  EXPECT_EQ(load.settings.windowWidth, 720);
  EXPECT_EQ(load.settings.windowHeight, 1280);
}

TEST(SettingsTest, AnEmptyObjectKeepsTheDefaults) {
  const SettingsLoad load = parseSettings("{}");
  EXPECT_TRUE(load.problems.empty());
  EXPECT_EQ(load.settings.advertProvider, "none");
  EXPECT_EQ(load.settings.windowWidth, 1280);
}

struct BadValue {
  const char* json;
  const char* key;
};

class SettingsBadValueTest : public ::testing::TestWithParam<BadValue> {};

// A bad value is named and only that key falls back; the others are still read.
TEST_P(SettingsBadValueTest, KeepsTheDefaultAndSaysWhichKey) {
  const std::string json = std::string("{") + GetParam().json + R"(, "advertUnitId": "kept"})";
  const SettingsLoad load = parseSettings(json);
  EXPECT_TRUE(mentions(load, GetParam().key)) << json;
  EXPECT_EQ(load.settings.advertUnitId, "kept");
  const Settings defaults;
  EXPECT_EQ(load.settings.developerPageUrl, defaults.developerPageUrl);
  EXPECT_EQ(load.settings.appPageUrl, defaults.appPageUrl);
  EXPECT_EQ(load.settings.advertProvider, defaults.advertProvider);
  EXPECT_EQ(load.settings.windowWidth, defaults.windowWidth);
  EXPECT_EQ(load.settings.windowHeight, defaults.windowHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBadValueTest,
    ::testing::Values(BadValue{R"("developerPageUrl": "file:///etc/passwd")", "developerPageUrl"},
                      BadValue{R"j("appPageUrl": "javascript:alert(1)")j", "appPageUrl"},
                      BadValue{R"("appPageUrl": 42)", "appPageUrl"},
                      BadValue{R"("advertProvider": "mystery")", "advertProvider"},
                      BadValue{R"("windowWidth": "wide")", "windowWidth"},
                      BadValue{R"("windowWidth": 12)", "windowWidth"},
                      BadValue{R"("windowHeight": 1e9)", "windowHeight"},
                      BadValue{R"("windowHeight": 99999999999)", "windowHeight"},
                      BadValue{R"("surprise": true)", "surprise"}));

TEST(SettingsTest, ABrokenFileKeepsEveryDefault) {
  for (const char* json : {"", "{", "[1, 2]", "\"text\"", "\x01\x02\xff"}) {
    const SettingsLoad load = parseSettings(json);
    EXPECT_EQ(load.problems.size(), 1u) << json;
    EXPECT_EQ(load.settings.advertUnitId, Settings{}.advertUnitId);
  }
}

TEST(SettingsTest, FilesThatCannotBeUsedAreNamedInTheMessage) {
  const auto dir = std::filesystem::temp_directory_path() / "gin-settings-test";
  std::filesystem::create_directories(dir);
  const auto missing = dir / "missing.json";
  std::filesystem::remove(missing);
  EXPECT_TRUE(mentions(loadSettings(missing), "missing.json"));

  const auto huge = dir / "huge.json";
  {
    std::ofstream out(huge);
    out << "{\"advertUnitId\": \"" << std::string(100000, 'x') << "\"}";
  }
  const SettingsLoad load = loadSettings(huge);
  EXPECT_TRUE(mentions(load, "huge.json"));
  EXPECT_EQ(load.settings.advertUnitId, Settings{}.advertUnitId);

  const auto good = dir / "good.json";
  {
    std::ofstream out(good);
    out << R"({"advertProvider": "recording"})";
  }
  EXPECT_EQ(loadSettings(good).settings.advertProvider, "recording");
}

}  // namespace
}  // namespace content
