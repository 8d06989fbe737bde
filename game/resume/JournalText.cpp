// The journal's text: written as one JSON object, read back only when it is exactly what is
// written. No scene is touched here, so the reader is fuzzed on its own.

#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/evaluation/CardCounts.h"
#include "game/resume/HandJournal.h"
#include "game/scoring/StoredRanges.h"

namespace game {

namespace {

using nlohmann::json;

// The eleven keys that journalText writes into every start. readJournal compares both their count
// and their presence, so a key added to one place and not the other makes the reader refuse the
// writer's own text.
constexpr const char* kStartKeys[] = {"seed",
                                      "words",
                                      "firstPlayerStored",
                                      "mainPlayerPlaysFirst",
                                      "opponentChosen",
                                      "scoreMP",
                                      "scoreMO",
                                      "handsPlayed",
                                      "gameSpeed",
                                      "discardOnRelease",
                                      "resume"};
// More moves than a hand's log can hold.
constexpr int kMostMoves = 10000;

// A whole number of the JSON in [min, max].
bool within(const json& value, std::int64_t min, std::uint64_t max) {
  // The parser stores whole numbers from zero up as unsigned, so they are compared as unsigned. A
  // negative min would turn into a huge number when cast, hence the test of min <= 0 first: 1 in
  // [-1, 1] passes without the cast.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    return v <= max && (min <= 0 || v >= static_cast<std::uint64_t>(min));
  }
  // This test is true for unsigned numbers too, so it has to come second. A negative v is never
  // cast to compare it with max: -1 would become the largest 64-bit number and fail a range such
  // as [-1, 1].
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    return v >= min && (v < 0 || static_cast<std::uint64_t>(v) <= max);
  }
  // Fractions, strings, booleans and null all end here; even 1.0 is refused where 1 is accepted.
  return false;
}

// A JSON true or false does not pass, since the journal writes its flags as the numbers 1 and 0.
bool flag(const json& value) { return within(value, 0, 1); }

// An object holds a key once, so when the keys found number as many as the object's size, no
// unknown key is left. For example, "button", "at" and an optional "dealing" give 2 + 1 = 3, and a
// fourth key makes the counts differ. The two lists must not share a key, or it would count twice.
bool sameKeys(const json& object, std::initializer_list<const char*> required,
              std::initializer_list<const char*> optional = {}) {
  if (!object.is_object()) return false;
  std::size_t found = 0;
  for (const char* key : required) {
    if (!object.contains(key)) return false;
    ++found;
  }
  for (const char* key : optional) found += object.contains(key) ? 1 : 0;
  return found == object.size();
}

std::optional<std::uint64_t> parseChecksum(const json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  // Sixteen digits of four bits fill the 64 bits exactly, so the shifts below push no set bit out.
  if (text.size() != 16) return std::nullopt;
  std::uint64_t checksum = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    // Capital letters are refused as well, because checksumText writes lower case only.
    if (digit < 0) return std::nullopt;
    // The shift binds tighter than the or: after "1" the value is 1, and a following "f" makes it
    // 16 + 15 = 31.
    checksum = checksum << 4 | static_cast<std::uint64_t>(digit);
  }
  return checksum;
}

