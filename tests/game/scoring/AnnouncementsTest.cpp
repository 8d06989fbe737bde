// The words of a hand's end and the count-ups: when each word is written and where, the "PASS"
// notes hidden at once, the last word on a side staying, and the score labels running up. Then
// the words of a real knock, counted from the knock.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/gameManagerScript.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/turn/TurnScene.h"
#include "tests/game/ui/InFrame.h"

namespace game::test {
namespace {

// The scene's congratulation labels, or small ones made here when the scene has none.
void ensureCongratulationLabels(TableScene& scene) {
  gameManagerScript& m = scene.manager();
  for (platform::TextLabel** label : {&m.congratsMPText, &m.congratsMOText}) {
    if (*label == nullptr) {
      *label =
          &scene.harness.engine().createObject("testCongrats").addComponent<platform::TextLabel>();
    }
  }
}

class Announcements : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.storeWhoPlaysFirst(true);
    scene.load();
    scene.finishDeal();
    ensureCongratulationLabels(scene);
    m().congratsMPText->text = "";
    m().congratsMOText->text = "";
  }
  gameManagerScript& m() { return scene.manager(); }
  double now() { return scene.harness.engine().time(); }
  // The game time of the frame that writes `word` on the label.
  double writtenAt(platform::TextLabel* label, const std::string& word, int maxFrames = 800) {
    EXPECT_TRUE(scene.harness.runUntil([&] { return label->text == word; }, maxFrames)) << word;
    return now();
  }

  TableScene scene;
};

struct WordCase {
  const char* name;
  const char* word;
  int step;
  bool mainPlayerSide;
};
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class Words : public Announcements, public ::testing::WithParamInterface<WordCase> {};

// Step k writes after k times congratsTextAppearingTime (3 s), step 0 in the next frame; only the
// word's own side changes, and both "PASS" notes go in the call.
TEST_P(Words, AppearAfterTheirStepOnTheirSide) {
  const WordCase& c = GetParam();
  m().passMPGO->setActive(true);
  m().passMOGO->setActive(true);
  platform::TextLabel* own = c.mainPlayerSide ? m().congratsMPText : m().congratsMOText;
  platform::TextLabel* other = c.mainPlayerSide ? m().congratsMOText : m().congratsMPText;
  const double startedAt = now();
  m().StartCoroutine(m().DisplayCongratulationText(c.word, c.step, c.mainPlayerSide));
  EXPECT_FALSE(m().passMPGO->activeSelf());
  EXPECT_FALSE(m().passMOGO->activeSelf());
  EXPECT_EQ(own->text, "");  // not in the same call, even for step 0
  const double expected = c.step == 0 ? 1.0 / 60.0 : 3.0 * c.step;
  EXPECT_NEAR(writtenAt(own, c.word) - startedAt, expected, 1e-4);
  EXPECT_EQ(other->text, "");
}

