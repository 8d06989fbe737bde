/*
 * Checks that changes made inside a Preferences::Batch reach the file as one write, when the
 * outermost batch ends. The simple tests compare the file, read without the store, with what the
 * store answers from memory. The last test forks writers that save numbered rounds without pause,
 * kills them at staggered moments and loads the file after each kill. Since a round gives all
 * numbered keys the same value, a half-saved batch would show as differing numbers or a wrong set
 * of keys.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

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

constexpr int kKeys = 12;

std::string key(int i) { return "key" + std::to_string(i); }

// Parsing with exceptions off yields a discarded value for a missing or broken file, which is not
// an object and so comes back as an empty map.
std::map<std::string, int> fileContents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const json doc = json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) return {};
  return doc.get<std::map<std::string, int>>();
}

// The volatile store keeps the compiler from removing the loop, whose only use is the time it
// takes.
void spin(long iterations) {
  [[maybe_unused]] volatile long sink = 0;
  for (long i = 0; i < iterations; ++i) sink = i;
}

// One batch: every key takes the round's number and "odd" is there in odd rounds only.
void writeRound(Preferences& prefs, int round) {
  // The batch ends when the function returns, so the sets and the delete below go out as one
  // write.
  Preferences::Batch batch(prefs);
  for (int i = 0; i < kKeys; ++i) prefs.setInt(key(i), round);
  if (round % 2 == 1) {
    prefs.setInt("odd", 1);
  } else {
    prefs.deleteKey("odd");
  }
}

class PreferencesBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() fills in the X's inside this very buffer, so it has to be a writable string and
    // holds the folder's real name afterwards.
    std::string pattern = (fs::temp_directory_path() / "prefs-batch-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.json";
    log.quiet = true;
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  fs::path file;
  LogCapture log;
};

TEST_F(PreferencesBatchTest, ChangesReachTheFileTogetherWhenTheOutermostBatchEnds) {
  Preferences prefs(file);
  prefs.setInt("scoreMP", 3);
  {
    Preferences::Batch outer(prefs);
    prefs.setInt("scoreMP", 16);
    {
      Preferences::Batch inner(prefs);
      prefs.setInt("handsWon", 1);
      prefs.deleteKey("scoreMP");
    }
    // The inner batch has ended, but the outer one is still open, so the file has the value from
    // before both.
    EXPECT_EQ(fileContents(file), (std::map<std::string, int>{{"scoreMP", 3}}));
    // The store in memory is up to date inside the batch.
    EXPECT_FALSE(prefs.hasKey("scoreMP"));
    EXPECT_EQ(prefs.getInt("handsWon"), 1);
  }
  EXPECT_EQ(fileContents(file), (std::map<std::string, int>{{"handsWon", 1}}));
  // After the batch every change is written at once again.
  prefs.setInt("gins", 2);
  EXPECT_EQ(fileContents(file), (std::map<std::string, int>{{"gins", 2}, {"handsWon", 1}}));
}

TEST_F(PreferencesBatchTest, ABatchWithoutChangesWritesNothing) {
  Preferences prefs(file);
  {
    Preferences::Batch batch(prefs);
    // Deleting a key that isn't there is no change, so the batch has nothing to save and doesn't
    // even create the file.
    prefs.deleteKey("absent");
  }
  EXPECT_FALSE(fs::exists(file));
}

// A writer is killed at many instants of its batches: the file always holds one whole batch.
TEST_F(PreferencesBatchTest, AKilledWriterLeavesAllOfABatchOrNone) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "needs fork(), which WebAssembly does not have";
#endif
  constexpr int kills = 60;
  long spinsPerRound = 1;
  {
    using Clock = std::chrono::steady_clock;
    // Timed on a file of its own, so that the file under test starts with round 0 below.
    Preferences calibration(dir / "calibration.json");
    const auto start = Clock::now();
    for (int round = 0; round < 10; ++round) writeRound(calibration, round);
    const auto written = Clock::now();
    spin(1'000'000);
    const auto spun = Clock::now();
    const double perRound = std::chrono::duration<double>(written - start).count() / 10;
    const double perSpin = std::chrono::duration<double>(spun - written).count() / 1e6;
    // The cost of a round in spins, at least 1: a round of 1 ms with spins of 1 ns gives a
    // million.
    spinsPerRound = std::max(1L, static_cast<long>(perRound / perSpin));
  }
  {
    Preferences prefs(file);
    writeRound(prefs, 0);
  }
  int lastRound = 0;
  for (int k = 0; k < kills; ++k) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      Preferences prefs(file);
      int round = prefs.getInt(key(0));
      // Sent after the store is loaded, so that the parent's delay measures saving and not the
      // start of the process.
      if (write(ready[1], "x", 1) != 1) _exit(4);
      for (int i = 0; i < 100000; ++i) writeRound(prefs, ++round);
      // _exit() leaves without running the fixture's TearDown, which would delete the parent's
      // folder. Getting here at all means the kill came too late, and WIFSIGNALED below fails.
      _exit(2);
    }
    // With the parent's copy of the write end closed, read() returns 0 if the child dies early,
    // instead of waiting for ever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // The delay grows from nothing to almost three rounds: k = 20 waits about one round, k = 59
    // about 2.95.
    spin(spinsPerRound * 3 * k / kills);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::map<std::string, int> stored = Preferences(file).contents();
    // A missing key gives -1, which fails the next check because lastRound starts at 0. An equal
    // round is fine: the writer was killed before its first save.
    const int round = stored.count(key(0)) != 0 ? stored.at(key(0)) : -1;
    ASSERT_GE(round, lastRound) << "kill " << k;
    for (int i = 0; i < kKeys; ++i) {
      ASSERT_EQ(stored.count(key(i)), 1u) << "kill " << k;
      ASSERT_EQ(stored.at(key(i)), round) << "kill " << k << ", " << key(i);
    }
    ASSERT_EQ(stored.count("odd"), round % 2 == 1 ? 1u : 0u) << "kill " << k;
    // Twelve keys after an even round, thirteen after an odd one, and nothing else.
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(kKeys) + (round % 2)) << "kill " << k;
    lastRound = round;
  }
  EXPECT_GT(lastRound, 0) << "no batch was ever written before a kill";
}

}  // namespace
}  // namespace platform
