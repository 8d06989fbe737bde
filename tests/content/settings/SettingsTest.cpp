/*
 * Checks how JSON text, or a file of it, turns into a Settings value and a list of problem lines.
 * Single cases go through parseSettings, the bad values run as one parameterized test each, and
 * the cases about missing, oversized or hostile files write to the temporary directory and go
 * through loadSettings. What was read is compared with the expected values or the defaults, and
 * the problem lines are searched for fragments, so the wording around a fragment may change
 * freely. Expected defaults are written partly as Settings{} and partly as literals, so a changed
 * default has to be followed here too.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "content/settings/Settings.h"

namespace content {
namespace {

// One matching line is enough and the others are ignored, so tests that care about the number of
// problems check the size of the list themselves.
bool mentions(const SettingsLoad& load, std::string_view fragment) {
  for (const auto& problem : load.problems) {
    if (problem.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Whatever a file holds, a problem line reaches the terminal as plain text of a sane length.
void expectPrintable(const SettingsLoad& load) {
  for (const auto& problem : load.problems) {
    // The inputs include a provider of 5000 characters and a key of 3000, so this bound holds only
    // if long values are cut before they are quoted.
    EXPECT_LT(problem.size(), 400u) << problem;
    for (const char c : problem) {
      // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fail the comparison
      // with 0x20, although it is no control byte.
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F)
          << "control byte " << int(byte) << " in " << problem;
    }
    // In UTF-8 the control character U+009B is the two bytes C2 9B. Both pass the byte test above,
    // so the pair needs a search of its own.
    EXPECT_EQ(problem.find("\xC2\x9B"), std::string::npos) << problem;  // the one-byte CSI
  }
}

// One link uses https and the other http, so both schemes have to be accepted without a problem
// line.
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
  EXPECT_TRUE(load.settings.windowSizeGiven);
}

// The file's size wins over the remembered window even when it is the default size; a bad
// value gives no size.
TEST(SettingsTest, TellsWhetherItGaveAWindowSize) {
  // 1280 is also the default width, so the flag cannot be worked out by comparing the result with
  // the defaults. It has to be set when the value is accepted.
  EXPECT_TRUE(parseSettings(R"({"windowWidth": 1280})").settings.windowSizeGiven);
  EXPECT_FALSE(parseSettings(R"({"windowWidth": 12})").settings.windowSizeGiven);
  EXPECT_FALSE(parseSettings(R"({"advertProvider": "none"})").settings.windowSizeGiven);
}

TEST(SettingsTest, AnEmptyObjectKeepsTheDefaults) {
  const SettingsLoad load = parseSettings("{}");
  EXPECT_TRUE(load.problems.empty());
  EXPECT_EQ(load.settings.advertProvider, "none");
  EXPECT_EQ(load.settings.windowWidth, 1280);
}

// One row of the table below. The json field is a bare "key": value pair without braces, which the
// test completes to an object. The key field is searched for in the message as it is printed
// there, so the rows whose key holds control characters give its escaped form.
struct BadValue {
  const char* name;
  std::string json;
  const char* key;
  const char* shown = "";  // how the value is quoted in the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadValue. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadValue& value, std::ostream* out) { *out << value.name; }

class SettingsBadValueTest : public ::testing::TestWithParam<BadValue> {};

// A bad value is named and only that key falls back; the others are still read.
TEST_P(SettingsBadValueTest, KeepsTheDefaultAndSaysWhichKey) {
  // The good key comes after the bad one, so it is read only if reading goes on past the failure.
  // The row WidthTooSmall, for example, becomes {"windowWidth": 12, "advertUnitId": "kept"}.
  const std::string json = std::string("{") + GetParam().json + R"(, "advertUnitId": "kept"})";
  const SettingsLoad load = parseSettings(json);
  // This has to be an ASSERT, because the messages below index problems[0]. The count also shows
  // that one bad value gives one line, even where the number out of range lies deep inside an
  // unknown key.
  ASSERT_EQ(load.problems.size(), 1u) << json;
  EXPECT_TRUE(mentions(load, GetParam().key)) << load.problems[0];
  EXPECT_TRUE(mentions(load, GetParam().shown)) << load.problems[0];
  expectPrintable(load);
  EXPECT_EQ(load.settings.advertUnitId, "kept");
  // No row gives a usable value for these keys, so each of them must equal a fresh Settings, the
  // bad key included.
  const Settings defaults;
  EXPECT_EQ(load.settings.developerPageUrl, defaults.developerPageUrl);
  EXPECT_EQ(load.settings.appPageUrl, defaults.appPageUrl);
  EXPECT_EQ(load.settings.advertProvider, defaults.advertProvider);
  EXPECT_EQ(load.settings.windowWidth, defaults.windowWidth);
  EXPECT_EQ(load.settings.windowHeight, defaults.windowHeight);
}

const std::vector<BadValue> badValues = {
    {"FileScheme", R"("developerPageUrl": "file:///etc/passwd")", "developerPageUrl",
     "\"file:///etc/passwd\""},
    {"Script", R"j("appPageUrl": "javascript:alert(1)")j", "appPageUrl"},
    {"NotText", R"("appPageUrl": 42)", "appPageUrl", "is 42"},
    {"NoHost", R"("appPageUrl": "https://")", "appPageUrl"},
    {"NoHostBeforePath", R"("appPageUrl": "https:///gin")", "appPageUrl"},
    {"OnlyUserAndPort", R"("appPageUrl": "http://me@:80/gin")", "appPageUrl"},
    {"BadPort", R"("appPageUrl": "http://example.com:eighty/")", "appPageUrl"},
    {"Blank", R"("appPageUrl": "https://example.com/gin rummy")", "appPageUrl"},
    {"PortOutOfRange", R"("appPageUrl": "https://[::1]:99999999999999999999/%00")", "appPageUrl"},
    {"PortZero", R"("appPageUrl": "https://example.com:0/")", "appPageUrl"},
    {"ZeroWidthInHost", "\"appPageUrl\": \"https://exa\u200Dmple.com/\"", "appPageUrl"},
    {"Tab", R"("appPageUrl": "https://example.com/\tgin")", "appPageUrl", "\\u0009"},
    {"NoBreakSpace", "\"appPageUrl\": \"https://example.com/\u00a0gin\"", "appPageUrl"},
    {"Escape", R"("appPageUrl": "https://example.com/\u001b[2J")", "appPageUrl", "\\u001B[2J"},
    {"UnknownProvider", R"("advertProvider": "mystery")", "advertProvider", "\"mystery\""},
    {"LongProvider", R"("advertProvider": ")" + std::string(5000, 'x') + "\"", "advertProvider",
     "xxx\"..."},
    {"WidthAsText", R"("windowWidth": "wide")", "windowWidth"},
    {"WidthTooSmall", R"("windowWidth": 12)", "windowWidth", "is 12"},
    {"HeightTooLarge", R"("windowHeight": 1e9)", "windowHeight"},
    {"HeightBeyondInt", R"("windowHeight": 99999999999)", "windowHeight"},
    {"WidthBeyondDouble", R"("windowWidth": 1e400)", "windowWidth", "1e400 (out of range)"},
    {"NegativeBeyondDouble", R"("windowHeight": -1.5E+400)", "windowHeight", "-1.5E+400"},
    {"FourHundredDigits", R"("windowWidth": 1)" + std::string(400, '0'), "windowWidth",
     "10000000000"},
    {"LinkBeyondDouble", R"("appPageUrl": 1e400)", "appPageUrl", "1e400 (out of range)"},
    {"NestedBeyondDouble", R"("surprise": {"deep": [1e400]})", "surprise"},
    {"WidthAsList", R"("windowWidth": [640, 480])", "windowWidth", "an array of 2 values"},
    {"Unknown", R"("surprise": true)", "surprise"},
    {"EscapedUnknown", R"("\u001b]0;owned\u0007": 1)", "\\u001B]0;owned\\u0007"},
    {"BidiUnknown", "\"\u202egnp.exe\": 1", "\\u202Egnp.exe"},
    {"LongUnknown", "\"" + std::string(3000, 'k') + "\": 1", "kkk\"..."},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits. Without this function the cases would only be numbered.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsBadValueTest, ::testing::ValuesIn(badValues),
                         [](const auto& info) { return std::string(info.param.name); });

// Addresses are compared in their scheme without regard to case, and may carry a user, a port,
// a query and a fragment.
TEST(SettingsTest, ReadsAddressesOfEveryUsualShape) {
  for (const char* address :
       {"HTTPS://example.com", "Http://example.com:8080/gin?from=app#top",
        "https://me@example.com/", "https://[::1]:443/gin", "https://example.com/caf\u00e9"}) {
    const SettingsLoad load = parseSettings(std::string(R"({"appPageUrl": ")") + address + "\"}");
    // The streamed text is evaluated only when the expectation fails, and then the list has an
    // entry, so problems[0] is not read from an empty list.
    EXPECT_TRUE(load.problems.empty()) << address << ": " << load.problems[0];
    // The address must come back exactly as written: the upper-case scheme is accepted but not
    // rewritten.
    EXPECT_EQ(load.settings.appPageUrl, address);
  }
}

// Only a file that breaks the grammar is refused whole, with the parser's reason and where it
// stopped (numbers out of range before that point do not move the position).
TEST(SettingsTest, ABrokenFileKeepsEveryDefaultAndSaysWhereItBreaks) {
  using namespace std::string_literals;
  // Rows with a NUL need the s suffix, since a plain literal would end at the first one. Columns
  // count from 1: {"advertUnitId": "a"} fills columns 1 to 21, so the NUL behind it is at column
  // 22.
  const struct {
    std::string json;
    const char* said;
  } cases[] = {
      {"", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
      {"{", "line 1, column 2: syntax error while parsing object key - unexpected end of input"},
      {"{\n  \"windowWidth\": 1e400,\n}",
       "line 3, column 1: syntax error while parsing object key"},
      {R"({"advertUnitId": "a" "b"})", "line 1, column 24: syntax error while parsing object"},
      {"\x01\x02\xff", "invalid literal; last read: '<U+0001>'"},
      {"{\"\x1b[2J\x9b\": ", "syntax error while parsing object key - invalid string"},
      {"[1, 2]", "holds a JSON array, not an object"},
      {"\"text\"", "holds a JSON string, not an object"},
      {"1e400", "holds a JSON number, not an object"},
      {"{\"advertUnitId\": \"a\"}\0junk"s, "line 1, column 22: a NUL byte after the value"},
      {"{} \n\0"s, "line 2, column 1: a NUL byte after the value"},
      {"{\"windowWidth\": 1e400}\n \0\0"s, "line 2, column 2: a NUL byte after the value"},
  };
  for (const auto& broken : cases) {
    const SettingsLoad load = parseSettings(broken.json);
    // In the rows that also hold 1e400, the number gets no line of its own: the reason for
    // refusing the file is the only problem.
    ASSERT_EQ(load.problems.size(), 1u) << broken.json;
    EXPECT_TRUE(mentions(load, broken.said)) << load.problems[0];
    EXPECT_TRUE(mentions(load, "every default is kept")) << load.problems[0];
    expectPrintable(load);
    // Some rows give this key a proper value before the text breaks, and even that value must not
    // be kept.
    EXPECT_EQ(load.settings.advertUnitId, Settings{}.advertUnitId);
  }
}

// One number out of range costs its key only.
TEST(SettingsTest, ANumberOutOfRangeCostsOnlyItsKey) {
  // The link contains the same characters as the number, so this also shows that text inside a
  // string is not taken for a number out of range.
  const SettingsLoad load = parseSettings(
      R"({"windowWidth": 1e400, "windowHeight": 900, "appPageUrl": "https://example.com/1e400"})");
  ASSERT_EQ(load.problems.size(), 1u);
  EXPECT_TRUE(mentions(load, "\"windowWidth\" is 1e400 (out of range)")) << load.problems[0];
  EXPECT_EQ(load.settings.windowWidth, Settings{}.windowWidth);
  EXPECT_EQ(load.settings.windowHeight, 900);
  EXPECT_EQ(load.settings.appPageUrl, "https://example.com/1e400");
}

TEST(SettingsTest, FilesThatCannotBeUsedAreNamedInTheMessage) {
  const auto dir = std::filesystem::temp_directory_path() / "gin-settings-test";
  std::filesystem::create_directories(dir);
  const auto missing = dir / "missing.json";
  // The directory outlives the test, so a leftover from an earlier run is removed first. Removing
  // a file that does not exist is no error.
  std::filesystem::remove(missing);
  EXPECT_TRUE(mentions(loadSettings(missing), "missing.json"));

  const auto huge = dir / "huge.json";
  {
    // The inner block closes the stream, so the whole text is on disk before loadSettings opens
    // the file.
    std::ofstream out(huge);
    // 100000 characters are more than 64 KiB, which is 65536 bytes. The text is valid JSON, so its
    // size is the only ground for refusing it.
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

  const SettingsLoad strange = loadSettings(dir / "\x1b[2Jmissing.json");
  EXPECT_TRUE(mentions(strange, "/\\u001B[2Jmissing.json\"")) << strange.problems[0];
  expectPrintable(strange);
}

// The hostile files: each is read or refused as the rules say, and every line said about it is
// plain text of a sane length.
TEST(SettingsTest, HostileFilesAreReadOrRefusedAsTheRulesSay) {
  using namespace std::string_literals;
  // This is 60000 characters, and the longest row built from it stays below 65536 bytes, so the
  // nesting itself is tested and not the size limit. Code that calls itself once per level would
  // go 30000 calls deep here.
  const std::string deep = std::string(30000, '[') + std::string(30000, ']');
  // With duplicate keys the last one decides, even when it is bad: 1e400 then 900 gives 900 and no
  // problem, while 900 then 1e400 gives the default 1280 and one. The limits are probed closely:
  // 2147483648 is one more than a 32-bit int holds, and 18446744073709551616 one more than an
  // unsigned 64-bit integer holds.
  const struct {
    const char* name;
    std::string text;
    // Rows that expect the default spell it out here, as they do 1280 for the width.
    std::string advertUnitId;  // what is read
    int windowWidth;
    std::string said;  // in the problems ("" for none)
  } cases[] = {
      {"DeepNesting", R"({"surprise": )" + deep + R"(, "advertUnitId": "kept"})", "kept", 1280,
       "unknown key \"surprise\""},
      {"DeepSide", R"({"windowWidth": )" + deep + "}", "gin-rummy-interstitial", 1280,
       "\"windowWidth\" is an array of 1 values"},
      {"DeepDocument", deep, "gin-rummy-interstitial", 1280, "holds a JSON array"},
      {"UnclosedNesting", std::string(60000, '['), "gin-rummy-interstitial", 1280,
       "not valid JSON"},
      {"String65KB", R"({"advertUnitId": ")" + std::string(65 * 1024, 'x') + "\"}",
       "gin-rummy-interstitial", 1280, "larger than 64 KiB"},
      {"String60KB", R"({"advertProvider": ")" + std::string(60 * 1024, 'x') + "\"}",
       "gin-rummy-interstitial", 1280, "\"advertProvider\" is \"xxx"},
      {"EscapedControls", R"({"advertProvider": "\u001b]0;x\u0007", "\u009b2J": 1})",
       "gin-rummy-interstitial", 1280, "\"\\u001B]0;x\\u0007\""},
      {"RawControls", "{\"advertUnitId\": \"a\x1b[2J\x07\"}", "gin-rummy-interstitial", 1280,
       "not valid JSON"},
      {"DuplicateKeys", R"({"advertUnitId": "a", "advertUnitId": "b"})", "b", 1280, ""},
      {"DuplicateAfterAHugeNumber", R"({"windowWidth": 1e400, "windowWidth": 900})",
       "gin-rummy-interstitial", 900, ""},
      {"HugeNumberAfterADuplicate", R"({"windowWidth": 900, "windowWidth": 1e400})",
       "gin-rummy-interstitial", 1280, "1e400 (out of range)"},
      {"NulAfterTheValue", "{\"advertUnitId\": \"x\"}\0junk"s, "gin-rummy-interstitial", 1280,
       "a NUL byte after the value"},
      {"NulInAString", "{\"advertUnitId\": \"x\0y\"}"s, "gin-rummy-interstitial", 1280,
       "not valid JSON"},
      {"HugeNumbers",
       R"({"windowWidth": -1e400, "windowHeight": 1)" + std::string(400, '0') +
           R"(, "advertUnitId": "kept"})",
       "kept", 1280, "-1e400 (out of range)"},
      {"BeyondALong", R"({"windowWidth": 18446744073709551616})", "gin-rummy-interstitial", 1280,
       "\"windowWidth\" is"},
      {"WidthZero", R"({"windowWidth": 0})", "gin-rummy-interstitial", 1280, "is 0"},
      {"WidthNegative", R"({"windowWidth": -640})", "gin-rummy-interstitial", 1280, "is -640"},
      {"WidthBelowTheLeast", R"({"windowWidth": 63})", "gin-rummy-interstitial", 1280, "is 63"},
      {"WidthBeyondTheMost", R"({"windowWidth": 8193})", "gin-rummy-interstitial", 1280, "is 8193"},
      {"WidthBeyondAnInt", R"({"windowWidth": 2147483648})", "gin-rummy-interstitial", 1280,
       "is 2147483648"},
  };
  const auto dir = std::filesystem::temp_directory_path() / "gin-settings-hostile-test";
  std::filesystem::create_directories(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / (std::string(c.name) + ".json");
    // Binary mode keeps the bytes as given, and the string is written by its length, so a NUL does
    // not cut it short. The unnamed stream is destroyed at the end of this statement, which closes
    // the file before it is loaded.
    std::ofstream(file, std::ios::binary) << c.text;
    const SettingsLoad load = loadSettings(file);
    EXPECT_EQ(load.settings.advertUnitId, c.advertUnitId);
    EXPECT_EQ(load.settings.windowWidth, c.windowWidth);
    if (c.said.empty()) {
      EXPECT_TRUE(load.problems.empty()) << load.problems[0];
    } else {
      // Here the list can be empty when the expectation fails, so the message checks before it
      // takes the first line.
      EXPECT_TRUE(mentions(load, c.said)) << (load.problems.empty() ? "" : load.problems[0]);
    }
    expectPrintable(load);
  }
}

}  // namespace
}  // namespace content