// The key that names the kind is looked for first, then sameKeys refuses an entry that mixes
// kinds, such as one with both "card" and "button". "at" is common to all kinds and is read before
// they part.
std::optional<JournalPress> parsePress(const json& entry) {
  JournalPress press;
  // The lookups are on a const object, where asking for an absent key is undefined, so contains
  // has to come before each of them.
  if (!entry.is_object() || !entry.contains("at") || !within(entry["at"], 0, kMostMoves)) {
    return std::nullopt;
  }
  press.at = entry["at"].get<int>();
  if (entry.contains("card")) {
    if (!sameKeys(entry, {"card", "at"}) || !within(entry["card"], 0, kNumberOfCards - 1)) {
      return std::nullopt;
    }
    press.kind = JournalPress::Kind::Card;
    press.card = entry["card"].get<int>();
    return press;
  }
  if (entry.contains("arrange")) {
    if (!sameKeys(entry, {"arrange", "place", "at"}) ||
        !within(entry["arrange"], 0, kNumberOfCards - 1) ||
        !within(entry["place"], 0, kMaxCardsInHand - 1)) {
      return std::nullopt;
    }
    press.kind = JournalPress::Kind::Arrange;
    press.card = entry["arrange"].get<int>();
    press.place = entry["place"].get<int>();
    return press;
  }
  if (!entry.contains("button") || !entry["button"].is_string()) return std::nullopt;
  const std::string& button = entry["button"].get_ref<const std::string&>();
  if (button == "main" && sameKeys(entry, {"button", "at"})) {
    press.kind = JournalPress::Kind::MainButton;
    return press;
  }
  if (button == "sort" && sameKeys(entry, {"button", "at"}, {"dealing"})) {
    press.kind = JournalPress::Kind::Sort;
    if (entry.contains("dealing")) {
      // journalText leaves the key out when the press was not made while dealing, so a 0 here is
      // no journal's text.
      if (entry["dealing"] != 1) return std::nullopt;
      press.dealing = true;
    }
    return press;
  }
  return std::nullopt;
}

}  // namespace

std::string checksumText(std::uint64_t checksum) {
  // Sixteen digits and the terminating zero. The padding matters, as parseChecksum takes no
  // shorter text: 255 is written as 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(checksum));
  return text;
}

std::string journalText(const HandJournal& journal, std::string_view version) {
  const JournalStart& s = journal.start;
  json start = {{"seed", s.random.seed},
                {"words", s.random.wordsDrawn},
                {"firstPlayerStored", s.firstPlayerStored},
                {"mainPlayerPlaysFirst", s.mainPlayerPlaysFirst ? 1 : 0},
                {"opponentChosen", s.opponentChosen},
                {"scoreMP", s.scoreMP},
                {"scoreMO", s.scoreMO},
                {"handsPlayed", s.handsPlayed},
                {"gameSpeed", static_cast<int>(s.options.gameSpeed)},
                {"discardOnRelease", s.options.discardOnRelease ? 1 : 0},
                {"resume", s.options.resume ? 1 : 0}};
  // Left out otherwise, which is why readJournal expects a start of either eleven or twelve keys.
  if (s.expert) start["expert"] = 1;
  json presses = json::array();
  for (const JournalPress& press : journal.presses) {
    json entry;
    switch (press.kind) {
      case JournalPress::Kind::Card:
        entry["card"] = press.card;
        break;
      case JournalPress::Kind::MainButton:
        entry["button"] = "main";
        break;
      case JournalPress::Kind::Sort:
        entry["button"] = "sort";
        if (press.dealing) entry["dealing"] = 1;
        break;
      case JournalPress::Kind::Arrange:
        entry["arrange"] = press.card;
        entry["place"] = press.place;
        break;
    }
    entry["at"] = press.at;
    presses.push_back(std::move(entry));
  }
  const json doc = {{"journal", kJournalFormat},
                    {"game", std::string(version)},
                    {"start", std::move(start)},
                    {"presses", std::move(presses)},
                    {"table", checksumText(journal.table)}};
  return doc.dump() + "\n";
}

