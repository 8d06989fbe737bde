#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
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

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.json";
    log.quiet = true;
  }
  void TearDown() override { fs::remove_all(dir); }

  // The file on disk must be exactly the store's contents as a JSON object.
  void expectFileHolds(const std::map<std::string, int>& expected) {
    const json doc = json::parse(readBytes(file), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << readBytes(file);
    EXPECT_EQ((doc.get<std::map<std::string, int>>()), expected);
    EXPECT_EQ(doc.size(), expected.size());
  }

  fs::path dir;
  fs::path file;
  LogCapture log;
};

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
  Preferences prefs(file);
  EXPECT_TRUE(prefs.keys().empty());
  EXPECT_FALSE(prefs.hasKey("scoreMP"));
  EXPECT_EQ(prefs.getInt("opponentChosen", 5), 5);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, EveryChangeIsWrittenAndReadBack) {
  {
    Preferences prefs(file);
    prefs.setInt("scoreMP", 42);
    expectFileHolds({{"scoreMP", 42}});
    prefs.setInt("scoreMO", -7);
    prefs.setInt("noSound", 1);
    prefs.setInt("scoreMP", INT_MAX);
    prefs.setInt("mainPlayerPlaysFirst", INT_MIN);
    expectFileHolds(
        {{"scoreMP", INT_MAX}, {"scoreMO", -7}, {"noSound", 1}, {"mainPlayerPlaysFirst", INT_MIN}});
  }
  Preferences again(file);
  EXPECT_EQ(again.getInt("scoreMP"), INT_MAX);
  EXPECT_EQ(again.getInt("scoreMO"), -7);
  EXPECT_EQ(again.getInt("mainPlayerPlaysFirst"), INT_MIN);
  EXPECT_EQ(again.keys(),
            (std::vector<std::string>{"mainPlayerPlaysFirst", "noSound", "scoreMO", "scoreMP"}));
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, DeleteRemovesTheKeyFromMemoryAndFile) {
  Preferences prefs(file);
  prefs.setInt("noMusic", 1);
  prefs.setInt("scoreMO", 3);
  prefs.deleteKey("noMusic");
  prefs.deleteKey("neverThere");
  EXPECT_FALSE(prefs.hasKey("noMusic"));
  EXPECT_EQ(prefs.getInt("noMusic", -1), -1);
  expectFileHolds({{"scoreMO", 3}});
  EXPECT_FALSE(Preferences(file).hasKey("noMusic"));
}

TEST_F(PreferencesTest, InMemoryStoreTouchesNoFile) {
  Preferences prefs;
  prefs.setInt("scoreMP", 9);
  prefs.deleteKey("scoreMP");
  prefs.setInt("scoreMO", 2);
  EXPECT_FALSE(prefs.isPersistent());
  EXPECT_EQ(prefs.contents(), (std::map<std::string, int>{{"scoreMO", 2}}));
  EXPECT_TRUE(fs::is_empty(dir));
}

struct BadFile {
  const char* name;
  std::string bytes;
  std::map<std::string, int> kept;  // what the store still holds after loading
  const char* logged;               // a fragment of the log line
};

std::string randomBytes() {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 300; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  return bytes;
}

