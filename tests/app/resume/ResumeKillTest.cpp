// Kills in the middle of a hand: the program, as a process of its own, plays greedy hands from a
// fixed preference file and seed and is killed with SIGKILL at a random instant; then the next
// start, with no presses, must show the hand in play exactly as the unkilled run showed it once
// the table had come to rest after the same press: the last press the killed run said it had
// journaled, or the one after it (its write may have landed unsaid). The uninterrupted hands are
// played in this test's own process, on the same code as the program, and taken at rest after
// every press.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/resume/HandJournal.h"
#include "platform/log/Log.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/resume/ResumeRun.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;
// (hands stored before it, presses made): a point of the run.
using Point = std::pair<int, int>;

constexpr int kHands = 6;
constexpr std::uint32_t kSeed = 7;
constexpr const char* kStartFile =
    R"({"noMusic": 1, "opponentChosen": 3, "mainPlayerPlaysFirst": 0, "scoreMP": 20, "scoreMO": 35})";

std::vector<std::string> arguments(const fs::path& prefs, int hands) {
  return {GIN_RUMMY_PROGRAM, "--headless",   "--seed",   std::to_string(kSeed),
          "--autoplay",      "greedy",       "--hands",  std::to_string(hands),
          "--prefs",         prefs.string(), "--verbose"};
}

void startFrom(const Files& files) {
  writeText(files.prefs, kStartFile);
  fs::remove(files.journal());
}

// The table at rest after every press of the uninterrupted run, and where it began again after
// each CONTINUE.
std::map<Point, json> uninterrupted(const fs::path& dir) {
  fs::create_directories(dir);
  const Files files{dir / "prefs.json"};
  startFrom(files);
  auto session = openSession(files, kSeed, kHands);
  std::map<Point, json> standing;
  std::optional<Point> pressed;
  std::optional<Point> takeNext;
  // The first write, the deal's, is made as the session starts.
  int writes = 0;
  for (int frame = 0;
       frame < 60 * 600 * kHands && (session->hands().size() < kHands || pressed || takeNext);
       ++frame) {
    session->step();
    if (takeNext) {
      standing[*takeNext] = tableAsItStands(session->state());
      takeNext.reset();
    }
    if (session->resume()->writes() != writes) {
      writes = session->resume()->writes();
      const game::HandJournal& journal = session->resume()->journal();
      pressed = Point{journal.start.handsPlayed, static_cast<int>(journal.presses.size())};
    }
    if (pressed && Resume::atRest(session->engine())) {
      takeNext = pressed;
      pressed.reset();
    }
  }
  EXPECT_EQ(session->hands().size(), kHands);
  return standing;
}

// What the killed run said last of its journal: the point last written, and whether the hand's
// journal was ended after it.
struct Said {
  std::optional<Point> written;
  bool ended = false;
};

Said saidIn(const std::string& log) {
  const std::string written = "hand journal written: ";
  Said said;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(written);
    int hands = 0;
    int presses = 0;
    if (at != std::string::npos &&
        std::sscanf(line.c_str() + at + written.size(), "the hand after %d stored, %d presses",
                    &hands, &presses) == 2) {
      said = {Point{hands, presses}, false};
    } else if (line.find("hand journal ended") != std::string::npos) {
      said.ended = true;
    }
  }
  return said;
}

// The journal a kill may leave after what the run said: the point said, the next press or none
// (the journal ended, unsaid); after an end, none or the next hand's start.
bool mayLeave(const Said& said, const std::optional<Point>& left) {
  if (!said.written) return !left || *left == Point{0, 0};
  const Point at = *said.written;
  if (said.ended) return !left || *left == Point{at.first + 1, 0};
  return !left || *left == at || *left == Point{at.first, at.second + 1};
}

class ResumeKills : public ::testing::TestWithParam<int> {};

