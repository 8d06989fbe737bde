// The preference store as the game opens it (with the ranges of its keys), given hostile files:
// deep nesting, 65 KB strings, control characters, duplicate keys, a NUL byte, huge numbers and
// totals no match can leave. Each is tried as a file and as the browser's host-kept text. A valid
// store loads whole; a bad value goes with a line naming its key, the rest kept; a text that is
// not a store is set aside whole. Every line is short and holds no control character.

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "game/scoring/StoredRanges.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/text/PrintableText.h"
#include "platform/text/Utf8.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

// The fate fixes three expectations in the test: a copy is kept aside and the log speaks unless
// the store is Loaded, and a text is written back only when it is Cleaned.
enum class Fate {
  Loaded,   // a valid store: read whole, nothing written or set aside, nothing said
  Cleaned,  // bad values dropped: the rest written back, the text as read kept aside
  Emptied,  // not a store: set aside whole, the store starts empty
};

// The text is the store as found, byte for byte, and kept is what contents() must return for it.
// The logged fragment stays null for Loaded cases, which must log nothing.
struct HostileStore {
  const char* name;
  std::string text;
  Values kept;
  Fate fate;
  const char* logged = nullptr;  // a fragment of the log
};

void PrintTo(const HostileStore& c, std::ostream* os) { *os << c.name; }

// Depth 2 gives [[]]. Every array but the innermost holds one element, which is why the log calls
// the deep value an array of 1 element(s).
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Far longer than the 400 bytes a log line may have, so a key or value quoted in full would fail
// the test.
const std::string kLong(65536, 'k');

const std::vector<HostileStore>& hostileStores() {
  // Texts with a NUL are built with an explicit length, as a plain literal would end at that byte:
  // 27 bytes of object, the NUL, four of junk and the literal's own terminator make 33. An escaped
  // control character is valid JSON and costs only its entry, while a raw one inside a string
  // makes the whole text invalid. Likewise 99999999999999999999 still parses, as 1e+20, and loses
  // only its key, but 1e400 does not parse at all.
  static const std::vector<HostileStore> cases = {
      {"DeepNestingInAValue",
       R"({"scoreMO": 4, "noSound": )" + nested(100000) + "}",
       {{"scoreMO", 4}},
       Fate::Cleaned,
       R"(key "noSound" ignored: its value (array of 1 element(s)))"},
      {"DeepNestingWhole", nested(100000), {}, Fate::Emptied, "holds a JSON array"},
      {"LongStringValue",
       R"({"scoreMO": 4, "advertUnitId": ")" + kLong + "\"}",
       {{"scoreMO", 4}},
       Fate::Cleaned,
       R"(key "advertUnitId" ignored: its value (string "kkkkkkkkkk)"},
      {"LongKey",
       "{\"" + kLong + R"(": "x", "scoreMO": 4})",
       {{"scoreMO", 4}},
       Fate::Cleaned,
       "key \"kkkkkkkkkk"},
      {"LongKeyOfANumber", "{\"" + kLong + R"(": 1})", {{kLong, 1}}, Fate::Loaded},
      {"TerminalTitleInAKey",
       R"({"\u001b]0;title\u0007": "x", "scoreMO": 4})",
       {{"scoreMO", 4}},
       Fate::Cleaned,
       R"(key "\u001B]0;title\u0007" ignored)"},
      {"ControlCharactersInAValue",
       R"({"scoreMP": "\u001b[2J\u009b\u202e"})",
       {},
       Fate::Cleaned,
       R"((string "\u001B[2J\u009B\u202E"))"},
      {"RawControlByteInAString",
       "{\"scoreMP\": 1, \"x\": \"\x1b]0;t\x07\"}",
       {},
       Fate::Emptied,
       "is not valid JSON"},
      {"DuplicateKeysTheLastWins",
       R"({"scoreMP": 5, "scoreMP": 7})",
       {{"scoreMP", 7}},
       Fate::Loaded},
      {"NulAndJunkAfterTheObject",
       std::string("{\"scoreMP\":40,\"scoreMO\":30}\0junk", 33),
       {},
       Fate::Emptied,
       "holds a NUL byte"},
      {"NulAfterTheObject",
       std::string("{\"scoreMP\":40}\0", 15),
       {},
       Fate::Emptied,
       "holds a NUL byte"},
      {"JunkAfterTheObject", R"({"scoreMP":40} junk)", {}, Fate::Emptied, "is not valid JSON"},
      {"BlanksAfterTheObject", "{\"scoreMP\":40} \n\t\r\n", {{"scoreMP", 40}}, Fate::Loaded},
      {"HugeInteger",
       R"({"stats.handsPlayed": 99999999999999999999, "scoreMO": 4})",
       {{"scoreMO", 4}},
       Fate::Cleaned,
       R"(key "stats.handsPlayed" ignored: its value (number 1e+20) is not a 32-bit integer)"},
      {"HugeExponent", R"({"scoreMP": 1e400})", {}, Fate::Emptied, "is not valid JSON"},
      {"LargestCounter",
       R"({"stats.handsPlayed": 2147483647})",
       {{"stats.handsPlayed", 2147483647}},
       Fate::Loaded},
      {"NegativeTotal",
       R"({"scoreMP": -5000, "scoreMO": 4})",
       {{"scoreMO", 4}},
       Fate::Cleaned,
       R"(key "scoreMP" ignored: its value (number -5000) is not from 0 to 229)"},
      {"TotalsAtTheMostAMatchLeaves",
       R"({"scoreMP": 229, "scoreMO": 228})",
       {{"scoreMO", 228}, {"scoreMP", 229}},
       Fate::Loaded},
      {"TotalsAboveTheMostAMatchLeaves",
       R"({"scoreMP": 230, "scoreMO": 229})",
       {},
       Fate::Cleaned,
       R"(key "scoreMO" ignored: its value (number 229) is not from 0 to 228)"},
      {"NegativeCounter",
       R"({"stats.opponent3.handsWon": -1, "stats.handsWon": 2})",
       {{"stats.handsWon", 2}},
       Fate::Cleaned,
       R"(key "stats.opponent3.handsWon" ignored)"},
      {"ExpertFlagsOutOfRange",
       R"({"matchExpert": 2, "optionExpertOpponent": 1})",
       {{"optionExpertOpponent", 1}},
       Fate::Cleaned,
       R"(key "matchExpert" ignored: its value (number 2) is not from 0 to 1)"},
      {"NegativeFlag",
       R"({"mainPlayerPlaysFirst": -7})",
       {{"mainPlayerPlaysFirst", -7}},
       Fate::Loaded},
  };
  return cases;
}

