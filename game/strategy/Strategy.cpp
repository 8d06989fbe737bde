#include "game/strategy/Strategy.h"

#include <algorithm>

#include "game/strategy/Melds.h"
#include "game/strategy/Playout.h"
#include "game/strategy/Rules.h"

namespace strategy {

double Assessment::pointsOf(const Decision& decision) const {
  for (const Choice& choice : choices) {
    if (choice.decision == decision) return choice.points;
  }
  return 0.0;
}

std::vector<Decision> legalDecisions(const Observation& observation) {
  using Kind = Decision::Kind;
  const int top = observation.discardPile.empty() ? -1 : observation.discardPile.back();
  std::vector<Decision> decisions;
  switch (observation.phase) {
    case Phase::Offer:
      decisions.push_back({Kind::Pass});
      if (top >= 0) decisions.push_back({Kind::TakeFaceUp, top});
      break;
    case Phase::Draw:
      decisions.push_back({Kind::DrawStock});
      if (top >= 0 && !observation.stockOnly) decisions.push_back({Kind::TakeDiscard, top});
      break;
    case Phase::Discard: {
      for (int card : observation.hand) {
        if (card != observation.justTaken) decisions.push_back({Kind::Discard, card});
      }
      const KnockTest knock = knockTestOf(observation.hand);
      if (knock.allowed) decisions.push_back({Kind::Knock, knock.discard});
      break;
    }
  }
  return decisions;
}

bool isLegal(const Observation& observation, const Decision& decision) {
  const std::vector<Decision> decisions = legalDecisions(observation);
  return std::find(decisions.begin(), decisions.end(), decision) != decisions.end();
}

namespace {

std::uint64_t mix(std::uint64_t x) { return mixBits(x); }

int bitIndexOf(int face) { return face / 13 * kLane + face % 13; }

// The cards the other player is known to hold: those it took from the discard pile and has not
// let go since (a card it took more often than it discarded, and that is neither in the pile nor
// in this player's hand).
Cards knownOtherCards(const Observation& seen, Cards own, Cards pile) {
  Cards known = 0;
  for (int card : seen.otherTook) {
    const auto taken = std::count(seen.otherTook.begin(), seen.otherTook.end(), card);
    const auto given = std::count(seen.otherDiscarded.begin(), seen.otherDiscarded.end(), card);
    if (taken > given && (own & bitOf(card)) == 0 && (pile & bitOf(card)) == 0) {
      known |= bitOf(card);
    }
  }
  return known;
}

}  // namespace

struct Deliberation::Work {
  Observation observation;
  std::uint64_t seed = 0;
  Settings settings;
  std::vector<Decision> decisions;
  std::vector<double> totals;
  int played = 0;

  // What every sample shares.
  Playout start;
  Cards knownOther = 0;
  std::vector<std::int8_t> unseen;
  int otherUnknown = 0;
  int stockCount = 0;
  // The other's turns so far: one a card it discarded.
  int otherTurns = 0;