const std::vector<BadFile>& badFiles() {
  static const std::vector<BadFile> cases = {
      {"RandomBytes", randomBytes(), {}, "is not valid JSON"},
      {"TruncatedJson", R"({"scoreMP": 12, "scoreMO": 4)", {}, "is not valid JSON"},
      {"EmptyFile", "", {}, "is not valid JSON"},
      {"ArrayAtTopLevel", "[1, 2, 3]", {}, "holds a JSON array"},
      {"NumberAtTopLevel", "42", {}, "holds a JSON number"},
      {"StringValue", R"({"scoreMP": "12", "scoreMO": 4})", {{"scoreMO", 4}}, "\"scoreMP\""},
      {"SixtyFourBitNumber",
       R"({"scoreMP": 4294967296, "scoreMO": 4})",
       {{"scoreMO", 4}},
       "\"scoreMP\""},
      {"JustAboveInt32",
       R"({"scoreMP": 2147483648, "scoreMO": 4})",
       {{"scoreMO", 4}},
       "\"scoreMP\""},
      {"JustBelowInt32",
       R"({"scoreMP": -2147483649, "scoreMO": 4})",
       {{"scoreMO", 4}},
       "\"scoreMP\""},
      {"FloatValue", R"({"scoreMP": 1.5, "scoreMO": 4})", {{"scoreMO", 4}}, "\"scoreMP\""},
      {"WholeFloatValue", R"({"scoreMP": 3.0, "scoreMO": 4})", {{"scoreMO", 4}}, "\"scoreMP\""},
      {"NullValue", R"({"noSound": null, "scoreMO": 4})", {{"scoreMO", 4}}, "\"noSound\""},
      {"BooleanValue", R"({"noSound": true, "scoreMO": 4})", {{"scoreMO", 4}}, "\"noSound\""},
      {"NestedValue", R"({"noSound": {"a": 1}, "scoreMO": 4})", {{"scoreMO", 4}}, "\"noSound\""},
      {"DeeplyNestedValue",
       R"({"scoreMO": 4, "noSound": )" + std::string(400000, '[') + std::string(400000, ']') + "}",
       {{"scoreMO", 4}},
       "\"noSound\""},
  };
  return cases;
}

class PreferencesBadFileTest : public PreferencesTest,
                               public ::testing::WithParamInterface<BadFile> {};

TEST_P(PreferencesBadFileTest, FileIsSetAsideAndTheStoreGoesOn) {
  const BadFile& bad = GetParam();
  writeBytes(file, bad.bytes);

  Preferences prefs(file);
  EXPECT_EQ(prefs.contents(), bad.kept);
  EXPECT_TRUE(log.contains(bad.logged)) << "log: " << (log.lines().empty() ? "" : log.lines()[0]);
  EXPECT_TRUE(log.contains("moved aside"));

  // The original bytes are kept, under a new name, for whoever wants to look.
  const auto aside = setAsideFiles(dir);
  ASSERT_EQ(aside.size(), 1u);
  ASSERT_TRUE(prefs.setAsidePath().has_value());
  EXPECT_EQ(*prefs.setAsidePath(), aside[0]);
  EXPECT_EQ(readBytes(aside[0]), bad.bytes);

  // The store is usable and writes a fresh valid file that loads cleanly.
  prefs.setInt("scoreMP", 17);
  std::map<std::string, int> expected = bad.kept;
  expected["scoreMP"] = 17;
  expectFileHolds(expected);
  log.clear();
  Preferences again(file);
  EXPECT_EQ(again.contents(), expected);
  EXPECT_FALSE(again.setAsidePath().has_value());
  EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesBadFileTest, ::testing::ValuesIn(badFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, ASecondBadFileNeverOverwritesTheFirstOneSetAside) {
  writeBytes(file, "first broken");
  Preferences first(file);
  writeBytes(file, "second broken");
  Preferences second(file);
  writeBytes(file, "{\"x\": 1.5}");
  Preferences third(file);

  std::vector<std::string> contents;
  for (const auto& path : setAsideFiles(dir)) {
    contents.push_back(readBytes(path));
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken", "second broken", "{\"x\": 1.5}"}));
}

TEST_F(PreferencesTest, AFailingWriteLogsOnceAndKeepsTheValueInMemory) {
  // A folder where the temporary file should go makes every write fail, even for root.
  fs::create_directory(dir / "prefs.json.tmp");
  Preferences prefs(file);
  prefs.setInt("scoreMP", 5);
  prefs.setInt("scoreMP", 6);
  prefs.deleteKey("scoreMP");
  prefs.setInt("scoreMO", 8);

  EXPECT_EQ(prefs.getInt("scoreMO"), 8);
  EXPECT_FALSE(prefs.hasKey("scoreMP"));
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("could not write"));
  EXPECT_TRUE(log.contains("kept in memory"));

  // Once writing works again, the next change saves the whole store.
  fs::remove(dir / "prefs.json.tmp");
  prefs.setInt("scoreMP", 1);
  expectFileHolds({{"scoreMO", 8}, {"scoreMP", 1}});
}

