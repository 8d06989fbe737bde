// The expert opponent over whole hands played by the greedy autoplay: each of its decisions is the
// strategy's for its own observation and seed at that moment, legal, made on the table as decided,
// and thought over ahead of its moment, in every turn state (the offer, the draw, the discard or
// knock).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/strategy/Strategy.h"
#include "tests/app/resume/ResumeRun.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;
using strategy::Decision;
using strategy::Phase;

struct Decided {
  strategy::Observation seen;
  Decision decision;
  // Moves in the log when it was made: the next one is its move.
  std::size_t at = 0;
  bool checked = false;
};

// The move the decision makes, as the log holds it.
void expectMoveOf(const game::gameManagerScript& table, const Decided& d) {
  const game::MoveEvent& move = table.moveLog.events.at(d.at);
  const auto face = [&](int cardRef) { return table.cardDealingOrder[cardRef]; };
  EXPECT_EQ(move.who, "MO");
  ASSERT_TRUE(move.hand.has_value());
  std::vector<int> hand;
  for (int cardRef : *move.hand) hand.push_back(face(cardRef));
  EXPECT_EQ(hand, d.seen.hand) << "it decided from its own hand";
  switch (d.decision.kind) {
    case Decision::Kind::Pass:
      EXPECT_EQ(move.what, "pass");
      break;
    case Decision::Kind::TakeFaceUp:
      EXPECT_EQ(move.what, "take");
      EXPECT_EQ(face(move.card), d.decision.card);
      break;
    case Decision::Kind::DrawStock:
      EXPECT_EQ(move.what, "draw");
      EXPECT_EQ(move.pile, "stock");
      break;
    case Decision::Kind::TakeDiscard:
      EXPECT_EQ(move.what, "draw");
      EXPECT_EQ(move.pile, "discard");
      EXPECT_EQ(face(move.card), d.decision.card);
      break;
    case Decision::Kind::Discard:
      EXPECT_EQ(move.what, "discard");
      EXPECT_EQ(face(move.card), d.decision.card);
      EXPECT_EQ(move.random, false);
      break;
    case Decision::Kind::Knock:
      EXPECT_EQ(move.what, "knock");
      break;
  }
}

TEST(ExpertOpponent, DecidesAsTheStrategyOnItsOwnObservationLegallyInEveryTurnState) {
  const fs::path dir =
      fs::temp_directory_path() / ("gin-expert-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::map<Phase, int> phases;
  int drawsReady = 0;
  int draws = 0;
  for (const std::uint32_t seed : {5u, 7u, 11u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Files files{dir / "prefs.json"};
    writeText(files.prefs, R"({"noMusic": 1, "optionExpertOpponent": 1, "matchExpert": 1})");
    fs::remove(files.journal());
    auto session = openSession(files, seed, 2);
    std::vector<Decided> decided;
    game::gameManagerScript* hooked = nullptr;
    const auto checkMoves = [&] {
      for (Decided& d : decided) {
        if (!d.checked && hooked->moveLog.events.size() > d.at) {
          expectMoveOf(*hooked, d);
          d.checked = true;
        }
      }
    };
    for (int frame = 0; frame < 60 * 600 && session->hands().size() < 2; ++frame) {
      auto* table = session->engine().findComponent<game::gameManagerScript>();
      if (table != nullptr && table != hooked) {
        if (hooked != nullptr) {
          for (const Decided& d : decided) EXPECT_TRUE(d.checked) << "a decision without its move";
        }
        decided.clear();
        hooked = table;
        EXPECT_TRUE(table->opponentIsExpert);
        table->expertDecided = [&, table](const strategy::Observation& seen, std::uint64_t s,
                                          const Decision& decision) {
          EXPECT_EQ(decision, strategy::decide(seen, s, table->expertSettingsFor(seen.phase)));
          EXPECT_TRUE(strategy::isLegal(seen, decision));
          EXPECT_EQ(seen.otherLevel, 0);
          const bool ready = table->expertThinking.lastDecisionWasReady();
          ++phases[seen.phase];
          if (seen.phase == Phase::Draw) {
            ++draws;
            drawsReady += ready ? 1 : 0;
          }
          decided.push_back({seen, decision, table->moveLog.events.size()});
        };
      }
      session->step();
      if (session->engine().findComponent<game::gameManagerScript>() == hooked) checkMoves();
    }
    ASSERT_EQ(session->hands().size(), 2u);
  }
  fs::remove_all(dir);
  EXPECT_GT(phases[Phase::Offer], 0);
  EXPECT_GT(phases[Phase::Draw], 0);
  EXPECT_GT(phases[Phase::Discard], 0);
  // Every pile choice was thought over during the turn's wait, before its frame came.
  EXPECT_EQ(drawsReady, draws);
}

}  // namespace
}  // namespace app::test
