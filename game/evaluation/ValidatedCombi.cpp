#include "game/evaluation/ValidatedCombi.h"

#include <bit>

namespace game {

namespace {

constexpr std::uint64_t bit(int i) { return std::uint64_t{1} << i; }
// Bits strictly above i; candidate indices stay below 56.
constexpr std::uint64_t above(int i) { return ~std::uint64_t{0} << (i + 1); }
constexpr std::uint64_t below(int i) { return bit(i) - 1; }
int lowest(std::uint64_t bits) { return std::countr_zero(bits); }

}  // namespace

void ValidatedCombi::rebuild(const AllTestableCombi& allTestableCombi, const CardValues& cards) {
  present = 0;
  std::uint64_t meldableCards = 0;
  int meldablePoints = 0;
  for (int i = 0; i < kNumberOfTestableCombi; ++i) {
    const CardList& entry = allTestableCombi[i];
    compatible[i] = 0;
    if (entry.empty()) {
      cardMask[i] = 0;
      points[i] = 0;
      continue;
    }
    std::uint64_t mask = 0;
    int sum = 0;
    for (int c : entry) {
      const int p = cards[c].cardPoints;
      mask |= bit(c);
      sum += p;
      if (!(meldableCards & bit(c))) meldablePoints += p;
      meldableCards |= bit(c);
    }
    cardMask[i] = mask;
    points[i] = sum;
    present |= bit(i);
  }

  for (std::uint64_t as = present; as; as &= as - 1) {
    const int a = lowest(as);
    for (std::uint64_t bs = present & above(a); bs; bs &= bs - 1) {
      const int b = lowest(bs);
      if (!(cardMask[a] & cardMask[b])) {
        compatible[a] |= bit(b);
        compatible[b] |= bit(a);
      }
    }
  }

  // Strictly more points replace the leader, so the first of equals stays. A pair is always
  // beaten by a triple that extends it, and a single by a pair, so those are only looked at when
  // nothing extends them. Once every card that lies in some candidate is melded nothing can do
  // better, and the rest of the walk would only meet equals.
  winner = {-1, -1, -1, 0};
  int most = 0;
  for (std::uint64_t as = present; as && most < meldablePoints; as &= as - 1) {
    const int a = lowest(as);
    const std::uint64_t seconds = compatible[a] & above(a);
    for (std::uint64_t bs = seconds; bs && most < meldablePoints; bs &= bs - 1) {
      const int b = lowest(bs);
      const std::uint64_t thirds = compatible[a] & compatible[b] & above(b);
      if (thirds) {
        int third = lowest(thirds);
        for (std::uint64_t ks = thirds & (thirds - 1); ks; ks &= ks - 1) {
          const int k = lowest(ks);
          if (points[k] > points[third]) third = k;
        }
        const int total = points[a] + points[b] + points[third];
        if (total > most) {
          most = total;
          winner = {a, b, third, total};
        }
      } else if (points[a] + points[b] > most) {
        most = points[a] + points[b];
        winner = {a, b, -1, most};
      }
    }
    if (!seconds && points[a] > most) {
      most = points[a];
      winner = {a, -1, -1, most};
    }
  }
}

// Records whose first member is `first`: (first, j, k) for every k that fits both, then
// (first, j, -1), for every j that fits, and last (first, -1, -1).
int ValidatedCombi::recordsOf(int first) const {
  int n = 1;
  for (std::uint64_t js = compatible[first]; js; js &= js - 1) {
    n += 1 + std::popcount(compatible[first] & compatible[lowest(js)]);
  }
  return n;
}

int ValidatedCombi::size() const {
  int n = 0;
  for (std::uint64_t is = present; is; is &= is - 1) n += recordsOf(lowest(is));
  return n;
}

int ValidatedCombi::indexOf(const CombiRecord& record) const {
  const int a = record[0];
  const int b = record[1];
  const int c = record[2];
  int index = 0;
  for (std::uint64_t is = present & below(a); is; is &= is - 1) index += recordsOf(lowest(is));
  if (b < 0) return index + recordsOf(a) - 1;
  for (std::uint64_t js = compatible[a] & below(b); js; js &= js - 1) {
    index += 1 + std::popcount(compatible[a] & compatible[lowest(js)]);
  }
  const std::uint64_t thirds = compatible[a] & compatible[b];
  return index + std::popcount(c < 0 ? thirds : thirds & below(c));
}

}  // namespace game