TEST_F(PreferencesTest, AFolderAtThePathLeavesTheStoreInMemory) {
  fs::create_directory(file);
  Preferences prefs(file);
  prefs.setInt("scoreMP", 5);
  EXPECT_EQ(prefs.getInt("scoreMP"), 5);
  EXPECT_FALSE(prefs.isPersistent());
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_TRUE(log.contains("not a regular file"));
}

TEST_F(PreferencesTest, MissingFoldersOnThePathAreCreated) {
  file = dir / "user" / "gin-rummy" / "prefs.json";
  Preferences prefs(file);
  prefs.setInt("scoreMP", 5);
  expectFileHolds({{"scoreMP", 5}});
}

void spin(long iterations) {
  [[maybe_unused]] volatile long sink = 0;
  for (long i = 0; i < iterations; ++i) {
    sink = i;
  }
}

// How many spin iterations one store write lasts here, so that the kills below
// spread over whole writes whatever the speed of the machine and its disk.
long spinsPerWrite(const fs::path& scratch) {
  using Clock = std::chrono::steady_clock;
  Preferences prefs(scratch);
  const auto writesStart = Clock::now();
  for (int i = 0; i < 20; ++i) {
    prefs.setInt("counter", i);
  }
  const auto writesEnd = Clock::now();
  spin(1'000'000);
  const auto spinEnd = Clock::now();
  const double perWrite = std::chrono::duration<double>(writesEnd - writesStart).count() / 20;
  const double perSpin = std::chrono::duration<double>(spinEnd - writesEnd).count() / 1e6;
  return std::max(1L, static_cast<long>(perWrite / perSpin));
}

// A writer process is killed with SIGKILL at many different instants of its
// writes. After each kill the file must be the old or a new complete store.
TEST_F(PreferencesTest, AKilledWriterLeavesTheOldOrTheNewFile) {
  constexpr int kills = 150;
  const long spinsPerSet = spinsPerWrite(dir / "calibration.json");
  std::map<std::string, int> fillers;  // makes each write a few hundred bytes
  {
    Preferences prefs(file);
    for (int i = 0; i < 30; ++i) {
      fillers["filler" + std::to_string(i)] = i * 1000003;
      prefs.setInt("filler" + std::to_string(i), i * 1000003);
    }
  }

  int lastCounter = 0;
  int oldFile = 0;       // killed before its first rename
  int tempLeftOver = 0;  // killed between creating the temporary file and the rename
  for (int round = 0; round < kills; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      Preferences prefs(file);
      if (prefs.setAsidePath()) {
        _exit(3);
      }
      int counter = prefs.getInt("counter", 0);
      if (write(ready[1], "x", 1) != 1) {
        _exit(4);
      }
      for (int i = 0; i < 100000; ++i) {
        prefs.setInt("counter", ++counter);
      }
      _exit(2);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer died before it was killed";
    close(ready[0]);
    // From 0 to about 2.5 writes after the writer began: every phase of a write gets hit.
    spin(spinsPerSet * 5 * round / (2 * kills));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

    tempLeftOver += fs::exists(dir / "prefs.json.tmp") ? 1 : 0;
    const json doc = json::parse(readBytes(file), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << "round " << round << ": " << readBytes(file);
    auto stored = doc.get<std::map<std::string, int>>();
    const int counter = stored["counter"];
    ASSERT_GE(counter, lastCounter) << "round " << round;
    oldFile += counter == lastCounter ? 1 : 0;
    lastCounter = counter;
    stored.erase("counter");
    ASSERT_EQ(stored, fillers) << "round " << round;

    log.clear();
    Preferences loaded(file);
    ASSERT_FALSE(loaded.setAsidePath().has_value()) << "round " << round;
    ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0];
    ASSERT_EQ(loaded.getInt("counter"), counter);
  }
  EXPECT_TRUE(setAsideFiles(dir).empty());
  std::cout << kills << " kills (" << spinsPerSet << " spins per write): " << oldFile
            << " left the old file, " << tempLeftOver << " left a temporary file, " << lastCounter
            << " writes completed in all\n";
}

}  // namespace
}  // namespace platform
