#pragma once
// The sound's own random source: a fixed seed gives the same clips on every run and
// every platform, which a standard-library engine does not promise.

#include <cstdint>

namespace content {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state(seed) {}

  // splitmix64: tiny, fast and well mixed even for seeds 0, 1, 2, ...
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  float uniform() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
  // Uniform in [-1, 1): white noise.
  float bipolar() { return uniform() * 2.0f - 1.0f; }
  float between(float low, float high) { return low + (high - low) * uniform(); }
  // Uniform integer in [0, count); count must be positive.
  int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }
  bool chance(float probability) { return uniform() < probability; }

 private:
  std::uint64_t state;
};

}  // namespace content
