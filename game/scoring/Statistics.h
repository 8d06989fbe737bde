#pragma once
// The player's statistics, counted from the main player's side and kept in the preference store
// under keys of our own: "stats.<key>" over every opponent, "stats.opponent<i>.<key>" against
// roster entry i and "stats.expert.<key>" against the expert (whichever roster entry it played
// as: its hands count in the totals and its own row, in no roster entry's). A hand counts when its
// points are stored, by the same write of the store; a match counts when it ends, never when a new
// game abandons it. Best and average hand score are over the hands the main player won. A hint
// counts when the HINT button gives it, in the row of the opponent in play.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scoring/HandResult.h"
#include "game/table/OpponentDetails.h"

namespace platform {
class Preferences;
}

namespace game {

inline constexpr std::string_view kStatisticsPrefix = "stats.";

// Counters stop at the largest int rather than wrap.
struct Statistics {
  int handsPlayed = 0;
  int handsWon = 0;
  int handsLost = 0;
  int handsDrawn = 0;
  // Hands the main player knocked and won, gins included.
  int knocksWon = 0;
  int gins = 0;
  int bigGins = 0;
  // The opponent's knocks the main player won, and the main player's the opponent won.
  int undercutsWon = 0;
  int undercutsSuffered = 0;
  int matchesWon = 0;
  int matchesLost = 0;
  int bestHandScore = 0;
  // The points of every hand won, for the average.
  int pointsWon = 0;
  // The hints the HINT button gave.
  int hintsUsed = 0;

  // None before the first hand won.
  std::optional<double> averageHandScore() const;

  friend bool operator==(const Statistics&, const Statistics&) = default;
};

struct StatisticsField {
  const char* key;
  int Statistics::*value;
};
extern const std::array<StatisticsField, 14> kStatisticsFields;

// What the continue press stores of a hand: its result and bonus, who knocked (ignored for a draw)
// and its score.
struct HandOutcome {
  HandResult handResult = HandResult::NotDecided;
  BonusType bonusType = BonusType::None;
  bool mainPlayerKnocked = false;
  int handScore = 0;
};

// The expert's row, where a roster index names an opponent's.
inline constexpr int kExpertStatistics = -1;

// Both add to the totals over every opponent and to the opponent's own (a roster index, or
// kExpertStatistics). The caller holds the store's batch that also writes the hand's points.
void recordHandInStatistics(platform::Preferences& preferences, int opponent,
                            const HandOutcome& hand);
void recordMatchInStatistics(platform::Preferences& preferences, int opponent, bool mainPlayerWon);
// One hint, over every opponent and against `opponent`, or the expert's when `expert`.
void recordHintInStatistics(platform::Preferences& preferences, int opponent, bool expert);

// Over every opponent, or against one (a roster index, or kExpertStatistics).
Statistics readStatistics(const platform::Preferences& preferences,
                          std::optional<int> opponent = std::nullopt);

// Every statistics key goes, in one write.
void resetStatistics(platform::Preferences& preferences);

// The keys of kStatisticsFields with "averageHandScore" (null before a hand is won),
// "perOpponent": the same for each roster entry, by name, and "expert": the same for the expert,
// once the store holds a statistic of it.
nlohmann::json dumpStatistics(const platform::Preferences& preferences,
                              const std::vector<OpponentDetails>& roster);

}  // namespace game
