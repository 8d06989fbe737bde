#include "game/strategy/Strategy.h"

#include <algorithm>

#include "game/strategy/Melds.h"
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

struct Deliberation::Work {
  Observation observation;
  std::uint64_t seed = 0;
  Settings settings;
  std::vector<Decision> decisions;
  std::vector<double> totals;
  int played = 0;
};

Deliberation::Deliberation(const Observation& observation, std::uint64_t seed,
                           const Settings& settings)
    : work(std::make_unique<Work>()) {
  work->observation = observation;
  work->seed = seed;
  work->settings = settings;
  work->decisions = legalDecisions(observation);
  work->totals.assign(work->decisions.size(), 0.0);
}

Deliberation::~Deliberation() = default;
Deliberation::Deliberation(Deliberation&&) noexcept = default;
Deliberation& Deliberation::operator=(Deliberation&&) noexcept = default;

bool Deliberation::done() const { return work->played >= work->settings.samples; }

bool Deliberation::advance(int samples) {
  work->played = std::min(work->settings.samples, work->played + std::max(0, samples));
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
  auto mix = [](std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  };
  std::uint64_t x = mix(gameSeed);
  x = mix(x ^ handWords);
  x = mix(x ^ static_cast<std::uint64_t>(move));
  return mix(x ^ static_cast<std::uint64_t>(seat));
}

}  // namespace strategy