// The checks run from the outside in, each relying on those before it. The first failure sets
// problem and returns; journal is assigned only once everything has passed, so a half-read hand is
// never handed out.
JournalRead readJournal(std::string_view text) {
  JournalRead read;
  // The parser takes a NUL for the end of its input, so text after one would otherwise go
  // unnoticed.
  if (text.find('\0') != std::string_view::npos) {
    read.problem = "it holds a NUL byte";
    return read;
  }
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    read.problem = "it is not a JSON object";
    return read;
  }
  // Read before the format is checked, so that a journal refused for its format or its contents
  // can still tell which version wrote it.
  if (doc.contains("game") && doc["game"].is_string()) {
    read.version = doc["game"].get<std::string>();
  }
  if (!doc.contains("journal") || doc["journal"] != kJournalFormat) {
    read.problem = "it is not a hand journal of format " + std::to_string(kJournalFormat);
    return read;
  }
  if (!sameKeys(doc, {"journal", "game", "start", "presses", "table"}) ||
      !doc["game"].is_string()) {
    read.problem = "its keys are not a journal's";
    return read;
  }
  const json& start = doc["start"];
  // "expert" is written for an expert match only, always as 1.
  const bool expert = start.is_object() && start.contains("expert");
  // The right size together with the presence of each listed key leaves no room for an unknown
  // one.
  bool good = start.is_object() && start.size() == std::size(kStartKeys) + (expert ? 1 : 0) &&
              (!expert || start["expert"] == 1);
  for (const char* key : kStartKeys) good = good && start.contains(key);
  const auto scoreMP = storedValueRange("scoreMP");
  const auto scoreMO = storedValueRange("scoreMO");
  // The chain stops at the first false, so no key is looked up in start unless the loop above
  // found them all.
  good = good && within(start["seed"], 0, std::numeric_limits<std::uint32_t>::max()) &&
         within(start["words"], 0, std::numeric_limits<std::uint64_t>::max()) &&
         within(start["firstPlayerStored"], -1, 1) && flag(start["mainPlayerPlaysFirst"]) &&
         within(start["opponentChosen"], 0, std::numeric_limits<int>::max()) &&
         within(start["scoreMP"], scoreMP->min, scoreMP->max) &&
         within(start["scoreMO"], scoreMO->min, scoreMO->max) &&
         within(start["handsPlayed"], 0, std::numeric_limits<int>::max()) &&
         within(start["gameSpeed"], 0, 2) && flag(start["discardOnRelease"]) &&
         flag(start["resume"]);
  if (!good) {
    read.problem = "its start is not a hand's";
    return read;
  }
  const std::optional<std::uint64_t> table = parseChecksum(doc["table"]);
  const json& entries = doc["presses"];
  if (!table || !entries.is_array() || entries.size() > kMostJournalPresses) {
    read.problem = "its presses or its checksum are not a hand's";
    return read;
  }
  HandJournal journal;
  JournalStart& s = journal.start;
  // The ranges checked above make these conversions exact: the seed, for one, is known to fit 32
  // bits.
  s.random = {start["seed"].get<std::uint32_t>(), start["words"].get<std::uint64_t>()};
  s.firstPlayerStored = start["firstPlayerStored"].get<int>();
  s.mainPlayerPlaysFirst = start["mainPlayerPlaysFirst"] == 1;
  s.opponentChosen = start["opponentChosen"].get<int>();
  s.scoreMP = start["scoreMP"].get<int>();
  s.scoreMO = start["scoreMO"].get<int>();
  s.handsPlayed = start["handsPlayed"].get<int>();
  s.options.gameSpeed = static_cast<GameSpeed>(start["gameSpeed"].get<int>());
  s.options.discardOnRelease = start["discardOnRelease"] == 1;
  s.options.resume = start["resume"] == 1;
  s.expert = expert;
  // Equal counts are accepted, since several presses can fall between two moves: 3, 3, 5 is read,
  // while 3, 2 is refused.
  int last = 0;
  for (const json& entry : entries) {
    const std::optional<JournalPress> press = parsePress(entry);
    // Presses come in the order made, so the log never holds fewer moves than at the one before.
    if (!press || press->at < last) {
      read.problem = "its presses are not a hand's";
      return read;
    }
    last = press->at;
    journal.presses.push_back(*press);
  }
  journal.table = *table;
  read.journal = std::move(journal);
  return read;
}

}  // namespace game