// Binary mode keeps line ends and NUL bytes as they are, since the results are compared byte for
// byte.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> setAsideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Parsing without exceptions turns broken text into a discarded value, which is no object and so
// gives an empty map. A value that is not a number would still throw in get() and fail the test.
Values parsed(const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  return doc.is_object() ? doc.get<Values>() : Values{};
}

// Short, marked as the program's, and with no byte that a terminal would act on.
std::string faultsOfLine(const std::string& line) {
  std::string faults;
  if (line.rfind("gin-rummy: ", 0) != 0) faults += "not marked; ";
  if (line.size() > 400) faults += std::to_string(line.size()) + " bytes long; ";
  for (std::size_t pos = 0; pos < line.size();) {
    const std::size_t start = pos;
    const char32_t c = platform::nextCodepoint(line, pos);
    // A replacement character that took up one byte stands for a byte that is not valid UTF-8. A
    // genuine U+FFFD is three bytes long, so pos would be start + 3 and the line passes.
    if (platform::isControlCharacter(c) ||
        (c == platform::replacementCharacter && pos == start + 1)) {
      faults += "a raw control or stray byte; ";
      break;
    }
  }
  return faults;
}

class HostileStoreTest
    : public ::testing::TestWithParam<std::tuple<HostileStore, bool /*in a file*/>> {};

TEST_P(HostileStoreTest, IsReadSafelyAndSaysSoInShortCleanLines) {
  const HostileStore& c = std::get<0>(GetParam());
  const bool inAFile = std::get<1>(GetParam());
  // The capture must exist before the store is opened, because the lines to check are logged while
  // it loads.
  platform::LogCapture log;
  log.quiet = true;
  std::optional<std::string> written;
  std::vector<std::string> keptAside;
  Values contents;
  if (inAFile) {
    // mkdtemp() replaces the six X in place, so the path is taken from the pattern only after the
    // call. Each case gets its own directory, and no other run's files are counted as set aside.
    std::string pattern = (fs::temp_directory_path() / "hostile-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / "prefs.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // Preferences reads it.
    std::ofstream(file, std::ios::binary) << c.text;
    contents = platform::Preferences(file, storedValueRange).contents();
    // An emptied store may leave no file behind. A file that still equals the input does not count
    // as written, which is what a Loaded case expects.
    if (fs::exists(file)) {
      const std::string now = readBytes(file);
      if (now != c.text) written = now;
    }
    for (const fs::path& aside : setAsideFiles(dir)) keptAside.push_back(readBytes(aside));
    // Removed before the checks below, so a failing one leaves nothing behind; all that they need
    // has been read by now.
    fs::remove_all(dir);
  } else {
    platform::Preferences::Storage storage;
    storage.name = "local storage " + platform::quoted("gin-rummy.preferences", 80);
    storage.read = [&] { return std::optional<std::string>(c.text); };
    // Returning true reports a successful write. The text goes to the same variables as in the
    // file branch, so one set of checks serves both.
    storage.write = [&](const std::string& text) {
      written = text;
      return true;
    };
    storage.keepAside = [&](const std::string& text) { keptAside.push_back(text); };
    contents = platform::Preferences(storage, storedValueRange).contents();
  }

  EXPECT_EQ(contents, c.kept);
  // Exactly one copy, equal to the original text: a second copy or a shortened one fails too.
  EXPECT_EQ(keptAside,
            c.fate == Fate::Loaded ? std::vector<std::string>{} : std::vector<std::string>{c.text});
  EXPECT_EQ(written.has_value(), c.fate == Fate::Cleaned);
  if (written) {
    // The text written back must itself hold the kept values, not just the store in memory.
    EXPECT_EQ(parsed(*written), c.kept);
  }
  EXPECT_EQ(log.lines().empty(), c.fate == Fate::Loaded);
  EXPECT_TRUE(c.logged == nullptr || log.contains(c.logged)) << c.logged;
  for (const std::string& line : log.lines()) {
    // The line is made printable for the failure message, so a raw control byte that got through
    // does not reach the terminal here.
    EXPECT_EQ(faultsOfLine(line), "") << platform::printable(line, 400);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileStoreTest,
                         ::testing::Combine(::testing::ValuesIn(hostileStores()),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           // The suffix keeps the test names unique, as Combine runs each store
                           // once in each form.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "InAFile" : "InLocalStorage");
                         });

}  // namespace
}  // namespace game::test
