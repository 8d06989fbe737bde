// A hand played at each game speed: the same moves, melds and scores as at Normal, its game times
// those of Normal to the frames' rounding, and so its real time (the frames run) Normal's over the
// speed's factor.

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "tests/app/program/ProgramRun.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;  // the headless frame's real duration

// gin-rummy --headless --seed S --autoplay greedy --hands 1 --prefs P --dump-state D, with the
// stored game speed `stored` (none: no key).
json handAtSpeed(unsigned seed, int stored) {
  const fs::path dir = tempDir();
  const fs::path prefs = dir / "prefs.json";
  if (stored >= 0) writeText(prefs, "{\"optionGameSpeed\": " + std::to_string(stored) + "}");
  Options options;
  options.headless = true;
  options.seed = seed;
  options.autoplay = AutoplayPolicy::Greedy;
  options.hands = 1;
  options.prefsPath = prefs.string();
  options.dumpStatePath = (dir / "state.json").string();
  int code = 0;
  const std::string err = stderrOf(options, code);
  EXPECT_EQ(code, 0) << err;
  return readJson(dir / "state.json");
}

// The record without its times: who did what, with which cards, in which order.
json withoutTimes(json value) {
  if (value.is_object()) {
    value.erase("t");
    for (auto& [key, item] : value.items()) item = withoutTimes(item);
  } else if (value.is_array()) {
    for (auto& item : value) item = withoutTimes(item);
  }
  return value;
}

struct SpeedCase {
  int stored;
  const char* name;
  double factor;
};

TEST(GameSpeedRun, PlaysTheSameHandWithItsTimesScaledByTheSpeedsFactor) {
  const auto normal = firstSeedWhose(
      "first greedy hand ends in a knock", 20, [](unsigned seed) { return handAtSpeed(seed, -1); },
      [](const json& run) {
        return run.is_object() && run["hands"].size() == 1u &&
               !run["hands"][0]["knocker"].is_null();
      });
  ASSERT_TRUE(normal.found());
  SCOPED_TRACE(normal.about);
  const json& n = normal.run;
  EXPECT_EQ(n["gameSpeed"], "Normal");
  const json& normalMoves = n["hands"][0]["moves"];

  for (const SpeedCase& c :
       {SpeedCase{0, "Normal", 1.0}, SpeedCase{1, "Relaxed", 0.7}, SpeedCase{2, "Fast", 1.6}}) {
    SCOPED_TRACE(c.name);
    const json s = handAtSpeed(*normal.seed, c.stored);
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["gameSpeed"], c.name);
    EXPECT_EQ(withoutTimes(s["hands"]), withoutTimes(n["hands"]));
    EXPECT_EQ(withoutTimes(s["moves"]), withoutTimes(n["moves"]));
    const json& moves = s["hands"][0]["moves"];
    ASSERT_EQ(moves.size(), normalMoves.size());

    // Each wait ends in the first frame that reaches it, and a press or a flight's end takes
    // whole frames: a move's game time from the first move stays within two frames (the longer of
    // Normal's and this speed's) a move of Normal's.
    const double frame = kFrame * std::max(1.0, c.factor);
    const double start = moves[0]["t"];
    const double normalStart = normalMoves[0]["t"];
    for (std::size_t i = 1; i < moves.size(); ++i) {
      const double late =
          (moves[i]["t"].get<double>() - start) - (normalMoves[i]["t"].get<double>() - normalStart);
      EXPECT_GE(late, -frame * static_cast<double>(i)) << "move " << i;
      EXPECT_LE(late, 2.0 * frame * static_cast<double>(i)) << "move " << i;
    }
    // The game clock runs at the factor: the frames run make the run's game time over it.
    const double realSeconds = s["frames"].get<double>() * kFrame;
    EXPECT_NEAR(s["time"].get<double>(), realSeconds * c.factor, 1e-6);
    const double normalReal = n["frames"].get<double>() * kFrame;
    EXPECT_NEAR(realSeconds, normalReal / c.factor,
                2.0 * kFrame * static_cast<double>(moves.size()) + 0.05 * normalReal);
  }
}

}  // namespace
}  // namespace app
