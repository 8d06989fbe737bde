// Resuming a hand: taken up at every press of two greedy hands it stands as the uninterrupted hand
// stood; a finished hand reopens its hand-score menu and CONTINUE stores its points once; a journal
// that cannot be used is set aside and the deal is the one a start without it deals; the switch
// set off and --no-resume deal afresh.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/resume/HandJournal.h"
#include "platform/input/PressPoint.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "tests/app/resume/ResumeRun.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Totals well into a match, against a level-3 opponent, the player offered the first card.
constexpr const char* kStartFile =
    R"({"noMusic": 1, "opponentChosen": 3, "mainPlayerPlaysFirst": 0, "scoreMP": 20, "scoreMO": 35})";
// The same in a match against the expert.
constexpr const char* kExpertStartFile =
    R"({"noMusic": 1, "opponentChosen": 3, "mainPlayerPlaysFirst": 0, "scoreMP": 20, "scoreMO": 35,
        "optionExpertOpponent": 1, "matchExpert": 1})";

class ResumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("gin-resume-test-" + std::to_string(::getpid()) + "-" +
                                       test->test_suite_name() + "-" + test->name());
    fs::remove_all(dir);
    log.quiet = true;
  }
  void TearDown() override { fs::remove_all(dir); }

  // A folder with the start file and no journal.
  Files freshFiles(const std::string& name, const std::string& prefs = kStartFile) {
    fs::create_directories(dir / name);
    Files files{dir / name / "prefs.json"};
    writeText(files.prefs, prefs);
    fs::remove(files.journal());
    return files;
  }
  Files filesHolding(const std::string& name, const std::string& prefs,
                     const std::string& journal) {
    Files files = freshFiles(name, prefs);
    writeText(files.journal(), journal);
    return files;
  }

  // Two greedy hands from the store `start`, and a start from the files as they stood after each
  // of their presses.
  void takenUpAfterEveryPress(const std::string& start);

  fs::path dir;
  platform::LogCapture log;
};

// The files as a kill would leave them after a press, and the hand it was.
struct Kept {
  std::string prefs;
  std::string journal;
  std::pair<int, int> hand;  // (hands stored before it, its presses)
};

// From a store well into a match, from an empty one, whose first hand draws its first player, and
// from one well into a match against the expert.
TEST_F(ResumeTest, AHandTakenUpAfterAnyPressStandsAsTheUninterruptedHandStoodThere) {
  for (const char* start : {kStartFile, "{}", kExpertStartFile}) {
    SCOPED_TRACE(start);
    takenUpAfterEveryPress(start);
  }
}

void ResumeTest::takenUpAfterEveryPress(const std::string& start) {
  const Files played = freshFiles("played", start);
  auto session = openSession(played, 7, 2);
  std::vector<Kept> kept;
  std::map<std::pair<int, int>, json> standing;
  std::optional<std::pair<int, int>> pressed;
  std::optional<std::pair<int, int>> takeNext;
  // The first write, the deal's, is made as the session starts.
  int writes = 0;
  for (int frame = 0; frame < 60 * 600 && (session->hands().size() < 2 || pressed || takeNext);
       ++frame) {
    // SORT now and then, whatever the turn: in the deal, in the opponent's turn, in the player's
    // (not in the frame whose table is taken as it stands).
    const game::gameManagerScript* table = tableIn(*session);
    if (frame % 173 == 50 && !takeNext && table->sortButtonObject->activeInHierarchy()) {
      table->sortButtonObject->getComponent<platform::Button>()->onClick.invoke();
    }
    session->step();
    if (takeNext) {
      standing[*takeNext] = tableAsItStands(session->state());
      takeNext.reset();
    }
    const game::HandJournal& journal = session->resume()->journal();
    if (session->resume()->writes() != writes) {
      writes = session->resume()->writes();
      pressed = {journal.start.handsPlayed, static_cast<int>(journal.presses.size())};
      kept.push_back({readText(played.prefs), readText(played.journal()), *pressed});
    }
    if (pressed && Resume::atRest(session->engine())) {
      takeNext = pressed;
      pressed.reset();
    }
  }
  ASSERT_EQ(session->hands().size(), 2);
  ASSERT_GT(kept.size(), 20u);
  // Resumed after each kind of press: a card, the main button, SORT in the deal and after it.
  std::map<std::pair<game::JournalPress::Kind, bool>, int> comparedAfter;
  int compared = 0;
  for (const Kept& k : kept) {
    SCOPED_TRACE("the hand after " + std::to_string(k.hand.first) + " stored, press " +
                 std::to_string(k.hand.second));
    // A press followed by another before the table came to rest (SORT twice) has no place of its
    // own to stand at.
    const auto found = standing.find(k.hand);
    if (found == standing.end()) continue;
    const Files again = filesHolding("again", k.prefs, k.journal);
    auto resumed = openSession(again, 99);
    replayed(*resumed);
    const json now = tableAsItStands(resumed->state());
    EXPECT_TRUE(now == found->second) << json::diff(found->second, now).dump();
    // The replay writes nothing: the journal stays the one it was given.
    EXPECT_EQ(readText(again.journal()), k.journal);
    ++compared;
    const game::JournalRead read = game::readJournal(k.journal);
    if (!read.journal->presses.empty()) {
      const game::JournalPress& last = read.journal->presses.back();
      ++comparedAfter[{last.kind, last.dealing}];
    }
  }
  EXPECT_GE(compared, static_cast<int>(kept.size()) / 2);
  using Kind = game::JournalPress::Kind;
  for (const auto& kind : {std::pair{Kind::Card, false}, std::pair{Kind::MainButton, false},
                           std::pair{Kind::Sort, true}, std::pair{Kind::Sort, false}}) {
    EXPECT_GT(comparedAfter[kind], 0) << static_cast<int>(kind.first) << " " << kind.second;
  }
  EXPECT_FALSE(log.contains("cannot be resumed"));
}

