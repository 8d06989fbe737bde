#pragma once
// Sessions as the program opens them with --prefs: the preference file and the hand journal beside
// it in a folder of the test's own, a seed, and greedy autoplay when asked for; and the part of the
// observable state that a hand taken up again must show as it stood.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/Resume.h"
#include "content/Assets.h"
#include "content/scene/GameScene.h"
#include "game/gameManagerScript.h"
#include "game/scoring/StoredRanges.h"
#include "platform/prefs/KeptText.h"
#include "platform/scene/Engine.h"

namespace app::test {

inline std::shared_ptr<const content::Assets> sharedAssets() {
  static const auto assets = std::make_shared<const content::Assets>(content::buildAssets());
  return assets;
}

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A preference file and its journal in a folder.
struct Files {
  std::filesystem::path prefs;
  std::filesystem::path journal() const { return journalBeside(prefs); }
};

// `greedyHands`: hands the greedy autoplay plays (none: nobody presses); `resume` false as with
// --no-resume.
inline std::unique_ptr<GameSession> openSession(const Files& files, std::uint32_t seed,
                                                std::optional<int> greedyHands = std::nullopt,
                                                bool resume = true) {
  SessionSetup setup;
  setup.assets = sharedAssets();
  setup.seed = seed;
  setup.preferences = std::make_unique<platform::Preferences>(files.prefs, game::storedValueRange);
  setup.journal = std::make_unique<platform::KeptFile>(files.journal());
  setup.resume = resume;
  auto session = GameSession::headless(std::move(setup));
  if (greedyHands) {
    session->play(std::make_unique<Autoplay>(AutoplayPolicy::Greedy, autoplaySeed(seed),
                                             *greedyHands, session->hands()));
  }
  session->start(game::kGameSceneName);
  return session;
}

// Frames until the replay, if any, is over and one more has run, as `--seconds 0` runs them.
inline void replayed(GameSession& session) {
  for (int frame = 0; frame < 60 * 600 && session.replaying(); ++frame) session.step();
  ASSERT_FALSE(session.replaying());
  session.step();
}

inline const game::gameManagerScript* tableIn(const GameSession& session) {
  return session.engine().findComponent<game::gameManagerScript>();
}

// What a hand taken up again shows as it stood: every card's place and face, the hands and piles
// in order, the turn state and flags, the sort mode and melds, the main button, the stored values,
// the pop-ups open and where everything is on screen, and the moves without their times. Left out
// is what only timing decides: the game time and frames, the times of the moves, captions and
// sounds, the breathing glows, the help text's routines and the "PASS" notes, which show for three
// seconds of the game clock.
inline nlohmann::json tableAsItStands(nlohmann::json state) {
  for (const char* timed : {"time", "frames", "captions", "soundsPlayed", "hands", "clickAreasLit",
                            "setHelpTextActiveRoutineIsRunning"}) {
    state.erase(timed);
  }
  for (nlohmann::json& move : state["moves"]) move.erase("t");
  state["labels"].erase("passMPText");
  state["labels"].erase("passMOText");
  return state;
}

}  // namespace app::test
