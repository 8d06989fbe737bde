// No button of the table covers a card, in any frame of whole hands at every screen shape the game
// supports, read from the screen rectangles --dump-state writes: a table button is any active
// button that no open panel lists, so a button added later is checked as well. Greedy play goes
// through every state of a hand (eleven cards in either hand, the flights, the meld rows, the
// hand-score menu closed and opened again); random presses add the panels and new games. The one
// exception is the main button over a card in flight (see below).

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/AutoplayRun.h"
#include "app/GameSession.h"
#include "app/ScriptedPointer.h"
#include "app/TimeLimit.h"
#include "content/Assets.h"
#include "game/GameSceneName.h"
#include "game/gameManagerScript.h"
#include "game/table/CardCodes.h"
#include "game/table/SpotNumbering.h"
#include "game/table/StateDump.h"
#include "platform/input/PressPoint.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace app {
namespace {

std::shared_ptr<const content::Assets> sharedAssets() {
  static const auto assets = std::make_shared<const content::Assets>(content::buildAssets());
  return assets;
}

// [x, y, width, height] rectangles that share more than an edge.
bool overlap(const nlohmann::json& a, const nlohmann::json& b) {
  constexpr double kTouch = 0.5;
  const auto at = [](const nlohmann::json& r, int i) { return r[i].get<double>(); };
  return at(a, 0) + kTouch < at(b, 0) + at(b, 2) && at(b, 0) + kTouch < at(a, 0) + at(a, 2) &&
         at(a, 1) + kTouch < at(b, 1) + at(b, 3) && at(b, 1) + kTouch < at(a, 1) + at(a, 3);
}

// Reads every frame's screen rectangles before the frame is drawn.
class ButtonsOverCards : public SessionPart {
 public:
  void beforeRender(GameSession& session) override {
    const game::gameManagerScript* manager = tableOf(session.engine());
    if (manager == nullptr) return;
    const nlohmann::json rects = game::dumpScreenRects(*manager);
    const std::set<std::string> flying = cardsInFlight(*manager);
    std::set<std::string> onPanels;
    for (const auto& [panel, shown] : rects["panels"].items()) {
      panelsSeen.insert(panel);
      for (const auto& button : shown["buttons"]) onPanels.insert(button.get<std::string>());
    }
    for (const auto& [button, rect] : rects["buttons"].items()) {
      if (onPanels.contains(button)) continue;
      tableButtonsSeen.insert(button);
      for (const auto& [card, cardRect] : rects["cards"].items()) {
        // The main button stands where the game puts it, 200 units left of the centre, and shows
        // KNOCK as soon as a draw allows it, while the drawn card still flies under its corner.
        if (button == "mainButtonRef" && flying.contains(card)) continue;
        if (overlap(rect, cardRect)) {
          faults.emplace(button + " over " + card, session.engine().time());
        }
      }
    }
    for (const game::CardsDetails& card : manager->listOfAllShuffledCards) {
      spotsSeen.insert(card.spotRef);
    }
    handEndSeen = handEndSeen || manager->handIsFinished;
  }

  // The codes of the cards that are not where their spot is.
  static std::set<std::string> cardsInFlight(const game::gameManagerScript& manager) {
    std::set<std::string> flying;
    for (const game::CardsDetails& card : manager.listOfAllShuffledCards) {
      const platform::Vec3 at = card.cardObject->position;
      const platform::Vec3 spot = manager.listOfAllSpots[card.spotRef].spotObject->position;
      if (std::abs(at.x - spot.x) > 1e-3f || std::abs(at.y - spot.y) > 1e-3f) {
        flying.insert(game::cardCode(manager.cardDealingOrder[card.cardRef]));
      }
    }
    return flying;
  }

  // Each button and card that met, with the game time it was first seen.
  std::map<std::string, double> faults;
  std::set<std::string> tableButtonsSeen;
  std::set<std::string> panelsSeen;
  // Every spot a card lay on (or flew to).
  std::set<int> spotsSeen;
  bool handEndSeen = false;
};

// Greedy play that closes each hand's score menu once it has come to rest and opens it again two
// seconds later, so the finished table is seen with its SCORE button too.
class ClosesTheScoreMenuOnce : public PressSource {
 public:
  explicit ClosesTheScoreMenuOnce(std::unique_ptr<PressSource> play) : play(std::move(play)) {}

