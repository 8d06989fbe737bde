/*
 * Lays the loser's deadwood onto the knocker's melds in two passes, sequences before groups. The
 * melds are changed in place, while the returned lists record which cards moved. The list of all
 * laid-off cards is also the working memory that keeps one card from landing on two melds.
 */
#include "game/scoring/LayOff.h"

#include <algorithm>

namespace game {

namespace {

bool contains(const std::vector<int>& cards, int cardRef) {
  return std::find(cards.begin(), cards.end(), cardRef) != cards.end();
}

// The deadwood card of `color` and `rank` not laid off yet, -1 for none.
int freeCard(const CardValues& values, const CardList& deadwood, const LaidOff& laidOff, int color,
             int rank) {
  for (int c : deadwood) {
    if (values[c].color == color && values[c].rank == rank && !contains(laidOff.all, c)) {
      return c;
    }
  }
  return -1;
}

}  // namespace

bool isSameRankGroup(const CardValues& values, const CardList& meld) {
  return values[meld[0]].rank == values[meld[1]].rank;
}

LaidOff layOffOnTheKnockersMelds(const CardValues& values, FinalSelectedCombiList& knockersMelds,
                                 const CardList& losersDeadwood) {
  LaidOff laidOff;
  for (CardList& meld : knockersMelds) {
    // The empty test must come first, because isSameRankGroup reads the first two cards.
    if (meld.empty() || isSameRankGroup(values, meld)) continue;
    const int color = values[meld.front()].color;
    // A card one apart from two sequences of its suit fits both; the first sequence keeps it.
    const int below =
        freeCard(values, losersDeadwood, laidOff, color, values[meld.front()].rank - 1);
    if (below != -1) {
      // The new card goes in front to keep the ranks ascending: 5-6-7 becomes 4-5-6-7, and a free
      // 8 stays deadwood.
      meld.insert(0, below);
      laidOff.onSequences.push_back(below);
      laidOff.all.push_back(below);
      continue;
    }
    const int above =
        freeCard(values, losersDeadwood, laidOff, color, values[meld.back()].rank + 1);
    if (above != -1) {
      meld.push_back(above);
      laidOff.onSequences.push_back(above);
      laidOff.all.push_back(above);
    }
  }
  for (CardList& meld : knockersMelds) {
    if (meld.empty() || !isSameRankGroup(values, meld)) continue;
    const int rank = values[meld.front()].rank;
    for (int c : losersDeadwood) {
      if (values[c].rank == rank && !contains(laidOff.all, c)) {
        meld.push_back(c);
        // Left out of onSequences, since MoveCardAdded pairs that list with places reserved in the
        // row.
        laidOff.all.push_back(c);
      }
    }
  }
  return laidOff;
}

}  // namespace game
