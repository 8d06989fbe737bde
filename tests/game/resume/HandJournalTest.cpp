// The hand journal: its text read back exactly, every other text refused, the presses found in a
// move log, and the table's checksum, which follows what the presses decide and not when.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/resume/HandJournal.h"
#include "game/turn/GameStatus.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

using Kind = JournalPress::Kind;

// The values sit where a reader can slip: the seed 4000000000 fits 32 bits only when unsigned, the
// words count needs more than 32 bits, and 51 and 0 are the two ends of the card range. The
// refusal cases search the written text for these very numbers, so a change here must be made in
// their patterns too.
HandJournal aJournal() {
  HandJournal journal;
  journal.start = {{4000000000u, 123456789012ull}, 0, true, 3, 20, 35, 12,
                   {GameSpeed::Fast, true, true}};
  // A press holds its kind, its card or -1, the number of moves logged before it, and whether it
  // fell during the deal; Arrange carries one more number, here 10. The counts 0 0 2 4 4 4 never
  // fall, as the reader demands.
  journal.presses = {{Kind::Sort, -1, 0, true},        {Kind::MainButton, -1, 0, false},
                     {Kind::Card, 51, 2, false},       {Kind::Sort, -1, 4, false},
                     {Kind::Arrange, 7, 4, false, 10}, {Kind::Card, 0, 4, false}};
  // The leading zero shows that the text keeps all sixteen hex digits; fifteen are refused below.
  journal.table = 0x0123456789abcdefull;
  return journal;
}

HandJournal anExpertJournal() {
  HandJournal journal = aJournal();
  journal.start.expert = true;
  return journal;
}

TEST(HandJournalText, IsReadBackExactly) {
  // The default journal covers a hand without presses, the expert one the key that aJournal()
  // leaves out of its text.
  for (const HandJournal& journal : {aJournal(), HandJournal{}, anExpertJournal()}) {
    const std::string text = journalText(journal, "9.9");
    const JournalRead read = readJournal(text);
    ASSERT_TRUE(read.journal.has_value()) << read.problem << " in " << text;
    EXPECT_EQ(*read.journal, journal);
    EXPECT_EQ(read.version, "9.9");
    EXPECT_TRUE(read.problem.empty());
  }
}

// One change each to a good text; every one is refused with a reason.
TEST(HandJournalText, AnythingButAJournalIsRefused) {
  const std::string good = journalText(aJournal(), "9.9");
  // Each call edits a fresh copy of the good text and replaces only the first match. If a pattern
  // is no longer in the text, the EXPECT names it and replace() throws on the npos position, so an
  // outdated case cannot pass unnoticed.
  const auto changed = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // Several cases sit just past a limit: 4294967296 is one more than an unsigned 32-bit seed can
  // hold, and 52 is one past the last card. Others drop or add a key, because the set of keys must
  // match exactly.
  const std::vector<std::string> bad = {
      "",
      "[]",
      good.substr(0, good.size() / 2),
      good + "x",
      std::string(good).insert(5, 1, '\0'),
      changed("\"journal\":1", "\"journal\":2"),
      changed("\"journal\":1,", ""),
      changed("\"journal\":1", "\"journal\":1,\"more\":0"),
      changed("\"seed\":4000000000", "\"seed\":4294967296"),
      changed("\"seed\":4000000000", "\"seed\":-1"),
      changed("\"words\":123456789012", "\"words\":1.5"),
      changed("\"mainPlayerPlaysFirst\":1", "\"mainPlayerPlaysFirst\":2"),
      changed("\"firstPlayerStored\":0", "\"firstPlayerStored\":-2"),
      changed("\"firstPlayerStored\":0,", ""),
      changed("\"scoreMP\":20", "\"scoreMP\":500"),
      changed("\"scoreMO\":35", "\"scoreMO\":\"35\""),
      changed("\"handsPlayed\":12", "\"handsPlayed\":-3"),
      changed("\"gameSpeed\":2", "\"gameSpeed\":3"),
      changed("\"resume\":1", "\"resume\":1,\"extra\":1"),
      changed("{\"at\":2,\"card\":51}", "{\"at\":2,\"card\":52}"),
      changed("{\"at\":2,\"card\":51}", "{\"card\":51}"),
      changed("{\"at\":2,\"card\":51}", "{\"at\":2,\"button\":\"main\",\"card\":51}"),
      changed("{\"at\":0,\"button\":\"main\"}", "{\"at\":0,\"button\":\"knock\"}"),
      changed("\"dealing\":1", "\"dealing\":0"),
      // Presses out of the order of the log.
      changed("{\"at\":4,\"card\":0}", "{\"at\":3,\"card\":0}"),
      changed("0123456789abcdef", "0123456789ABCDEF"),
      changed("0123456789abcdef", "0123456789abcde"),
  };
  for (const std::string& text : bad) {
    const JournalRead read = readJournal(text);
    EXPECT_FALSE(read.journal.has_value()) << text;
    EXPECT_FALSE(read.problem.empty()) << text;
  }
  // One press more than the limit, since the loop also runs for i == kMostJournalPresses. Each
  // press is well formed and at move 0, so only their number is wrong; the last comma becomes the
  // closing bracket.
  std::string many = "[";
  for (std::size_t i = 0; i <= kMostJournalPresses; ++i) many += "{\"at\":0,\"card\":1},";
  many.back() = ']';
  // The expert's key is written for an expert match only, as 1.
  const std::string expert = journalText(anExpertJournal(), "9.9");
  ASSERT_NE(expert.find("\"expert\":1"), std::string::npos);
  EXPECT_EQ(good.find("\"expert\""), std::string::npos);
  for (const char* value : {"0", "2", "true", "\"1\""}) {
    std::string text = expert;
    // The 10 is the length of the quoted key, its colon and the digit, so key and value are
    // replaced together.
    text.replace(text.find("\"expert\":1"), 10, std::string("\"expert\":") + value);
    EXPECT_FALSE(readJournal(text).journal.has_value()) << text;
  }
  // Cuts out the whole presses array: the 10 skips the quoted key and its colon, and the array
  // ends where the start key follows. This relies on the writer putting start directly after
  // presses.
  const std::size_t from = good.find("\"presses\":") + 10;
  const std::string presses = good.substr(from, good.find(",\"start\"") - from);
  EXPECT_FALSE(readJournal(changed(presses, many)).journal.has_value());
}

