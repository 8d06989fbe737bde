#include "game/scoring/StoredRanges.h"

#include <limits>

#include "game/scoring/Statistics.h"
#include "game/ui/PlayOptions.h"

namespace game {

std::optional<platform::Preferences::Range> storedValueRange(const std::string& key) {
  // The opponent ends a match at 100, the main player above 100.
  if (key == "scoreMP") return platform::Preferences::Range{0, 100 + kMostHandScore};
  if (key == "scoreMO") return platform::Preferences::Range{0, 99 + kMostHandScore};
  // The expert's two flags: the option, and the match in play.
  if (key == kExpertOpponentKey || key == kMatchExpertKey)
    return platform::Preferences::Range{0, 1};
  // Every statistic counts hands or matches, or adds up points won.
  if (key.starts_with(kStatisticsPrefix)) {
    return platform::Preferences::Range{0, std::numeric_limits<int>::max()};
  }
  return std::nullopt;
}

}  // namespace game
