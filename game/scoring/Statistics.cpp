/*
 * Counts hands, matches and hints into rows of the preference store and turns those rows back into
 * Statistics values or JSON. A row is a key prefix and the field table supplies the rest of each
 * key, so reading, writing and dumping walk the same list. A hand or match is recorded by reading
 * a row, adding to it and writing it back whole, for the totals and then for the opponent in play,
 * with one batch open around both.
 */
#include "game/scoring/Statistics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/gameManagerScript.h"
#include "game/scoring/HandResult.h"
#include "platform/prefs/Preferences.h"

namespace game {

// A counter left out of this table is neither read, stored nor dumped. The keys are also the
// stored names, so renaming one leaves its old count behind.
const std::array<StatisticsField, 14> kStatisticsFields{{
    {"handsPlayed", &Statistics::handsPlayed},
    {"handsWon", &Statistics::handsWon},
    {"handsLost", &Statistics::handsLost},
    {"handsDrawn", &Statistics::handsDrawn},
    {"knocksWon", &Statistics::knocksWon},
    {"gins", &Statistics::gins},
    {"bigGins", &Statistics::bigGins},
    {"undercutsWon", &Statistics::undercutsWon},
    {"undercutsSuffered", &Statistics::undercutsSuffered},
    {"matchesWon", &Statistics::matchesWon},
    {"matchesLost", &Statistics::matchesLost},
    {"bestHandScore", &Statistics::bestHandScore},
    {"pointsWon", &Statistics::pointsWon},
    {"hintsUsed", &Statistics::hintsUsed},
}};

namespace {

std::string prefixOf(std::optional<int> opponent) {
  std::string prefix(kStatisticsPrefix);
  // An empty optional equals no int, so the totals fall through both tests and keep the bare
  // "stats.". The expert comes first because its -1 would otherwise name a row "opponent-1.".
  if (opponent == kExpertStatistics) {
    prefix += "expert.";
  } else if (opponent) {
    prefix += "opponent" + std::to_string(*opponent) + ".";
  }
  return prefix;
}

void write(platform::Preferences& preferences, const std::string& prefix,
           const Statistics& statistics) {
  for (const StatisticsField& field : kStatisticsFields) {
    preferences.setInt(prefix + field.key, statistics.*field.value);
  }
}

nlohmann::json toJson(const Statistics& statistics) {
  nlohmann::json out;
  for (const StatisticsField& field : kStatisticsFields) out[field.key] = statistics.*field.value;
  const std::optional<double> average = statistics.averageHandScore();
  out["averageHandScore"] = average ? nlohmann::json(*average) : nlohmann::json(nullptr);
  return out;
}

// A stored counter may already be anywhere in range.
void add(int& counter, int amount = 1) {
  // The sum is made in 64 bits, since 2147483647 + 1 would overflow an int before the clamp could
  // act.
  counter = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{counter} + amount,
                                                      std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

void addHand(Statistics& s, const HandOutcome& hand) {
  add(s.handsPlayed);
  if (hand.handResult == HandResult::Draw) {
    add(s.handsDrawn);
    // A draw stops here; going on would count it as lost too, because won is false for it.
    return;
  }
  const bool won = hand.handResult == HandResult::MainPlayerWins;
  if (won) {
    add(s.handsWon);
    s.bestHandScore = std::max(s.bestHandScore, hand.handScore);
    add(s.pointsWon, hand.handScore);
  } else {
    add(s.handsLost);
  }
  // A won gin or big gin counts twice over: in knocksWon and in its own counter.
  if (hand.mainPlayerKnocked && won) {
    add(s.knocksWon);
    if (hand.bonusType == BonusType::Gin) add(s.gins);
    if (hand.bonusType == BonusType::BigGin) add(s.bigGins);
  }
  if (!hand.mainPlayerKnocked && won) add(s.undercutsWon);
  if (hand.mainPlayerKnocked && !won) add(s.undercutsSuffered);
}

}  // namespace

std::optional<double> Statistics::averageHandScore() const {
  if (handsWon == 0) return std::nullopt;
  // The cast comes before the division: 45 points over 2 wins give 22.5, not 22.
  return static_cast<double>(pointsWon) / handsWon;
}

Statistics readStatistics(const platform::Preferences& preferences, std::optional<int> opponent) {
  const std::string prefix = prefixOf(opponent);
  Statistics statistics;
  for (const StatisticsField& field : kStatisticsFields) {
    statistics.*field.value = preferences.getInt(prefix + field.key, 0);
  }
  return statistics;
}

void recordHandInStatistics(platform::Preferences& preferences, int opponent,
                            const HandOutcome& hand) {
  // addHand would take an undecided hand for a loss, so it is turned away before anything is
  // written.
  if (hand.handResult == HandResult::NotDecided) return;
  platform::Preferences::Batch batch(preferences);
  for (const std::optional<int> who : {std::optional<int>{}, std::optional<int>{opponent}}) {
    Statistics statistics = readStatistics(preferences, who);
    addHand(statistics, hand);
    write(preferences, prefixOf(who), statistics);
  }
}

void recordMatchInStatistics(platform::Preferences& preferences, int opponent, bool mainPlayerWon) {
  platform::Preferences::Batch batch(preferences);
  for (const std::optional<int> who : {std::optional<int>{}, std::optional<int>{opponent}}) {
    Statistics statistics = readStatistics(preferences, who);
    add(mainPlayerWon ? statistics.matchesWon : statistics.matchesLost);
    write(preferences, prefixOf(who), statistics);
  }
}

void recordHintInStatistics(platform::Preferences& preferences, int opponent, bool expert) {
  platform::Preferences::Batch batch(preferences);
  const std::string own = expert ? std::string(kStatisticsPrefix) + "expert." : prefixOf(opponent);
  for (const std::string& prefix : {prefixOf(std::nullopt), own}) {
    // Only this one key of each row is rewritten; its ending must match the table's entry or
    // readStatistics would miss the count.
    const std::string key = prefix + "hintsUsed";
    int count = preferences.getInt(key, 0);
    add(count);
    preferences.setInt(key, count);
  }
}

void resetStatistics(platform::Preferences& preferences) {
  platform::Preferences::Batch batch(preferences);
  for (const std::string& key : preferences.keys()) {
    if (key.starts_with(kStatisticsPrefix)) preferences.deleteKey(key);
  }
}

nlohmann::json dumpStatistics(const platform::Preferences& preferences,
                              const std::vector<OpponentDetails>& roster) {
  nlohmann::json out = toJson(readStatistics(preferences));
  nlohmann::json perOpponent = nlohmann::json::object();
  for (std::size_t i = 0; i < roster.size(); ++i) {
    // The roster index picks the stored row and the name only labels it, so reordering the roster
    // would show counts under another name.
    perOpponent[roster[i].name] = toJson(readStatistics(preferences, static_cast<int>(i)));
  }
  out["perOpponent"] = std::move(perOpponent);
  const std::string expert = prefixOf(kExpertStatistics);
  const std::vector<std::string> keys = preferences.keys();
  // Absent counters are read as 0, so a row of zeros can't tell whether the expert has an entry;
  // the keys can.
  if (std::any_of(keys.begin(), keys.end(),
                  [&](const std::string& key) { return key.starts_with(expert); })) {
    out["expert"] = toJson(readStatistics(preferences, kExpertStatistics));
  }
  return out;
}

// Called by the continue press inside the batch that stores the hand's points. A match that the
// hand ends counts here too; the winning menu names the same winner (a tie is the main player's).
void gameManagerScript::UpdateStatisticsPreferences() {
  platform::Preferences& preferences = *services.preferences;
  const int opponent = opponentIsExpert ? kExpertStatistics : opponentChosen;
  recordHandInStatistics(
      preferences, opponent,
      {handResult, bonusType, mainPlayerHasKnocked, calculateTotalHandScoreInt()});
  // The winner is taken from the stored scores, so the hand's points must be in the store by now;
  // otherwise the comparison would use the scores from before the hand.
  if (CheckIfOnePlayerHaveReached100Points()) {
    recordMatchInStatistics(preferences, opponent,
                            preferences.getInt("scoreMO", 0) <= preferences.getInt("scoreMP", 0));
  }
}

}  // namespace game
