#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/TimeLimit.h"
#include "content/Assets.h"
#include "content/scene/GameScene.h"
#include "content/scene/TableDepth.h"
#include "game/audio/MusicManager.h"
#include "game/gameManagerScript.h"
#include "platform/scene/Engine.h"

namespace {

using app::GameSession;
using app::SessionPart;
using app::Verdict;

std::shared_ptr<const content::Assets> sharedAssets() {
  static const auto assets = std::make_shared<const content::Assets>(content::buildAssets());
  return assets;
}

std::unique_ptr<GameSession> tableSession(std::uint32_t seed = 3, bool keepWholeRun = false) {
  app::SessionSetup setup;
  setup.assets = sharedAssets();
  setup.seed = seed;
  setup.keepWholeRun = keepWholeRun;
  return GameSession::headless(std::move(setup));
}

// Says `kind` from frame `from` on (after that many frames), and logs what it was told.
class Scripted : public SessionPart {
 public:
  Scripted(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

  std::int64_t from = -1;
  Verdict::Kind kind = Verdict::Kind::MayEnd;
  std::int64_t holdUntil = -1;
  bool wantsFrames = false;
  int framesBuilt = 0;
  int finishedWith = -1;

  Verdict beforeFrame(const GameSession& session) override {
    frame = session.engine().frameCount();
    if (from < 0 || frame < from) return Verdict::goOn();
    log.push_back(name + " ends at " + std::to_string(frame));
    return kind == Verdict::Kind::Fail ? Verdict::fail(7, "") : Verdict::mayEnd();
  }
  bool holdsRun() const override { return frame < holdUntil; }
  bool wantsFrame(const GameSession&) const override { return wantsFrames; }
  void frameBuilt(const GameSession&, const platform::DrawList& list) override {
    framesBuilt += list.quads.empty() ? 0 : 1;
  }
  int finish(GameSession&, int code) override {
    finishedWith = code;
    log.push_back(name + " finished");
    return code;
  }

 private:
  std::string name;
  std::vector<std::string>& log;
  std::int64_t frame = 0;
};

TEST(GameSessionTest, ARunEndsAtTheFirstPartThatLetsItEndUnlessAPartHoldsItOpen) {
  struct Case {
    const char* what;
    std::int64_t firstEnds;
    std::int64_t secondEnds;
    std::int64_t heldUntil;
    std::int64_t framesRun;
    int code;
  };
  const Case cases[] = {
      {"the earlier of two ends", 5, 9, -1, 5, 0},
      {"a part held open past both", 5, 9, 12, 12, 0},
      {"a failure ends a held run at once", 5, 3, 12, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto session = tableSession();
    std::vector<std::string> log;
    auto& first = session->emplace<Scripted>("first", log);
    auto& second = session->emplace<Scripted>("second", log);
    first.from = c.firstEnds;
    first.holdUntil = c.heldUntil;
    second.from = c.secondEnds;
    if (c.code != 0) second.kind = Verdict::Kind::Fail;
    session->start(game::kGameSceneName);
    EXPECT_EQ(session->run(), c.code);
    EXPECT_EQ(session->engine().frameCount(), c.framesRun);
    // Every part finishes, in order, told the run's exit code.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "first finished");
    EXPECT_EQ(log.back(), "second finished");
    EXPECT_EQ(second.finishedWith, c.code);
  }
}

TEST(GameSessionTest, HeadlessTheDrawListIsBuiltOnlyForAPartThatWantsIt) {
  auto session = tableSession();
  std::vector<std::string> log;
  auto& part = session->emplace<Scripted>("part", log);
  session->start(game::kGameSceneName);
  for (int i = 0; i < 10; ++i) session->step();
  EXPECT_EQ(part.framesBuilt, 0);
  part.wantsFrames = true;
  for (int i = 0; i < 10; ++i) session->step();
  EXPECT_EQ(part.framesBuilt, 10);
}

// A session that draws nothing skips what only changes how a frame looks (the table's depth, the
// buttons' looks, the raised card), and plays exactly as one that draws: the same hands, moves,
// sounds, screen rectangles and store.
TEST(GameSessionTest, ASessionThatDrawsNothingPlaysAsOneThatDraws) {
  nlohmann::json states[2];
  for (const bool drawsNothing : {false, true}) {
    SCOPED_TRACE(drawsNothing ? "draws nothing" : "draws");
    app::SessionSetup setup;
    setup.assets = sharedAssets();
    setup.seed = 7;
    setup.keepWholeRun = true;
    setup.drawsNothing = drawsNothing;
    auto session = GameSession::headless(std::move(setup));
    EXPECT_EQ(session->engine().framesDrawn(), !drawsNothing);
    session->play(std::make_unique<app::Autoplay>(app::AutoplayPolicy::Greedy, app::autoplaySeed(7),
                                                  2, session->hands()));
    session->start(game::kGameSceneName);
    int mostLayers = 0;
    for (int frame = 0; frame < 60 * 600 && session->hands().size() < 2; ++frame) {
      session->step();
      if (const auto* depth = session->engine().findComponent<content::TableDepth>()) {
        mostLayers = std::max(mostLayers, depth->stockLayersShown());
      }
    }
    ASSERT_EQ(session->hands().size(), 2);
    EXPECT_EQ(mostLayers > 0, !drawsNothing);
    states[drawsNothing ? 1 : 0] = session->state();
  }
  EXPECT_EQ(states[0], states[1]);
}

TEST(GameSessionTest, TheSessionRecordsTheHandsItsPressesPlayAcrossSceneLoads) {
  auto session = tableSession(5, /*keepWholeRun=*/true);
  session->play(std::make_unique<app::Autoplay>(app::AutoplayPolicy::Greedy, app::autoplaySeed(5),
                                                2, session->hands()));
  session->start(game::kGameSceneName);
  for (int frame = 0; frame < 60 * 600 && session->hands().size() < 2; ++frame) {
    session->step();
  }
  ASSERT_EQ(session->hands().size(), 2);
  const nlohmann::json state = session->state();
  EXPECT_EQ(state["hands"].size(), 2u);
  EXPECT_EQ(state["scene"], game::kGameSceneName);
  EXPECT_TRUE(state.contains("preferences"));
  EXPECT_NE(session->engine().findComponent<game::gameManagerScript>(), nullptr);
}

// --expert: every hand's table of the session has the expert for its opponent; by default none.
TEST(GameSessionTest, AnExpertSessionPlaysEveryHandAgainstTheExpert) {
  for (const bool expert : {false, true}) {
    SCOPED_TRACE(expert ? "expert" : "described");
    app::SessionSetup setup;
    setup.assets = sharedAssets();
    setup.seed = 4;
    setup.expertOpponent = expert;
    auto session = GameSession::headless(std::move(setup));
    session->play(std::make_unique<app::Autoplay>(app::AutoplayPolicy::Greedy, app::autoplaySeed(4),
                                                  3, session->hands()));
    session->start(game::kGameSceneName);
    // The hands stored when a table was looked at: each hand's own table was.
    std::set<int> handsStored;
    for (int frame = 0; frame < 60 * 900 && session->hands().size() < 3; ++frame) {
      session->step();
      const game::gameManagerScript* table = app::tableOf(session->engine());
      if (table == nullptr) continue;
      handsStored.insert(session->hands().size());
      ASSERT_EQ(table->opponentIsExpert, expert) << "frame " << frame;
    }
    ASSERT_EQ(session->hands().size(), 3);
    EXPECT_EQ(handsStored, (std::set<int>{0, 1, 2, 3}));
  }
}

// Notes the game time of every scene load: the start of each hand.
class HandStarts : public SessionPart {
 public:
  explicit HandStarts(std::vector<double>& times) : times(times) {}
  void sceneLoading(const GameSession& session) override {
    times.push_back(session.engine().time());
  }

 private:
  std::vector<double>& times;
};

// What a session kept after its greedy hands and the first seconds of the next.
struct Kept {
  int handsRecorded = 0;
  nlohmann::json hands;
  std::vector<game::SoundPlayed> sounds;
  std::vector<double> handStarts;
  // The most hand records and sounds kept at once, over every frame.
  std::size_t mostHandsKept = 0;
  std::size_t mostSoundsKept = 0;
};

Kept playHands(int hands, bool keepWholeRun) {
  auto session = tableSession(5, keepWholeRun);
  session->play(std::make_unique<app::Autoplay>(app::AutoplayPolicy::Greedy, app::autoplaySeed(5),
                                                hands + 1, session->hands()));
  Kept kept;
  session->emplace<HandStarts>(kept.handStarts);
  session->start(game::kGameSceneName);
  const auto frame = [&] {
    session->step();
    kept.mostHandsKept = std::max(kept.mostHandsKept, session->hands().hands().size());
    kept.mostSoundsKept =
        std::max(kept.mostSoundsKept, game::MusicManager::instance->soundsPlayed().size());
  };
  for (int frames = 0; frames < 60 * 600 * hands && session->hands().size() < hands; ++frames) {
    frame();
  }
  // Into the next hand's deal, which plays its own sounds.
  for (int frames = 0; frames < 60 * 3; ++frames) frame();
  kept.handsRecorded = session->hands().size();
  kept.hands = session->hands().hands();
  kept.sounds = game::MusicManager::instance->soundsPlayed();
  return kept;
}

// The sounds played from `from` up to (not at) `to`.
std::vector<game::SoundPlayed> soundsBetween(const std::vector<game::SoundPlayed>& sounds,
                                             double from, double to) {
  std::vector<game::SoundPlayed> between;
  std::copy_if(
      sounds.begin(), sounds.end(), std::back_inserter(between),
      [&](const game::SoundPlayed& sound) { return sound.time >= from && sound.time < to; });
  return between;
}

// Without a state file to write, a session keeps the last hand's record and the sounds of the hand
// in play, however many hands go by; with one, every hand and sound of the run. The game is the
// same either way.
TEST(GameSessionTest, OnlyASessionThatKeepsTheWholeRunHoldsMoreThanTheHandInPlay) {
  constexpr int kHands = 12;
  const Kept whole = playHands(kHands, true);
  const Kept bounded = playHands(kHands, false);

  ASSERT_EQ(whole.handsRecorded, kHands);
  ASSERT_EQ(bounded.handsRecorded, kHands);
  ASSERT_EQ(whole.hands.size(), static_cast<std::size_t>(kHands));
  ASSERT_EQ(bounded.hands.size(), 1u);
  EXPECT_EQ(bounded.hands[0], whole.hands.back());
  EXPECT_EQ(bounded.mostHandsKept, 1u);

  // The whole run's sounds from its start; the others only since the last hand was dealt.
  ASSERT_EQ(whole.handStarts, bounded.handStarts);
  ASSERT_GT(whole.handStarts.size(), static_cast<std::size_t>(kHands));
  ASSERT_FALSE(whole.sounds.empty());
  EXPECT_LT(whole.sounds.front().time, whole.handStarts[1]);
  ASSERT_FALSE(bounded.sounds.empty());
  const std::vector<double>& starts = whole.handStarts;
  const double never = std::numeric_limits<double>::infinity();
  EXPECT_EQ(bounded.sounds, soundsBetween(whole.sounds, starts.back(), never));
  // At no frame more than the sounds of the busiest hand.
  std::size_t busiestHand = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const double next = i + 1 < starts.size() ? starts[i + 1] : never;
    busiestHand = std::max(busiestHand, soundsBetween(whole.sounds, starts[i], next).size());
  }
  EXPECT_LE(bounded.mostSoundsKept, busiestHand);
  EXPECT_LT(busiestHand * 2, whole.sounds.size());
}

// Counts the frames it is asked about, in a counter that outlives it.
class CountingPresses : public app::PressSource {
 public:
  explicit CountingPresses(int& asked) : asked(asked) {}
  std::optional<platform::Vec2> pressNow(const platform::Engine&) override {
    ++asked;
    return std::nullopt;
  }
  const std::string& failure() const override { return none; }

