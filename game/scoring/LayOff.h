#pragma once
// Laying off: at the end of a knocked hand the loser's deadwood cards that extend the knocker's
// melds go onto them and stop counting against the loser. Reads nothing but the cards' values, so
// the rules can be tried without a table.

#include <vector>

#include "game/evaluation/CandidateArrays.h"
#include "game/evaluation/CardList.h"
#include "game/evaluation/CardValue.h"

namespace game {

// layOffType, the argument of the end-of-hand routine: how the hand ended.
enum class LayOffType {
  Draw = 0,
  MainPlayerKnocked = 1,
  MainOpponentKnocked = 2,
};

// A meld of three or more cards is a same-rank group when its first two cards share a rank;
// otherwise it is a same-suit sequence.
bool isSameRankGroup(const CardValues& values, const CardList& meld);

struct LaidOff {
  // The cards put on sequences, at most one per sequence, in the order of the knocker's lists.
  std::vector<int> onSequences;
  // Every card laid off, on a sequence or a group, in the order laid off.
  std::vector<int> all;
};

// Sequences first, each taking the card one rank below it or, failing that, the one above; a card
// goes on one sequence only, the first that takes it. Then every group takes the cards of its rank
// still left. The knocker's lists receive the cards.
LaidOff layOffOnTheKnockersMelds(const CardValues& values, FinalSelectedCombiList& knockersMelds,
                                 const CardList& losersDeadwood);

}  // namespace game
