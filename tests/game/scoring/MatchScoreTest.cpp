// The match totals: shown at every hand's start, where totals that ended a match (the opponent at
// 100, the main player above 100) start the next match from 0; stored by the hand-score menu's
// continue press exactly once, which then deals the next hand or, at the threshold, opens the
// winning menu. And the menu's close and reopen.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/audio/MusicManager.h"
#include "game/scoring/HandResult.h"
#include "platform/ui/Image.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

struct TotalsCase {
  std::optional<int> scoreMP;
  std::optional<int> scoreMO;
  const char* shownMP;
  const char* shownMO;
};

// A short, stable label in the test's listing.
void PrintTo(const TotalsCase& c, std::ostream* os) {
  const auto stored = [](std::optional<int> v) { return v ? std::to_string(*v) : "none"; };
  *os << "stored " << stored(c.scoreMP) << "-" << stored(c.scoreMO);
}

class MatchTotals : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(MatchTotals, AreShownAndResetWhenTheyEndedAMatch) {
  const TotalsCase c = GetParam();
  TableScene scene;
  if (c.scoreMP) scene.preferences.setInt("scoreMP", *c.scoreMP);
  if (c.scoreMO) scene.preferences.setInt("scoreMO", *c.scoreMO);
  scene.load();
  const gameManagerScript& manager = scene.manager();
  EXPECT_EQ(manager.mainPlayerScoreOnMainScreen->text, c.shownMP);
  EXPECT_EQ(manager.mainOpponentScoreOnMainScreen->text, c.shownMO);
  EXPECT_EQ(scene.preferences.getInt("scoreMP", 0), std::stoi(c.shownMP));
  EXPECT_EQ(scene.preferences.getInt("scoreMO", 0), std::stoi(c.shownMO));
}

INSTANTIATE_TEST_SUITE_P(
    Stored, MatchTotals,
    ::testing::Values(TotalsCase{std::nullopt, std::nullopt, "0", "0"},
                      TotalsCase{40, 30, "40", "30"}, TotalsCase{100, 99, "100", "99"},
                      TotalsCase{101, 20, "0", "0"}, TotalsCase{20, 100, "0", "0"},
                      TotalsCase{std::nullopt, 120, "0", "0"},
                      // The most a match can leave.
                      TotalsCase{229, 40, "0", "0"}, TotalsCase{99, 228, "0", "0"}));

// The reset of totals that ended a match reaches the store in one write: no write ever holds one
// total reset and the other not, which a crash after it would carry into the next match.
TEST(MatchTotals, AreResetInOneWrite) {
  TableScene scene;
  std::vector<nlohmann::json> writes;
  platform::Preferences::Storage storage;
  storage.name = "test";
  storage.read = [] { return std::optional<std::string>(R"({"scoreMP": 40, "scoreMO": 100})"); };
  storage.write = [&](const std::string& text) {
    writes.push_back(nlohmann::json::parse(text));
    return true;
  };
  scene.preferences = platform::Preferences(storage);
  scene.load();
  ASSERT_EQ(scene.preferences.getInt("scoreMO", -1), 0);
  ASSERT_FALSE(writes.empty());
  for (const nlohmann::json& written : writes) {
    EXPECT_EQ(written.value("scoreMP", 0) == 0, written.value("scoreMO", 0) == 0) << written;
  }
}

// A table whose hand has just ended: the winner takes 10 points (7 deadwood against 17), and the
// hand-score menu is open. endWith gives the knocker another hand (the other keeps KH 7C).
class EndedHand : public TableScene {
 public:
  gameManagerScript& endWithAWinOfTen(bool mainPlayerWins, int scoreMP, int scoreMO) {
    gameManagerScript& m =
        endWith("AS 2S 3S 4H 5H 6H 8C 8D 8S 7D", mainPlayerWins, scoreMP, scoreMO);
    EXPECT_EQ(m.calculateTotalHandScoreInt(), 10);
    return m;
  }