 private:
  int& asked;
  std::string none;
};

TEST(GameSessionTest, PressesGivenUpAreNoLongerAsked) {
  auto session = tableSession();
  session->start(game::kGameSceneName);
  int asked = 0;
  session->play(std::make_unique<CountingPresses>(asked));
  for (int i = 0; i < 5; ++i) session->step();
  EXPECT_EQ(asked, 5);
  session->play(nullptr);
  for (int i = 0; i < 5; ++i) session->step();
  EXPECT_EQ(asked, 5);
}

TEST(GameSessionTest, AScreenThatCannotOpenGivesNoSessionAndSaysWhy) {
  std::string error;
  app::SessionSetup setup;
  setup.assets = sharedAssets();
  const auto session = GameSession::open(
      std::move(setup),
      [](platform::AudioMixer&, std::string& why) -> std::unique_ptr<app::SessionScreen> {
        why = "no display";
        return nullptr;
      },
      error);
  EXPECT_EQ(session, nullptr);
  EXPECT_EQ(error, "no display");
}

}  // namespace

// A window sleeps while the table stands still, but wakes for --seconds.
TEST(TimeLimitTest, ARealTimeLimitAsksForAFrameAtTheLimit) {
  app::SessionSetup setup;
  setup.assets = sharedAssets();
  setup.seed = 3;
  setup.preferences = std::make_unique<platform::Preferences>();
  setup.preferences->setInt("noMusic", 1);
  auto session = GameSession::headless(std::move(setup));
  session->start(game::kGameSceneName);
  platform::Engine& engine = session->engine();
  // The deal has landed and the signs have stopped breathing: nothing is due for a long while.
  for (int frame = 0; frame < 60 * 20; ++frame) session->step();
  ASSERT_GT(engine.nextDueTime(), engine.time() + 30.0);
  session->emplace<app::TimeLimit>(2.0, app::TimeLimit::Clock::Real);
  session->step();
  EXPECT_LE(engine.nextDueTime(), engine.time() + 2.0);
  EXPECT_GT(engine.nextDueTime(), engine.time() + 1.0);
}
