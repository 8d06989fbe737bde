#pragma once
// The journal of the hand in play: how it began and every press of the main player that moved it
// on, so that a later run can deal the same hand again, make the same presses and stand where this
// one stood (app/Resume.h does). Everything else follows from these: the deal and the opponent's
// every decision come from the game's one random stream, taken up where it stood when the hand
// began. One JSON text, written whole after each press:
//
//   {"journal": 1, "game": "0.1",
//    "start": {"seed": 7, "words": 1830, "mainPlayerPlaysFirst": 1, "opponentChosen": 3,
//              "scoreMP": 20, "scoreMO": 35, "handsPlayed": 12,
//              "gameSpeed": 0, "discardOnRelease": 0, "resume": 1, "expert": 1},
//    "presses": [{"card": 31, "at": 0}, {"button": "main", "at": 2},
//                {"button": "sort", "at": 2, "dealing": 1}, {"arrange": 12, "place": 0, "at": 2}],
//    "table": "0f3c9a11d2e4b807"}
//
// A press is a touch on a card (by its card reference), a press of the main button (PASS or a
// knock) or of SORT, or a card of the hand moved to a place of the player's own order (by a drag or
// the keys); `at` is how many moves the hand's move log held when it was made, and a press
// of SORT during the deal says so (the deal's end lays the hand out again). `table` is the
// checksum of the table just after the last press (or the deal's start), over what the presses
// decide and no timing: the deck, the hands and piles in order, the turn state and the flags, and
// the move log without its times. "expert" is there only for a hand of an expert match (a
// journal without it is a hand against the described opponent).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/table/MoveLog.h"
#include "game/ui/PlayOptions.h"
#include "platform/random/Random.h"

namespace game {

class gameManagerScript;

struct JournalStart {
  // The game's random stream as the hand's scene began, before its first player and its shuffle.
  platform::RandomState random;
  // The first player's value as the deal found it stored (0, 1; -1 for none: it was drawn), and
  // who it made first.
  int firstPlayerStored = -1;
  bool mainPlayerPlaysFirst = false;
  int opponentChosen = 0;
  // The stored totals and hand count as the hand was dealt: once they have moved on, the hand's
  // points are stored and the journal is over.
  int scoreMP = 0;
  int scoreMO = 0;
  int handsPlayed = 0;
  PlayOptions options;
  // The hand's match is against the expert (its stored flag as the hand was dealt).
  bool expert = false;

  friend bool operator==(const JournalStart&, const JournalStart&) = default;
};

struct JournalPress {
  enum class Kind { Card, MainButton, Sort, Arrange };
  Kind kind = Kind::Card;
  // Kind::Card: the card reference touched; Kind::Arrange: the card moved.
  int card = -1;
  // Moves in the hand's move log when it was made.
  int at = 0;
  // Kind::Sort: made while the cards were being dealt.
  bool dealing = false;
  // Kind::Arrange: its place in the shown order, from the left.
  int place = 0;

  friend bool operator==(const JournalPress&, const JournalPress&) = default;
};

struct HandJournal {
  JournalStart start;
  std::vector<JournalPress> presses;
  std::uint64_t table = 0;

  friend bool operator==(const HandJournal&, const HandJournal&) = default;
};

inline constexpr int kJournalFormat = 1;
// More presses than any hand can take (a hand ends when the stock runs low).
inline constexpr std::size_t kMostJournalPresses = 1000;

// The journal's text; `version` is the game's, for the reader's message.
std::string journalText(const HandJournal& journal, std::string_view version);

struct JournalRead {
  std::optional<HandJournal> journal;
  // Why the text is no journal of this game's (empty when it is one).
  std::string problem;
  // The version that wrote it, when the text says.
  std::string version;
};
// Reads exactly what journalText writes: every key, with values a hand can have; anything else
// (another format, a value out of range, a key more or less, broken JSON) is a problem.
JournalRead readJournal(std::string_view text);

std::uint64_t tableChecksum(const gameManagerScript& manager);
std::string checksumText(std::uint64_t checksum);

// The press of the main player that made entry `i` of the move log, when a press made it (not an
// automatic draw, the knock's own discard, the opponent's move or the end of a drawn hand).
std::optional<JournalPress> pressBehind(const MoveLog& log, std::size_t i);

// The press can be made now as it was made then: the log holds as many moves, SORT is as it was
// in the deal or after it, and the table would take the press (PressTargets.h): the card's touch
// would act, the button is shown and interactable.
bool pressActsNow(const gameManagerScript& manager, const JournalPress& press);
// Makes the press through the operation a pointer's press reaches: the card's touch, the button's
// click.
void makePress(gameManagerScript& manager, const JournalPress& press);

}  // namespace game