  void prepare();
  void playSample(int sample);
  int playChoice(const Decision& decision, Playout playout, Stream& stream) const;
};

void Deliberation::Work::prepare() {
  const Observation& seen = observation;
  Cards own = 0;
  for (int card : seen.hand) own |= bitOf(card);
  Cards pile = 0;
  start.pileCount = 0;
  for (int card : seen.discardPile) {
    pile |= bitOf(card);
    start.pile[start.pileCount++] = static_cast<std::int8_t>(bitIndexOf(card));
  }
  knownOther = knownOtherCards(seen, own, pile);
  start.hands = {own, knownOther};
  start.otherLevel = seen.otherLevel;
  start.otherRound = static_cast<int>(seen.otherDiscarded.size()) + 1;
  for (int face = 0; face < 52; ++face) {
    if (((own | pile | knownOther) & bitOf(face)) == 0) {
      unseen.push_back(static_cast<std::int8_t>(bitIndexOf(face)));
    }
  }
  otherUnknown = std::clamp(10 - countOf(knownOther), 0, static_cast<int>(unseen.size()));
  otherTurns = static_cast<int>(seen.otherDiscarded.size());
  stockCount = std::clamp(seen.stockCount, 0, static_cast<int>(unseen.size()) - otherUnknown);

  // A card it let go itself is never taken back: two players who trade the same cards to and fro
  // would never draw from the stock, and the hand would never end. Each card is thus taken at
  // most once a hand, so the stock always runs down.
  if (!seen.discardPile.empty() && std::find(seen.ownDiscarded.begin(), seen.ownDiscarded.end(),
                                             seen.discardPile.back()) != seen.ownDiscarded.end()) {
    std::erase_if(decisions,
                  [](const Decision& d) { return d.kind == Decision::Kind::TakeDiscard; });
  }
  // Discards: the ones that keep the least deadwood, as many as the settings weigh; the knock
  // always.
  if (seen.phase == Phase::Discard && settings.discardCandidates > 0) {
    std::vector<Decision> discards;
    std::vector<Decision> rest;
    for (const Decision& decision : decisions) {
      (decision.kind == Decision::Kind::Discard ? discards : rest).push_back(decision);
    }
    auto keptDeadwood = [&](const Decision& d) { return deadwoodOf(own & ~bitOf(d.card)); };
    std::stable_sort(discards.begin(), discards.end(), [&](const Decision& a, const Decision& b) {
      const int ka = keptDeadwood(a);
      const int kb = keptDeadwood(b);
      return ka != kb ? ka < kb : pointsOfFace(a.card) > pointsOfFace(b.card);
    });
    if (static_cast<int>(discards.size()) > settings.discardCandidates) {
      discards.resize(settings.discardCandidates);
    }
    // Back in the order of legalDecisions.
    std::vector<Decision> kept;
    for (const Decision& decision : decisions) {
      if (decision.kind != Decision::Kind::Discard ||
          std::find(discards.begin(), discards.end(), decision) != discards.end()) {
        kept.push_back(decision);
      }
    }
    decisions = kept;
  }
  totals.assign(decisions.size(), 0.0);
}

int Deliberation::Work::playChoice(const Decision& decision, Playout playout,
                                   Stream& stream) const {
  using Kind = Decision::Kind;
  switch (decision.kind) {
    case Kind::Pass:
      // Passed second: the other, offered first, draws from the stock pile.
      if (!observation.otherPassed.empty()) return playout.afterDrawing(1, stream);
      return playout.offerTo(1, true, stream);
    case Kind::TakeFaceUp:
    case Kind::TakeDiscard:
      return playout.afterTaking(0, stream);
    case Kind::DrawStock:
      return playout.afterDrawing(0, stream);
    case Kind::Discard:
      playout.justTaken = -1;
      return playout.afterDiscard(0, bitIndexOf(decision.card), stream);
    case Kind::Knock: {
      Cards hand = playout.hands[0];
      if (decision.card >= 0) hand &= ~bitOf(decision.card);
      return knockPoints(hand, playout.hands[1]);
    }
  }
  return 0;
}

void Deliberation::Work::playSample(int sample) {
  const std::uint64_t sampleSeed = mix(seed ^ mix(static_cast<std::uint64_t>(sample) + 1));
  Stream deal(sampleSeed);
  std::vector<std::int8_t> cards = unseen;
  for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i) {
    std::swap(cards[i], cards[deal.below(i + 1)]);
  }
  Playout playout = start;
  for (int i = 0; i < otherUnknown; ++i) playout.hands[1] |= Cards{1} << cards[i];
  // The other hand has been built over the other's turns, not dealt at random: for each of its
  // discards so far, it draws one more unseen card and lets its highest unmatched one go (back
  // among the unseen cards, since its real discards are known).
  const int pool = static_cast<int>(cards.size());
  for (int turn = 0; turn < otherTurns && otherUnknown > 0 && pool > otherUnknown; ++turn) {
    const int pick = otherUnknown + deal.below(pool - otherUnknown);
    const Cards drawn = Cards{1} << cards[pick];
    const Cards eleven = playout.hands[1] | drawn;
    const Melding melding = bestMelding(eleven);
    const int letGo = highestBit(eleven & ~melding.melded & ~knownOther);
    if (letGo < 0 || (Cards{1} << letGo) == drawn) continue;
    playout.hands[1] = eleven & ~(Cards{1} << letGo);
    for (int i = 0; i < otherUnknown; ++i) {
      if (cards[i] == letGo) std::swap(cards[i], cards[pick]);
    }
  }
  playout.stockCount = stockCount;
  for (int i = 0; i < stockCount; ++i) playout.stock[i] = cards[otherUnknown + i];
  const std::uint64_t playSeed = mix(sampleSeed ^ 0x5bd1e995ull);
  for (std::size_t i = 0; i < decisions.size(); ++i) {
    // The same stream for every choice, so they meet the same luck.
    Stream stream(playSeed);
    totals[i] += playChoice(decisions[i], playout, stream);
  }
}