  gameManagerScript& endWith(std::string_view knockersHand, bool mainPlayerWins, int scoreMP,
                             int scoreMO) {
    storeWhoPlaysFirst(true);  // nothing moves until the main player does
    load();
    finishDeal();
    preferences.setInt("scoreMP", scoreMP);
    preferences.setInt("scoreMO", scoreMO);
    gameManagerScript& m = manager();
    const auto handOf = [&](std::string_view text) {
      CardList hand;
      for (const std::string& code : splitCodes(text)) {
        for (int ref = 0; ref < kNumberOfCards; ++ref) {
          if (m.cardDealingOrder[ref] == faceOf(code)) hand.push_back(ref);
        }
      }
      return hand;
    };
    const CardList knocker = handOf(knockersHand);
    const CardList other = handOf("KH 7C");
    m.listOfCardsInTheMainPlayerHandRef = mainPlayerWins ? knocker : other;
    m.listOfCardsInTheMainOpponentHandRef = mainPlayerWins ? other : knocker;
    m.UpdateSelectedCombiGeneral();
    m.mainPlayerHasKnocked = mainPlayerWins;
    m.UpdateHandResultAndBonusType(mainPlayerWins);
    m.OpenHandScoreMenu();
    harness.advanceSeconds(1.2);
    EXPECT_TRUE(m.handScoreMenu->activeSelf());
    return m;
  }
};