// Frames until `done` holds, at most ten minutes of play.
template <typename Done>
::testing::AssertionResult playUntil(GameSession& session, Done done) {
  for (int frame = 0; frame < 60 * 600; ++frame) {
    if (done()) return ::testing::AssertionSuccess();
    session.step();
  }
  return ::testing::AssertionFailure() << "not within ten minutes of play";
}

// A press of the named object through the pointer, as a mouse makes it: down in one frame, up in
// the next.
::testing::AssertionResult press(GameSession& session, const std::string& name) {
  platform::Engine& engine = session.engine();
  const platform::SceneObject* object = engine.find(name);
  const std::optional<platform::Vec2> point =
      object != nullptr ? platform::pressPointOf(engine, *object) : std::nullopt;
  if (!point) return ::testing::AssertionFailure() << "nothing to press at " << name;
  using Kind = platform::PointerEvent::Kind;
  engine.queuePointerEvent({Kind::Down, point->x, point->y, false});
  session.step();
  engine.queuePointerEvent({Kind::Up, point->x, point->y, false});
  session.step();
  return ::testing::AssertionSuccess();
}

int linesWith(const platform::LogCapture& log, const std::string& fragment) {
  int count = 0;
  for (const std::string& line : log.lines()) count += line.find(fragment) != std::string::npos;
  return count;
}