TEST_P(ResumeKills, TheNextStartShowsTheHandAsItStoodAfterTheLastPressJournaled) {
  const ChildSignalBlocked blocked;
  const fs::path dir =
      fs::temp_directory_path() /
      ("gin-resume-kill-test-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
  fs::remove_all(dir);
  platform::LogCapture log;
  log.quiet = true;
  const std::map<Point, json> standing = uninterrupted(dir / "uninterrupted");
  ASSERT_GT(standing.size(), 30u);

  // The unkilled program, to time it, and a start that plays nothing, to time the pictures and
  // sounds built before the first hand: the kills fall anywhere in the hands of such a run.
  const Files files{dir / "prefs.json"};
  // The quickest of three runs: the first of a test's runs is often the slowest.
  const auto timed = [&](const std::vector<std::string>& args) {
    Clock::duration quickest = Clock::duration::max();
    for (int run = 0; run < 3; ++run) {
      startFrom(files);
      const auto began = Clock::now();
      EXPECT_EQ(Child(args).finish(), 0);
      quickest = std::min(quickest, Clock::now() - began);
    }
    return quickest;
  };
  const Clock::duration length = timed(arguments(files.prefs, kHands));
  const Clock::duration startup = timed({GIN_RUMMY_PROGRAM, "--headless", "--seconds", "0"});

  std::mt19937 random(3000 + GetParam());
  std::map<int, int> resumedAtPress;
  int endedFirst = 0;
  int fresh = 0;
  int overAlready = 0;
  for (int k = 0; k < GIN_RESUME_KILLS; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    startFrom(files);
    const auto at = std::chrono::duration_cast<Clock::duration>(
        startup + (length - startup) * std::uniform_real_distribution<double>(0.0, 1.0)(random));
    Child run(arguments(files.prefs, kHands), (dir / "killed.log").string());
    if (run.waitAtMost(at)) {
      ++endedFirst;
    } else {
      kill(run.pid, SIGKILL);
    }
    run.finish();
    const Said said = saidIn(readText(dir / "killed.log"));
    std::optional<std::string> journal;
    std::optional<Point> left;
    if (fs::exists(files.journal())) {
      journal = readText(files.journal());
      const game::JournalRead read = game::readJournal(*journal);
      ASSERT_TRUE(read.journal.has_value()) << read.problem << ": " << *journal;
      left = Point{read.journal->start.handsPlayed, static_cast<int>(read.journal->presses.size())};
    }
    EXPECT_TRUE(mayLeave(said, left))
        << "the journal holds "
        << (left ? std::to_string(left->first) + "/" + std::to_string(left->second) : "nothing");
    // Killed between CONTINUE's store and the end of the journal: its hand is over.
    const json stored = json::parse(readText(files.prefs), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    const bool over = left && stored.value("stats.handsPlayed", 0) != left->first;
    if (over) {
      EXPECT_EQ(stored.value("stats.handsPlayed", 0), left->first + 1);
      ++overAlready;
    }

    const fs::path dump = dir / "next.json";
    Child next({GIN_RUMMY_PROGRAM, "--headless", "--seed", std::to_string(kSeed), "--prefs",
                files.prefs.string(), "--seconds", "0", "--dump-state", dump.string()},
               (dir / "next.log").string());
    const int status = next.finish();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readText(dir / "next.log").find("cannot be resumed"), std::string::npos);
    const json state = json::parse(readText(dump), nullptr, false);
    if (!left || over) {
      // Nothing to resume: a new hand, nobody's press in it yet.
      ++fresh;
      for (const json& move : state["moves"]) EXPECT_NE(move["who"], "MP");
      continue;
    }
    const auto found = standing.find(*left);
    ASSERT_NE(found, standing.end())
        << "no table at rest at " << left->first << "/" << left->second;
    const json now = tableAsItStands(state);
    EXPECT_TRUE(now == found->second) << "at " << left->first << "/" << left->second << ": "
                                      << json::diff(found->second, now).dump();
    EXPECT_EQ(readText(files.journal()), *journal);
    ++resumedAtPress[left->second];
  }
  std::cout << GIN_RESUME_KILLS << " kills (" << endedFirst << " runs ended first, " << fresh
            << " left no hand to resume, " << overAlready
            << " of them one whose points were stored; the run "
            << std::chrono::duration<double>(length).count() << " s, its hands from "
            << std::chrono::duration<double>(startup).count() << " s), resumed at press:";
  for (const auto& [press, kills] : resumedAtPress) std::cout << ' ' << press << "x" << kills;
  std::cout << '\n';
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shards, ResumeKills, ::testing::Range(0, GIN_RESUME_SHARDS),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Shard" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace app::test