struct ThresholdCase {
  const char* name;
  bool mainPlayerWins;
  int scoreMP;  // before the hand's 10 points
  int scoreMO;
  bool matchOver;
  const char* headline;  // of the winning menu
  // Under the hand-score menu's winner line before the press: the totals the press will store.
  const char* matchLine;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

const ThresholdCase kThresholds[] = {
    {"OpponentAtExactly100EndsTheMatch", false, 40, 90, true, "SORRY",
     "Match: You 40 - Jacob 100 (to 100)"},
    {"OpponentAt99PlaysOn", false, 40, 89, false, "", "Match: You 40 - Jacob 99 (to 100)"},
    {"PlayerAtExactly100PlaysOn", true, 90, 40, false, "", "Match: You 100 - Jacob 40 (to 100)"},
    {"PlayerAt101EndsTheMatch", true, 91, 40, true, "CONGRATS",
     "Match: You 101 - Jacob 40 (to 100)"},
    {"EqualTotalsCongratulate", true, 95, 105, true, "CONGRATS",
     "Match: You 105 - Jacob 105 (to 100)"},
};

class MatchThreshold : public ::testing::TestWithParam<ThresholdCase> {};

// Mended: the continue button can be pressed again while the hand-score menu slides out; each
// hand's points reach the totals once.
TEST_P(MatchThreshold, DecidesBetweenTheNextHandAndTheWinningMenu) {
  const ThresholdCase& c = GetParam();
  EndedHand scene;
  gameManagerScript& m = scene.endWithAWinOfTen(c.mainPlayerWins, c.scoreMP, c.scoreMO);
  const int scoreMP = c.scoreMP + (c.mainPlayerWins ? 10 : 0);
  const int scoreMO = c.scoreMO + (c.mainPlayerWins ? 0 : 10);
  EXPECT_EQ(m.handScoreMatchText->text, c.matchLine);
  EXPECT_EQ(scene.preferences.getInt("scoreMP"), c.scoreMP);  // shown, not stored yet
  ASSERT_TRUE(scene.harness.pressObject("handScoreMenuContinueButton"));
  if (!c.matchOver) {
    EXPECT_EQ(scene.manager().handResult, HandResult::NotDecided);  // the next hand's table
    EXPECT_EQ(scene.preferences.getInt("scoreMP"), scoreMP);
    EXPECT_EQ(scene.preferences.getInt("scoreMO"), scoreMO);
    EXPECT_EQ(scene.adverts.shownCount(), 0);
    return;
  }
  m.ButtonNewGameInHandScoreMenu();
  scene.harness.advanceSeconds(0.3);
  m.ButtonNewGameInHandScoreMenu();
  scene.harness.advanceSeconds(1.5);
  EXPECT_EQ(scene.preferences.getInt("scoreMP"), scoreMP);
  EXPECT_EQ(scene.preferences.getInt("scoreMO"), scoreMO);
  EXPECT_FALSE(m.handScoreMenu->activeSelf());
  EXPECT_TRUE(m.winningMenu->activeSelf());
  EXPECT_TRUE(m.gameIsPaused);
  EXPECT_EQ(m.winningMenuText[0]->text, c.headline);
  EXPECT_EQ(m.winningMenuText[1]->text, m.listOfAllOpponents[m.opponentChosen].name);
  EXPECT_EQ(m.winningMenuScore[0]->text, std::to_string(scoreMO));
  EXPECT_EQ(m.winningMenuScore[1]->text, std::to_string(scoreMP));
  EXPECT_EQ(m.mainPlayerScoreOnMainScreen->text, std::to_string(scoreMP));
  EXPECT_EQ(m.mainOpponentScoreOnMainScreen->text, std::to_string(scoreMO));
  using Rgba = std::array<float, 4>;
  const auto rgba = [](const platform::Image* image) {
    return Rgba{image->color.r, image->color.g, image->color.b, image->color.a};
  };
  const Rgba yellow{1.0f, 0.9f, 0.0f, 1.0f};
  const Rgba grey{0.57f, 0.57f, 0.57f, 1.0f};
  const bool opponentWon = std::string(c.headline) == "SORRY";
  EXPECT_EQ(rgba(m.totalScoreContainerImgMO), opponentWon ? yellow : grey);
  EXPECT_EQ(rgba(m.totalScoreContainerImgMP), opponentWon ? grey : yellow);
  EXPECT_EQ(scene.adverts.shownCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Continue, MatchThreshold, ::testing::ValuesIn(kThresholds),
                         [](const auto& info) { return std::string(info.param.name); });

// The effects of the run's record, songs left out, from the `from`-th sound on.
std::vector<std::string> effectsSince(std::size_t from) {
  std::vector<std::string> names;
  const auto& sounds = MusicManager::instance->soundsPlayed();
  for (std::size_t i = from; i < sounds.size(); ++i)
    if (sounds[i].name.rfind("song:", 0) != 0) names.push_back(sounds[i].name);
  return names;
}

// A hand's end has its sting as the hand-score menu opens; the hand that ends the match has none,
// and its winning menu's sound alone follows the press.
TEST_P(MatchThreshold, TheHandsStingPlaysUnlessTheMatchEndsThere) {
  const ThresholdCase& c = GetParam();
  EndedHand scene;
  gameManagerScript& m = scene.endWithAWinOfTen(c.mainPlayerWins, c.scoreMP, c.scoreMO);
  const std::vector<std::string> atTheMenu = effectsSince(0);
  const std::string sting = c.mainPlayerWins ? "handWon" : "handLost";
  EXPECT_EQ(std::count(atTheMenu.begin(), atTheMenu.end(), sting), c.matchOver ? 0 : 1);
  if (!c.matchOver) {
    EXPECT_EQ(atTheMenu.back(), sting);
    return;
  }
  const std::size_t before = MusicManager::instance->soundsPlayed().size();
  m.ButtonNewGameInHandScoreMenu();
  scene.harness.advanceSeconds(1.5);
  EXPECT_EQ(
      effectsSince(before),
      std::vector<std::string>{std::string(c.headline) == "SORRY" ? "matchLost" : "matchWon"});
}

struct StingCase {
  const char* name;
  const char* knockersHand;
  bool mainPlayerWins;
  bool noSound;
  const char* sting;  // empty: none
};

void PrintTo(const StingCase& c, std::ostream* os) { *os << c.name; }

const StingCase kStings[] = {
    {"PlayersGin", "AS 2S 3S 4H 5H 6H 8C 8D 8S 8H", true, false, "gin"},
    {"OpponentsGinIsALostHand", "AS 2S 3S 4H 5H 6H 8C 8D 8S 8H", false, false, "handLost"},
    {"PlayersKnock", "AS 2S 3S 4H 5H 6H 8C 8D 8S 7D", true, false, "handWon"},
    {"SoundSwitchedOff", "AS 2S 3S 4H 5H 6H 8C 8D 8S 8H", true, true, ""},
};

class HandEndSting : public ::testing::TestWithParam<StingCase> {};

TEST_P(HandEndSting, FollowsTheHandsResultAndTheSoundSwitch) {
  const StingCase& c = GetParam();
  EndedHand scene;
  if (c.noSound) scene.preferences.setInt("noSound", 1);
  gameManagerScript& m = scene.endWith(c.knockersHand, c.mainPlayerWins, 0, 0);
  const std::vector<std::string> effects = effectsSince(0);
  for (const char* sting : {"handWon", "handLost", "gin"}) {
    const auto played = std::count(effects.begin(), effects.end(), sting);
    EXPECT_EQ(played, std::string(sting) == c.sting ? 1 : 0) << sting;
  }
  // Reopening the menu plays nothing again.
  m.HandScoreMenuClose();
  m.ReopenHandScoreMenu();
  EXPECT_EQ(effectsSince(0), effects);
}

INSTANTIATE_TEST_SUITE_P(Table, HandEndSting, ::testing::ValuesIn(kStings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandScoreMenu, ADrawHasNoSting) {
  TableScene scene;
  scene.load();
  gameManagerScript& m = scene.manager();
  const std::size_t before = MusicManager::instance->soundsPlayed().size();
  m.handResult = HandResult::Draw;
  m.OpenHandScoreMenu();
  EXPECT_TRUE(effectsSince(before).empty());
}

// A draw adds nothing: the line shows the stored totals, with the roster name of the opponent.
TEST(HandScoreMenu, ADrawShowsTheStoredTotals) {
  TableScene scene;
  scene.preferences.setInt("scoreMP", 12);
  scene.preferences.setInt("scoreMO", 57);
  scene.preferences.setInt("opponentChosen", 2);
  scene.load();
  gameManagerScript& m = scene.manager();
  m.handResult = HandResult::Draw;
  m.OpenHandScoreMenu();
  EXPECT_EQ(m.handScoreMatchText->text,
            "Match: You 12 - " + m.listOfAllOpponents[2].name + " 57 (to 100)");
}

// Closing leaves the table to look at, behind a plain background with the reopen button; reopening
// shows the same menu without counting up again. Nothing is stored meanwhile.
TEST(HandScoreMenu, ClosesAndReopensWithTheSameLabels) {
  EndedHand scene;
  gameManagerScript& m = scene.endWithAWinOfTen(true, 0, 0);
  m.congratsMPText->text = "WIN";
  m.congratsMOText->text = "LAY OFF";
  const std::string score = m.handScorePoints[3]->text;
  ASSERT_TRUE(scene.harness.pressObject("handScoreMenuCloseButton"));
  scene.harness.advanceSeconds(0.8);
  EXPECT_FALSE(m.handScoreMenu->activeSelf());
  EXPECT_FALSE(m.gameIsPaused);
  EXPECT_TRUE(m.backgroundHandScoreMenu->activeSelf());
  EXPECT_TRUE(m.ReopenHandScoreMenuButton->activeSelf());
  EXPECT_EQ(m.congratsMPText->text, "");
  EXPECT_EQ(m.congratsMOText->text, "");

  ASSERT_TRUE(scene.harness.pressObject("ReopenHandScoreMenuButton"));
  EXPECT_EQ(m.handScorePoints[3]->text, score);  // no second count-up from 0
  scene.harness.advanceSeconds(0.8);
  EXPECT_TRUE(m.handScoreMenu->activeSelf());
  EXPECT_TRUE(m.gameIsPaused);
  EXPECT_FALSE(m.backgroundHandScoreMenu->activeSelf());
  EXPECT_FALSE(m.ReopenHandScoreMenuButton->activeSelf());
  EXPECT_EQ(m.handScoreText[0]->text, "YOU WIN");
  EXPECT_EQ(m.handScorePoints[3]->text, "10");
  EXPECT_EQ(scene.preferences.getInt("scoreMP"), 0);
}

}  // namespace
}  // namespace game::test