  std::optional<platform::Vec2> pressNow(const platform::Engine& engine) override {
    const game::gameManagerScript* manager = tableOf(engine);
    if (manager == nullptr || !manager->handIsFinished) {
      closed = false;
      return play->pressNow(engine);
    }
    const platform::SceneObject* menu = manager->handScoreMenu;
    const bool atRest =
        menu->activeInHierarchy() && !manager->anAnimationIsRunning &&
        menu->getComponent<platform::RectTransform>()->anchoredPosition == platform::Vec2{};
    if (!closed && atRest) {
      closed = true;
      closedAt = engine.time();
      return platform::pressPointOf(engine, *engine.find("handScoreMenuCloseButton"));
    }
    const platform::SceneObject* reopen = manager->ReopenHandScoreMenuButton;
    if (reopen->activeInHierarchy()) {
      if (engine.time() < closedAt + 2.0) return std::nullopt;
      return platform::pressPointOf(engine, *reopen);
    }
    return play->pressNow(engine);
  }
  const std::string& failure() const override { return play->failure(); }

 private:
  std::unique_ptr<PressSource> play;
  bool closed = false;
  double closedAt = 0.0;
};

struct Shape {
  int width;
  int height;
};

class ButtonsOverCardsOnScreen : public ::testing::TestWithParam<Shape> {
 protected:
  // Plays `hands` hands of `policy` from `seed` on this shape, watching every frame.
  const ButtonsOverCards& play(AutoplayPolicy policy, std::uint32_t seed, int hands) {
    SessionSetup setup;
    setup.assets = sharedAssets();
    setup.seed = seed;
    session = GameSession::headless(std::move(setup), {GetParam().width, GetParam().height});
    std::unique_ptr<PressSource> presses =
        std::make_unique<Autoplay>(policy, seed, hands, session->hands());
    if (policy == AutoplayPolicy::Greedy) {
      presses = std::make_unique<ClosesTheScoreMenuOnce>(std::move(presses));
    }
    session->play(std::move(presses));
    session->emplace<AutoplayRun>(policy, hands);
    session->emplace<TimeLimit>(AutoplayRun::kRandomTableWithin * hands, TimeLimit::Clock::Game);
    const ButtonsOverCards& watch = session->emplace<ButtonsOverCards>();
    session->start(game::kGameSceneName);
    EXPECT_EQ(session->run(), 0);
    return watch;
  }

  static std::string listed(const std::map<std::string, double>& faults) {
    std::string out;
    for (const auto& [what, at] : faults) out += "\n  " + what + " at " + std::to_string(at) + " s";
    return out;
  }

  std::unique_ptr<GameSession> session;
};

TEST_P(ButtonsOverCardsOnScreen, InAnyFrameOfGreedyHands) {
  const ButtonsOverCards& seen = play(AutoplayPolicy::Greedy, 5, 3);
  EXPECT_TRUE(seen.faults.empty()) << listed(seen.faults);
  // The run went through the states that matter.
  EXPECT_TRUE(seen.spotsSeen.contains(game::SpotNumbering::kLastMainPlayerSpot));
  EXPECT_TRUE(seen.spotsSeen.contains(game::SpotNumbering::kLastMainOpponentSpot));
  EXPECT_TRUE(seen.handEndSeen);
  for (const char* button : {"newGameButton", "settingsButton", "statisticsButton", "storeButton",
                             "sortButtonObject", "mainButtonRef", "ReopenHandScoreMenuButton"}) {
    EXPECT_TRUE(seen.tableButtonsSeen.contains(button)) << button;
  }
  EXPECT_TRUE(seen.panelsSeen.contains("handScoreMenu"));
}

TEST_P(ButtonsOverCardsOnScreen, InAnyFrameOfRandomPresses) {
  const ButtonsOverCards& seen = play(AutoplayPolicy::Random, 3, 2);
  EXPECT_TRUE(seen.faults.empty()) << listed(seen.faults);
  EXPECT_GE(seen.panelsSeen.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ButtonsOverCardsOnScreen,
                         ::testing::Values(Shape{1280, 720}, Shape{1024, 768}, Shape{2340, 1080},
                                           Shape{720, 1280}, Shape{800, 600}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace app
