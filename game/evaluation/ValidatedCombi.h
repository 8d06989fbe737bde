#pragma once
// The combinations of one, two or three disjoint candidates of a hand, seen through the tie rule
// of the meld selection.
//
// The full listing names every ordering of the same members (a pair twice, a triple six times) and
// the first record with the most melded points wins. Records come in the lexicographic order of
// their three members, a missing member after every index, so the first listing of a combination
// is the one with its members ascending, and the winner is the first combination with the most
// points in that order. So each combination is visited once, members ascending, and only the
// leader is kept: nothing outside the selection reads the list. The masks of which candidates
// combine are kept, so the length of the full listing and the winner's place in it can still be
// told.

#include <array>
#include <cstdint>

#include "game/evaluation/CandidateArrays.h"
#include "game/evaluation/CardValue.h"

namespace game {

// Slots 0 to 2: candidate indices of the members, -1 for none; slot 3: the melded points.
using CombiRecord = std::array<int, 4>;

class ValidatedCombi {
 public:
  // Visits the combinations of the non-empty entries of `allTestableCombi` and keeps the winner.
  // Card points are read from `cards`, indexed by card reference.
  void rebuild(const AllTestableCombi& allTestableCombi, const CardValues& cards);

  // No candidate, hence no record.
  bool empty() const { return winner[0] < 0; }
  const CombiRecord& leader() const { return winner; }
  CombiRecord& leader() { return winner; }

  // True when both candidates exist and share no card.
  bool combines(int a, int b) const { return ((present >> a) & 1u) && ((compatible[a] >> b) & 1u); }
  // Number of records of the full listing.
  int size() const;
  // Position in the full listing of the first record of a combination (members ascending).
  int indexOf(const CombiRecord& record) const;

  // Entries of empty candidates are zero, so equal candidates give equal state.
  friend bool operator==(const ValidatedCombi&, const ValidatedCombi&) = default;

 private:
  int recordsOf(int first) const;

  std::uint64_t present = 0;                                     // bit i: candidate i is not empty
  std::array<std::uint64_t, kNumberOfTestableCombi> cardMask{};  // bit c: card reference c
  std::array<std::uint64_t, kNumberOfTestableCombi> compatible{};
  std::array<int, kNumberOfTestableCombi> points{};
  CombiRecord winner{-1, -1, -1, 0};
};

}  // namespace game
