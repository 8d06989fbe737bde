#pragma once
// The expert opponent's thinking: one decision's deliberation, begun before the decision is due
// (during the deal for the offer, during its turn's wait for the draw) and played a few samples a
// frame, so that no frame holds the whole of it. The decision itself is always the strategy's for
// the observation and seed it is asked with: a deliberation begun for another is dropped and the
// decision thought over at once.

#include <cstdint>
#include <optional>

#include "game/strategy/Strategy.h"

namespace game {

class ExpertThinking {
 public:
  // Samples played in a frame while thinking ahead.
  static constexpr int kSamplesPerFrame = 24;

  void begin(const strategy::Observation& observation, std::uint64_t seed,
             const strategy::Settings& settings);
  // Plays this frame's samples; false once there is nothing left to think over.
  bool advance();
  // The decision for `observation` now, from the work begun for it if any. Always a legal one.
  strategy::Decision decide(const strategy::Observation& observation, std::uint64_t seed,
                            const strategy::Settings& settings);
  // The last decision had been thought over to its end before it was asked for.
  bool lastDecisionWasReady() const { return ready; }

 private:
  struct Begun {
    strategy::Observation observation;
    std::uint64_t seed = 0;
    int samples = 0;
    strategy::Deliberation deliberation;
  };
  std::optional<Begun> begun;
  bool ready = false;
};

}  // namespace game