MoveEvent event(const char* who, const char* what, int card = -1, bool forced = false) {
  MoveEvent e;
  e.who = who;
  e.what = what;
  e.card = card;
  e.forced = forced;
  return e;
}

TEST(HandJournalPresses, AreTheMovesThatAPressMade) {
  MoveLog log;
  struct Row {
    MoveEvent event;
    std::optional<JournalPress> press;
  };
  // A press's count is the index of its own move: the discard of card 4 is move 3. The opponent's
  // moves and the automatic draw give no press but still count, so the next draw is at 6.
  const std::vector<Row> rows = {
      {event("MP", "pass"), JournalPress{Kind::MainButton, -1, 0, false}},
      {event("MO", "pass"), std::nullopt},
      {event("MP", "draw", 30, true), std::nullopt},  // the automatic draw
      {event("MP", "discard", 4), JournalPress{Kind::Card, 4, 3, false}},
      {event("MO", "draw", 29), std::nullopt},
      {event("MO", "discard", 12), std::nullopt},
      {event("MP", "draw", 12), JournalPress{Kind::Card, 12, 6, false}},
      {event("MP", "discard", 5), JournalPress{Kind::Card, 5, 7, false}},
      {event("MP", "take", 8), JournalPress{Kind::Card, 8, 8, false}},
      {event("MP", "knock"), JournalPress{Kind::MainButton, -1, 9, false}},
      {event("MP", "discard", 3), std::nullopt},  // the knock's own discard
      {event("MP", "draw-ending"), std::nullopt},
  };
  // The whole log is recorded before the first question, so each answer must come from the move's
  // place in the log, not from its being the newest.
  for (const Row& row : rows) log.record(row.event);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(pressBehind(log, i), rows[i].press) << "move " << i;
  }
}

// The same deal from the same stream and first player, played a frame later or sooner, has the
// same checksum; a press or another deal changes it.
TEST(HandJournalChecksum, FollowsTheTableAndNotTheTime) {
  // The frames run before load(), so only the clock differs between two calls. The scene ends with
  // the call, so the pair holds copies.
  const auto dealt = [](int framesFirst) {
    TableScene scene;
    scene.storeWhoPlaysFirst(true);
    scene.harness.step(framesFirst);
    scene.load();
    return std::pair{tableChecksum(scene.manager()), scene.manager().cardDealingOrder};
  };
  const auto [first, deck] = dealt(0);
  EXPECT_EQ(dealt(37).first, first);

  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.load();
  gameManagerScript& m = scene.manager();
  EXPECT_EQ(m.cardDealingOrder, deck);
  // SORT while dealing is the press of a journal that says so.
  const JournalPress sortDealing{Kind::Sort, -1, 0, true};
  const JournalPress sortAfter{Kind::Sort, -1, 0, false};
  EXPECT_TRUE(pressActsNow(m, sortDealing));
  EXPECT_FALSE(pressActsNow(m, sortAfter));
  makePress(m, sortDealing);
  EXPECT_FALSE(m.cardsAreSortedByRank);
  // SORT adds no move to the log, so the checksum has to notice it from the table itself.
  const std::uint64_t sorted = tableChecksum(m);
  EXPECT_NE(sorted, first);
  scene.finishDeal();
  EXPECT_TRUE(pressActsNow(m, sortAfter));
  EXPECT_FALSE(pressActsNow(m, sortDealing));

  // The face-up card, taken by the journal's press as by a touch: a press at a later move of the
  // log waits.
  const int faceUp = m.listOfCardsInTheDiscardPileRef.back();
  const JournalPress take{Kind::Card, faceUp, 0, false};
  EXPECT_FALSE(pressActsNow(m, {Kind::Card, faceUp, 1, false}));
  ASSERT_TRUE(pressActsNow(m, take));
  // The count is right, but the choice of the face-up card comes first, so a card of the hand
  // cannot act yet.
  EXPECT_FALSE(pressActsNow(m, {Kind::Card, m.listOfCardsInTheMainPlayerHandRef[0], 0, false}));
  const std::uint64_t before = tableChecksum(m);
  makePress(m, take);
  ASSERT_EQ(m.moveLog.events.size(), 1u);
  // The way back: the move that makePress() logged yields the very press that made it.
  EXPECT_EQ(pressBehind(m.moveLog, 0), take);
  EXPECT_EQ(m.gameStatus, GameStatus::kMainPlayerDiscards);
  EXPECT_NE(tableChecksum(m), before);

  TableScene other;
  other.storeWhoPlaysFirst(true);
  // The seed has to be set before load(), which deals from the random stream.
  other.random.setSeed(8);
  other.load();
  EXPECT_NE(tableChecksum(other.manager()), first);
}

}  // namespace
}  // namespace game::test
