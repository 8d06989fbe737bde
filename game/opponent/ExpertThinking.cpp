/*
 * Keeps at most one deliberation in progress, plays it in small portions and turns it into a
 * decision on request. begin fills the slot, replacing what was there, and advance plays a
 * portion. decide empties the slot and uses that work only if observation, seed and sample count
 * all match, otherwise it starts afresh within its own call.
 */
#include "game/opponent/ExpertThinking.h"

#include "platform/log/Log.h"

namespace game {

namespace {

// A field added to Observation that can change a decision must be compared here too, or work begun
// for a different position would be reused.
bool sameObservation(const strategy::Observation& a, const strategy::Observation& b) {
  return a.phase == b.phase && a.hand == b.hand && a.discardPile == b.discardPile &&
         a.otherTook == b.otherTook && a.otherPassed == b.otherPassed &&
         a.otherDiscarded == b.otherDiscarded && a.ownDiscarded == b.ownDiscarded &&
         a.justTaken == b.justTaken && a.stockOnly == b.stockOnly && a.stockCount == b.stockCount &&
         a.otherLevel == b.otherLevel && a.ownScore == b.ownScore && a.otherScore == b.otherScore;
}

}  // namespace

void ExpertThinking::begin(const strategy::Observation& observation, std::uint64_t seed,
                           const strategy::Settings& settings) {
  begun.emplace(Begun{observation, seed, settings.samples,
                      strategy::Deliberation(observation, seed, settings)});
}

bool ExpertThinking::advance() {
  if (!begun || begun->deliberation.done()) return false;
  return !begun->deliberation.advance(kSamplesPerFrame);
}

strategy::Decision ExpertThinking::decide(const strategy::Observation& observation,
                                          std::uint64_t seed, const strategy::Settings& settings) {
  std::optional<Begun> work = std::move(begun);
  // A moved-from optional still holds a value; the reset is what makes advance return false
  // afterwards.
  begun.reset();
  const bool same = work && work->seed == seed && work->samples == settings.samples &&
                    sameObservation(work->observation, observation);
  if (!same) {
    work.emplace(Begun{observation, seed, settings.samples,
                       strategy::Deliberation(observation, seed, settings)});
  }
  // Read before the next line plays the rest, so a matching but half-played deliberation counts as
  // not ready.
  ready = same && work->deliberation.done();
  if (!work->deliberation.done()) work->deliberation.advance(settings.samples);
  strategy::Decision decision = work->deliberation.assessment().best();
  if (!strategy::isLegal(observation, decision)) {
    // The rules' first choice rather than a move the table cannot make.
    platform::debugLog("the expert's decision is not a legal one; it plays the first legal one");
    decision = strategy::legalDecisions(observation).front();
  }
  return decision;
}

}  // namespace game