std::vector<fs::path> setAside(const Files& files) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(files.prefs.parent_path())) {
    if (entry.path().filename().string().starts_with("prefs.hand.json.corrupt-")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// What a start deals: the deck and who is offered the first card.
json dealOf(const GameSession& session) {
  const game::gameManagerScript* table = tableIn(session);
  return {{"deck", table->cardDealingOrder}, {"first", table->mainPlayerPlaysFirst}};
}

// The files of a hand interrupted after four presses of seed 5's first hand.
Kept interruptedHand(const Files& files) {
  auto session = openSession(files, 5, 1);
  EXPECT_TRUE(
      playUntil(*session, [&] { return session->resume()->journal().presses.size() >= 4; }));
  return {readText(files.prefs), readText(files.journal()), {0, 4}};
}

TEST_F(ResumeTest, AFinishedHandReopensItsHandScoreMenuAndContinueStoresItsPointsOnce) {
  const Files played = freshFiles("played");
  // The first of seeds 1, 2, ... whose first hand someone wins, its hand-score menu open.
  std::uint32_t seed = 1;
  for (;; ++seed) {
    ASSERT_LE(seed, 20u) << "no seed's first hand was won";
    writeText(played.prefs, kStartFile);
    fs::remove(played.journal());
    auto session = openSession(played, seed, 1);
    ASSERT_TRUE(playUntil(*session, [&] { return tableIn(*session)->handIsFinished; }));
    if (tableIn(*session)->handResult != game::HandResult::Draw) break;
  }
  const std::string prefsBefore = readText(played.prefs);
  const std::string journal = readText(played.journal());
  SCOPED_TRACE("seed " + std::to_string(seed));

  const Files again = filesHolding("again", prefsBefore, journal);
  auto resumed = openSession(again, 99);
  replayed(*resumed);
  const game::gameManagerScript& table = *tableIn(*resumed);
  ASSERT_TRUE(table.handIsFinished);
  EXPECT_TRUE(table.handScoreMenu->activeInHierarchy());
  EXPECT_FALSE(table.handScoreIsStored);
  const platform::Preferences& store = resumed->preferences();
  const int score = table.calculateTotalHandScoreInt();
  const bool won = table.handResult == game::HandResult::MainPlayerWins;
  ASSERT_GT(score, 0);
  EXPECT_EQ(store.getInt("scoreMP"), 20);
  EXPECT_EQ(store.getInt("scoreMO"), 35);

  // CONTINUE: the points once, the hand counted once, the next hand dealt.
  ASSERT_TRUE(press(*resumed, "handScoreMenuContinueButton"));
  EXPECT_EQ(store.getInt("scoreMP"), 20 + (won ? score : 0));
  EXPECT_EQ(store.getInt("scoreMO"), 35 + (won ? 0 : score));
  EXPECT_EQ(store.getInt("stats.handsPlayed"), 1);
  ASSERT_EQ(resumed->hands().size(), 1);
  EXPECT_EQ(resumed->hands().hand(0)["totalsBefore"], json({{"scoreMP", 20}, {"scoreMO", 35}}));
  EXPECT_FALSE(tableIn(*resumed)->handIsFinished);
  const std::string prefsAfter = readText(again.prefs);
  const game::JournalRead next = game::readJournal(readText(again.journal()));
  ASSERT_TRUE(next.journal.has_value());
  EXPECT_EQ(next.journal->start.handsPlayed, 1);
  EXPECT_TRUE(next.journal->presses.empty());
  resumed.reset();

  // The next start takes up the new hand; the points stay stored once.
  auto third = openSession(again, 99);
  replayed(*third);
  EXPECT_FALSE(tableIn(*third)->handIsFinished);
  EXPECT_EQ(readText(again.prefs), prefsAfter);

  // Killed after CONTINUE stored the points but before the finished hand's journal was ended: that
  // journal is over, without a word, and a new hand is dealt.
  const Files late = filesHolding("late", prefsAfter, journal);
  auto fresh = openSession(late, 99);
  replayed(*fresh);
  EXPECT_FALSE(tableIn(*fresh)->handIsFinished);
  EXPECT_EQ(fresh->preferences().getInt("stats.handsPlayed"), 1);
  EXPECT_EQ(fresh->preferences().getInt("scoreMP"), 20 + (won ? score : 0));
  EXPECT_EQ(linesWith(log, "cannot be resumed"), 0);
}

TEST_F(ResumeTest, AJournalThatDoesNotReplayIsSetAsideWithOneMessageAndTheDealIsAFreshStarts) {
  const Kept good = interruptedHand(freshFiles("played"));
  const game::HandJournal journal = *game::readJournal(good.journal).journal;
  const auto changed = [&](auto change) {
    game::HandJournal j = journal;
    change(j);
    return game::journalText(j, "0.1");
  };
  struct Case {
    const char* what;
    std::string journal;
  };
  const std::vector<Case> cases = {
      {"cut short", good.journal.substr(0, good.journal.size() / 2)},
      {"not JSON", "\x01\x02 junk"},
      {"another format",
       [&] {
         std::string text = good.journal;
         return text.replace(text.find("\"journal\":1"), 11, "\"journal\":7");
       }()},
      {"another checksum", changed([](game::HandJournal& j) { j.table ^= 1; })},
      {"another deal", changed([](game::HandJournal& j) { ++j.start.random.wordsDrawn; })},
      {"another seed", changed([](game::HandJournal& j) { ++j.start.random.seed; })},
      {"a press another card", changed([](game::HandJournal& j) {
         j.presses.back().card = (j.presses.back().card + 1) % 52;
       })},
      {"a press too many",
       changed([](game::HandJournal& j) { j.presses.push_back(j.presses.back()); })},
  };
  // The deal of a start without a journal.
  const Files plain = freshFiles("plain", good.prefs);
  const json fresh = dealOf(*openSession(plain, 5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    const Files files = filesHolding(c.what, good.prefs, c.journal);
    auto session = openSession(files, 5);
    replayed(*session);
    EXPECT_EQ(linesWith(log, "cannot be resumed"), 1);
    const std::vector<fs::path> aside = setAside(files);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside[0]), c.journal);
    EXPECT_EQ(dealOf(*session), fresh);
    // Nothing else is lost: the store is as it was, and the new hand has a journal of its own.
    EXPECT_EQ(readText(files.prefs), readText(plain.prefs));
    const game::JournalRead now = game::readJournal(readText(files.journal()));
    ASSERT_TRUE(now.journal.has_value());
    EXPECT_TRUE(now.journal->presses.empty());
  }
}

TEST_F(ResumeTest, WithTheSwitchOffOrNoResumeAStartDealsAfresh) {
  const Kept good = interruptedHand(freshFiles("played"));
  const Files plain = freshFiles("plain", good.prefs);
  const json fresh = dealOf(*openSession(plain, 5));
  {
    // The switch off: no journal is kept at all.
    json prefs = json::parse(good.prefs);
    prefs["optionResume"] = 0;
    const Files off = filesHolding("off", prefs.dump(), good.journal);
    auto session = openSession(off, 5, 1);
    EXPECT_EQ(dealOf(*session), fresh);
    EXPECT_FALSE(fs::exists(off.journal()));
    ASSERT_TRUE(playUntil(*session, [&] { return tableIn(*session)->moveLog.events.size() >= 4; }));
    EXPECT_FALSE(fs::exists(off.journal()));
  }
  {
    // --no-resume: the new hand's journal replaces the old.
    const Files no = filesHolding("no", good.prefs, good.journal);
    auto session = openSession(no, 5, std::nullopt, /*resume=*/false);
    EXPECT_EQ(dealOf(*session), fresh);
    const game::JournalRead now = game::readJournal(readText(no.journal()));
    ASSERT_TRUE(now.journal.has_value());
    EXPECT_TRUE(now.journal->presses.empty());
    EXPECT_EQ(now.journal->start.random, (platform::RandomState{5, 0}));
  }
  EXPECT_EQ(linesWith(log, "cannot be resumed"), 0);
}

}  // namespace
}  // namespace app::test
