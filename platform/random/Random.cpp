/*
 * Hands out integers from a half-open range and records the latest ones given. Random::range
 * passes a non-empty range to the current source, which either reduces Mersenne Twister words or
 * reads scripted values, then appends the answer to a bounded record. Swapping the source leaves
 * that record alone, so it can mix draws from several sources. A seeded stream is described by its
 * seed and its count of consumed words, which is enough to rebuild it.
 */
#include "platform/random/Random.h"

#include <string>

#include "platform/log/Log.h"

namespace platform {

namespace {

// Built by appending: g++ 12 warns falsely (-Wrestrict) on "[" + std::to_string(...).
std::string rangeText(int minInclusive, int maxExclusive) {
  std::string text = "[";
  text += std::to_string(minInclusive);
  text += ", ";
  text += std::to_string(maxExclusive);
  text += ")";
  return text;
}

}  // namespace

SeededSource::SeededSource(RandomState state)
    : initialSeed(state.seed), engine(state.seed), wordsDrawn(state.wordsDrawn) {
  // Skips the words already consumed, so a state of {7, 3} continues with the fourth word of seed
  // 7.
  engine.discard(state.wordsDrawn);
}

std::uint32_t SeededSource::word() {
  // Counts the words that next() rejects as well; counting draws instead would resume a stream at
  // the wrong place.
  ++wordsDrawn;
  return static_cast<std::uint32_t>(engine());
}

int SeededSource::next(int minInclusive, int maxExclusive) {
  // Widening first keeps the subtraction from overflowing int on a range such as INT_MIN to
  // INT_MAX. The span must not be zero, since it is a divisor below.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Reject the top words that would make some values more likely than others.
  const std::uint64_t words = std::uint64_t{1} << 32;
  // For a span of 6, 2^32 % 6 is 4, so the limit is 4294967292 and the top four words are drawn
  // again.
  const std::uint64_t limit = words - words % span;
  std::uint64_t drawn = word();
  while (drawn >= limit) {
    drawn = word();
  }
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(drawn % span));
}

ReplaySource::ReplaySource(std::vector<int> values, OnMismatch onMismatch,
                           std::uint32_t fallbackSeed)
    : values(std::move(values)), onMismatch(onMismatch), fallback(fallbackSeed) {}

int ReplaySource::next(int minInclusive, int maxExclusive) {
  const std::string asked = rangeText(minInclusive, maxExclusive);
  if (position >= values.size()) {
    return fallBack(minInclusive, maxExclusive,
                    "replay: draw " + std::to_string(position + 1) + " over " + asked +
                        " asked after all " + std::to_string(values.size()) + " scripted values");
  }
  // The position moves on even when the value is refused, so in the fallback mode a misfit uses up
  // one script entry and the next draw reads the following one.
  const int value = values[position++];
  if (value < minInclusive || value >= maxExclusive) {
    return fallBack(minInclusive, maxExclusive,
                    "replay: scripted value " + std::to_string(value) + " of draw " +
                        std::to_string(position) + " lies outside " + asked);
  }
  return value;
}

int ReplaySource::fallBack(int minInclusive, int maxExclusive, const std::string& why) {
  if (onMismatch == OnMismatch::Throw) {
    throw ReplayError(why);
  }
  debugLog(why + "; drawing from the seeded fallback");
  return fallback.next(minInclusive, maxExclusive);
}

Random::Random() : Random(std::random_device{}()) {}

Random::Random(std::uint32_t seed) : source(std::make_unique<SeededSource>(seed)) {}

Random::Random(std::unique_ptr<RandomSource> source) { setSource(std::move(source)); }

int Random::range(int minInclusive, int maxExclusive) {
  int value = minInclusive;
  if (maxExclusive > minInclusive) {
    value = source->next(minInclusive, maxExclusive);
  } else if (maxExclusive < minInclusive) {
    debugLog("random: reversed range " + rangeText(minInclusive, maxExclusive) +
             " gives its lower bound");
  }
  // Empty and reversed ranges are recorded too, but a draw whose source throws is not.
  record.push_back({minInclusive, maxExclusive, value});
  if (record.size() > kDrawsKept) {
    record.pop_front();
  }
  return value;
}

void Random::setSeed(std::uint32_t seed) { source = std::make_unique<SeededSource>(seed); }

void Random::setSource(std::unique_ptr<RandomSource> newSource) {
  // Replacing null here lets range() call the source without a check.
  if (!newSource) {
    debugLog("random: no source given; using a freshly seeded one");
    newSource = std::make_unique<SeededSource>(std::random_device{}());
  }
  source = std::move(newSource);
}

std::optional<std::uint32_t> Random::seed() const {
  if (const auto* seeded = dynamic_cast<const SeededSource*>(source.get())) {
    return seeded->seed();
  }
  return std::nullopt;
}

std::optional<RandomState> Random::state() const {
  if (const auto* seeded = dynamic_cast<const SeededSource*>(source.get())) {
    return seeded->state();
  }
  return std::nullopt;
}

void Random::restore(RandomState state) { source = std::make_unique<SeededSource>(state); }

std::vector<int> Random::valuesOf(const std::deque<RandomDraw>& draws) {
  std::vector<int> values;
  for (const RandomDraw& draw : draws) {
    // Empty ranges never reach the source, so a replay must not supply them.
    if (draw.maxExclusive > draw.minInclusive) {
      values.push_back(draw.value);
    }
  }
  return values;
}

}  // namespace platform
