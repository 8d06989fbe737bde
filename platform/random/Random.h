#pragma once
// Random integers over a half-open range, as the game asks for them
// (`Random.Range(0, i)` in the shuffle, the opponent's random discard, the
// first song). The draws come from an injectable source: a seeded generator by
// default, or a replay of scripted values in tests. The latest kDrawsKept
// draws are recorded (range asked, value given), so a run of a few hands can
// be replayed draw for draw and a long one holds no more than a short one.
// A seeded stream tells where it stands (RandomState), so it can be taken up again at that very
// draw by another run.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Where the numbers come from. `next` is only called with min < max and must
// return a value in [min, max).
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int next(int minInclusive, int maxExclusive) = 0;
};

// Where a seeded stream stands: its seed and how many 32-bit words it has given since.
struct RandomState {
  std::uint32_t seed = 0;
  std::uint64_t wordsDrawn = 0;
  bool operator==(const RandomState&) const = default;
};

// std::mt19937 (whose output the standard fixes) with our own unbiased range
// reduction instead of std::uniform_int_distribution (whose algorithm it does
// not), so a seed gives the same draws with every standard library.
class SeededSource : public RandomSource {
 public:
  explicit SeededSource(std::uint32_t seed) : initialSeed(seed), engine(seed) {}
  // The stream of `state.seed` with its first `state.wordsDrawn` words already given.
  explicit SeededSource(RandomState state);
  int next(int minInclusive, int maxExclusive) override;
  std::uint32_t seed() const { return initialSeed; }
  RandomState state() const { return {initialSeed, wordsDrawn}; }

 private:
  std::uint32_t word();

  std::uint32_t initialSeed;
  std::mt19937 engine;
  std::uint64_t wordsDrawn = 0;
};

// Thrown by a ReplaySource in the Throw mode.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Returns scripted values in order. When the script is exhausted, or a value
// lies outside the range asked, it either throws ReplayError (the default,
// for tests: a wrong script fails loudly at the draw that went wrong) or logs
// a line and draws from a seeded fallback instead (for tools replaying a run).
class ReplaySource : public RandomSource {
 public:
  enum class OnMismatch { Throw, LogAndFallBack };

  explicit ReplaySource(std::vector<int> values, OnMismatch onMismatch = OnMismatch::Throw,
                        std::uint32_t fallbackSeed = 1);
  int next(int minInclusive, int maxExclusive) override;

  std::size_t used() const { return position; }
  std::size_t remaining() const { return values.size() - position; }

 private:
  int fallBack(int minInclusive, int maxExclusive, const std::string& why);

  std::vector<int> values;
  std::size_t position = 0;
  OnMismatch onMismatch;
  SeededSource fallback;
};

struct RandomDraw {
  int minInclusive = 0;
  int maxExclusive = 0;
  int value = 0;
  bool operator==(const RandomDraw&) const = default;
};

class Random {
 public:
  // Draws kept in the record (a hand takes about sixty).
  static constexpr std::size_t kDrawsKept = 4096;

  // Seeded from std::random_device; `seed()` tells which seed, so a run can be repeated.
  Random();
  explicit Random(std::uint32_t seed);
  explicit Random(std::unique_ptr<RandomSource> source);

  // A value in [minInclusive, maxExclusive). An empty range (max <= min) gives
  // minInclusive without asking the source, so the draws that follow do not shift.
  int range(int minInclusive, int maxExclusive);

  void setSeed(std::uint32_t seed);
  void setSource(std::unique_ptr<RandomSource> source);
  // The seed of the current source, when it is a seeded one.
  std::optional<std::uint32_t> seed() const;
  // Where the current source stands, when it is a seeded one; restore() takes a seeded stream up
  // again there, so the draws that follow are those that followed then.
  std::optional<RandomState> state() const;
  void restore(RandomState state);

  // The latest draws, oldest first.
  const std::deque<RandomDraw>& draws() const { return record; }
  void clearDraws() { record.clear(); }

  // The values of recorded draws, ready for a ReplaySource.
  static std::vector<int> valuesOf(const std::deque<RandomDraw>& draws);

 private:
  std::unique_ptr<RandomSource> source;
  std::deque<RandomDraw> record;
};

}  // namespace platform