INSTANTIATE_TEST_SUITE_P(Sequence, Words,
                         ::testing::Values(WordCase{"KnockWord", "BIG GIN", 0, true},
                                           WordCase{"LayOff", "LAY OFF", 1, false},
                                           WordCase{"Undercut", "UNDERCUT ", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A word of a higher step started first lands after one started later; the last written stays.
TEST_F(Announcements, TheLastWordWrittenOnASideStays) {
  m().StartCoroutine(m().DisplayCongratulationText("WIN", 1, true));
  scene.harness.advanceSeconds(1.0);
  m().StartCoroutine(m().DisplayCongratulationText("KNOCK", 0, true));
  scene.harness.step(1);
  EXPECT_EQ(m().congratsMPText->text, "KNOCK");
  scene.harness.advanceSeconds(2.5);
  EXPECT_EQ(m().congratsMPText->text, "WIN");
  scene.harness.advanceSeconds(4.0);
  EXPECT_EQ(m().congratsMPText->text, "WIN");
}

// Closing the hand-score menu empties both labels and cancels the words still due: after a close
// and a reopen they stay empty. A word started after the close is written as ever.
TEST_F(Announcements, ClosingTheHandScoreMenuCancelsTheWordsStillDue) {
  m().StartCoroutine(m().DisplayCongratulationText("KNOCK", 0, true));
  m().StartCoroutine(m().DisplayCongratulationText("LAY OFF", 1, false));
  m().StartCoroutine(m().DisplayCongratulationText("WIN", 2, true));
  scene.harness.advanceSeconds(3.5);
  ASSERT_EQ(m().congratsMPText->text, "KNOCK");
  ASSERT_EQ(m().congratsMOText->text, "LAY OFF");
  m().HandScoreMenuClose();
  EXPECT_EQ(m().congratsMPText->text, "");
  EXPECT_EQ(m().congratsMOText->text, "");
  scene.harness.advanceSeconds(1.0);
  m().ReopenHandScoreMenu();
  scene.harness.advanceSeconds(3.0);  // past the time "WIN" was due
  EXPECT_EQ(m().congratsMPText->text, "");
  EXPECT_EQ(m().congratsMOText->text, "");
  m().StartCoroutine(m().DisplayCongratulationText("GIN", 0, false));
  scene.harness.step(1);
  EXPECT_EQ(m().congratsMOText->text, "GIN");
}

// A count-up shows a few increasing whole numbers for about a second, never one above its value,
// and stops on its value (61 and 141 are among those whose last step would pass it).
class CountUps : public Announcements, public ::testing::WithParamInterface<int> {};

TEST_P(CountUps, RunUpToTheirValueInAboutASecondAndStopThere) {
  const int target = GetParam();
  platform::TextLabel& label =
      scene.harness.engine().createObject("testScore").addComponent<platform::TextLabel>();
  std::vector<int> shown;
  scene.harness.backend().onRender = [&](platform::Engine&) {
    if (!label.text.empty()) shown.push_back(std::stoi(label.text));
  };
  const double startedAt = now();
  inNextFrame(m(), m().DisplayScoreNicely(target, &label));
  ASSERT_TRUE(
      scene.harness.runUntil([&] { return !shown.empty() && shown.back() == target; }, 120));
  EXPECT_NEAR(now() - startedAt, 1.0, 0.05);
  scene.harness.step(30);
  scene.harness.backend().onRender = nullptr;
  EXPECT_GT(shown.size(), 50u);
  EXPECT_LT(shown.front(), target);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_LE(shown[i], target) << "frame " << i;
  }
  EXPECT_EQ(shown.back(), target);
  EXPECT_EQ(label.text, std::to_string(target));
}

INSTANTIATE_TEST_SUITE_P(Values, CountUps, ::testing::Values(13, 55, 61, 141));

// Nothing to run up: the value shows in the call.
TEST_F(Announcements, ACountUpToZeroOrLessShowsAtOnce) {
  platform::TextLabel& label =
      scene.harness.engine().createObject("testScore").addComponent<platform::TextLabel>("x");
  m().StartCoroutine(m().DisplayScoreNicely(0, &label));
  EXPECT_EQ(label.text, "0");
  m().StartCoroutine(m().DisplayScoreNicely(-4, &label));
  EXPECT_EQ(label.text, "-4");
}

// The worked hand: the main player takes the face-up 7S and knocks with A H 9D (KC discarded), the
// opponent lays 2S off on 3S..7S and keeps 21; the main player wins.
constexpr Deal kWorkedKnock{true, "7D 3S KC 7H 5S AH 6S 7C 9D 4S", "2S 8S QH QD QC 4D 5D 6D JH 3C",
                            "9C JD 2D", "7S"};

// Counted from the knock: the knock word at once on the main player's side, "LAY OFF" on the
// opponent's side about 3.3 s later, "WIN" replacing the knock word about 6.3 s later.
TEST(KnockAnnouncements, FollowTheKnockAtZeroThreePointThreeAndSixPointThreeSeconds) {
  TurnScene scene;
  scene.load(kWorkedKnock);
  ensureCongratulationLabels(scene);
  gameManagerScript& m = scene.manager();
  ASSERT_TRUE(scene.press(scene.ref("7S")));
  scene.harness.advanceSeconds(0.5);
  ASSERT_TRUE(m.mainButtonIsAKnockButton);
  ASSERT_TRUE(scene.pressMainButton());
  const auto& events = m.moveLog.events;
  auto knock = std::find_if(events.begin(), events.end(),
                            [](const MoveEvent& e) { return e.who == "MP" && e.what == "knock"; });
  ASSERT_NE(knock, events.end());
  const double knockedAt = knock->t;

  struct Seen {
    std::string mainPlayer, opponent;
    double at;
  };
  std::vector<Seen> changes;
  ASSERT_TRUE(scene.harness.runUntil(
      [&] {
        Seen now{m.congratsMPText->text, m.congratsMOText->text,
                 scene.harness.engine().time() - knockedAt};
        if (changes.empty() || now.mainPlayer != changes.back().mainPlayer ||
            now.opponent != changes.back().opponent) {
          changes.push_back(now);
        }
        return now.at > 7.0;
      },
      600));
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].mainPlayer, "");
  EXPECT_EQ(changes[1].mainPlayer, "KNOCK");
  EXPECT_EQ(changes[1].opponent, "");
  EXPECT_NEAR(changes[1].at, 0.0, 0.05);
  EXPECT_EQ(changes[2].mainPlayer, "KNOCK");
  EXPECT_EQ(changes[2].opponent, "LAY OFF");
  EXPECT_NEAR(changes[2].at, 3.3, 0.05);
  EXPECT_EQ(changes[3].mainPlayer, "WIN");
  EXPECT_EQ(changes[3].opponent, "LAY OFF");
  EXPECT_NEAR(changes[3].at, 6.3, 0.05);
}

}  // namespace
}  // namespace game::test