Deliberation::Deliberation(const Observation& observation, std::uint64_t seed,
                           const Settings& settings)
    : work(std::make_unique<Work>()) {
  work->observation = observation;
  work->seed = seed;
  work->settings = settings;
  work->decisions = legalDecisions(observation);
  work->prepare();
}

Deliberation::~Deliberation() = default;
Deliberation::Deliberation(Deliberation&&) noexcept = default;
Deliberation& Deliberation::operator=(Deliberation&&) noexcept = default;

bool Deliberation::done() const { return work->played >= work->settings.samples; }

bool Deliberation::advance(int samples) {
  for (; samples > 0 && !done(); --samples) {
    if (work->decisions.size() > 1) work->playSample(work->played);
    ++work->played;
  }
  return done();
}

Assessment Deliberation::assessment() const {
  Assessment assessment;
  for (std::size_t i = 0; i < work->decisions.size(); ++i) {
    const double points = work->played > 0 ? work->totals[i] / work->played : 0.0;
    assessment.choices.push_back({work->decisions[i], points});
  }
  std::stable_sort(assessment.choices.begin(), assessment.choices.end(),
                   [](const Choice& a, const Choice& b) { return a.points > b.points; });
  // A gin is taken at once: playing on for a big gin wins six points more at best and risks the
  // hand, whatever a few samples say.
  const Observation& seen = work->observation;
  for (std::size_t i = 1; i < assessment.choices.size(); ++i) {
    const Decision& decision = assessment.choices[i].decision;
    if (decision.kind == Decision::Kind::Knock) {
      Cards kept = 0;
      for (int card : seen.hand) {
        if (card != decision.card) kept |= bitOf(card);
      }
      if (deadwoodOf(kept) == 0) {
        std::rotate(assessment.choices.begin(), assessment.choices.begin() + i,
                    assessment.choices.begin() + i + 1);
      }
    }
  }
  return assessment;
}

Assessment assess(const Observation& observation, std::uint64_t seed, const Settings& settings) {
  Deliberation deliberation(observation, seed, settings);
  deliberation.advance(settings.samples);
  return deliberation.assessment();
}

Decision decide(const Observation& observation, std::uint64_t seed, const Settings& settings) {
  return assess(observation, seed, settings).best();
}

std::uint64_t decisionSeed(std::uint32_t gameSeed, std::uint64_t handWords, int move, int seat) {
  std::uint64_t x = mix(gameSeed);
  x = mix(x ^ handWords);
  x = mix(x ^ static_cast<std::uint64_t>(move));
  return mix(x ^ static_cast<std::uint64_t>(seat));
}

}  // namespace strategy
