// A store kept by its host as one text (the browser's local storage): the same values and checks as
// a file, written whole on every change.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace platform {
namespace {

using nlohmann::json;

// What a host keeps: the store's text, the texts set aside, and whether it accepts writes.
struct Host {
  // Empty until a write is accepted, which tells a host that never held a store from one holding
  // an empty text.
  std::optional<std::string> text;
  std::vector<std::string> asides;
  // Counts accepted writes only; a refused one returns before it is counted.
  int writes = 0;
  bool refuses = false;

  // The callbacks hold this Host by pointer, so it must outlive every store opened on it and stay
  // where it is. The tests declare it before the store for that reason.
  Preferences::Storage storage() {
    return {"local storage \"test\"", [this] { return text; },
            [this](const std::string& whole) {
              // Returning false tells the store that the write failed; the earlier text stays as
              // it was.
              if (refuses) return false;
              ++writes;
              text = whole;
              return true;
            },
            [this](const std::string& bad) { asides.push_back(bad); }};
  }
  // Reads a host without a text as an empty store. A text that is not a JSON object of integers
  // makes this throw, so it also checks what was written.
  std::map<std::string, int> stored() const {
    return json::parse(text.value_or("{}")).get<std::map<std::string, int>>();
  }
};

TEST(PreferencesStorageTest, EveryChangeWritesTheWholeStoreAndANewStoreReadsItBack) {
  Host host;
  {
    Preferences preferences(host.storage());
    EXPECT_TRUE(preferences.isPersistent());
    EXPECT_TRUE(preferences.keys().empty());
    // Opening a store on an empty host writes nothing; only a change does.
    EXPECT_EQ(host.writes, 0);
    preferences.setInt("scoreMP", 12);
    preferences.setInt("scoreMO", 40);
    EXPECT_EQ(host.stored(), (std::map<std::string, int>{{"scoreMO", 40}, {"scoreMP", 12}}));
    preferences.setInt("scoreMO", 40);  // no change, no write
    EXPECT_EQ(host.writes, 2);
    {
      // Changes made while the batch lives are held back and go out as one write when it ends: two
      // changes take the count from 2 to 3.
      Preferences::Batch batch(preferences);
      preferences.setInt("scoreMP", 0);
      preferences.deleteKey("scoreMO");
      EXPECT_EQ(host.writes, 2);
    }
    EXPECT_EQ(host.writes, 3);
  }
  Preferences reopened(host.storage());
  // A key set to 0 is still stored, unlike the deleted one.
  EXPECT_EQ(reopened.contents(), (std::map<std::string, int>{{"scoreMP", 0}}));
}

TEST(PreferencesStorageTest, ATextThatIsNotAStoreIsSetAsideAndTheStoreStartsEmpty) {
  // A truncated object, then two texts that are valid JSON but have no object at the top.
  for (const std::string bad : {"{\"scoreMP\": 1", "[1, 2]", "\"text\""}) {
    SCOPED_TRACE(bad);
    Host host;
    host.text = bad;
    LogCapture log;
    log.quiet = true;
    Preferences preferences(host.storage());
    EXPECT_TRUE(preferences.keys().empty());
    EXPECT_EQ(host.asides, std::vector<std::string>{bad});
    EXPECT_TRUE(log.contains("local storage \"test\""));
    preferences.setInt("scoreMP", 3);
    EXPECT_EQ(host.stored(), (std::map<std::string, int>{{"scoreMP", 3}}));
  }
}

TEST(PreferencesStorageTest, ValuesThatAreNotIntegersAreDroppedAndTheCleanedStoreWritten) {
  Host host;
  // 4294967296 is 2^32, too large for a 32-bit int; narrowed, it would turn into 0 rather than be
  // dropped.
  host.text = R"({"scoreMP": 7, "scoreMO": "nine", "big": 4294967296})";
  LogCapture log;
  log.quiet = true;
  Preferences preferences(host.storage());
  EXPECT_EQ(preferences.contents(), (std::map<std::string, int>{{"scoreMP", 7}}));
  EXPECT_EQ(host.asides.size(), 1u);
  // The load itself has written the cleaned text, as no value was changed here. The text as read
  // was set aside, so the dropped values are not lost.
  EXPECT_EQ(host.stored(), (std::map<std::string, int>{{"scoreMP", 7}}));
  EXPECT_TRUE(log.contains("\"scoreMO\" ignored"));
}

TEST(PreferencesStorageTest, ARefusedWriteKeepsTheValuesInMemoryAndTheNextWriteCarriesThemAll) {
  Host host;
  LogCapture log;
  log.quiet = true;
  Preferences preferences(host.storage());
  host.refuses = true;
  preferences.setInt("scoreMP", 5);
  preferences.setInt("scoreMO", 6);
  EXPECT_EQ(preferences.getInt("scoreMP"), 5);
  // No write was ever accepted, so the values live only in the store's memory.
  EXPECT_FALSE(host.text.has_value());
  EXPECT_EQ(log.lines().size(), 1u);  // said once, not at every change
  host.refuses = false;
  // This single write also carries scoreMO, whose own write was refused; of scoreMP only the
  // latest value, 8, arrives.
  preferences.setInt("scoreMP", 8);
  EXPECT_EQ(host.stored(), (std::map<std::string, int>{{"scoreMO", 6}, {"scoreMP", 8}}));
}

// The host refuses the run's last change: the store writes it once more as it goes.
TEST(PreferencesStorageTest, ARefusedLastWriteIsMadeAgainAtExit) {
  Host host;
  LogCapture log;
  log.quiet = true;
  {
    Preferences preferences(host.storage());
    preferences.setInt("scoreMP", 5);
    // Refuses only from the second change on, so the host holds 5 while the store holds 9.
    host.refuses = true;
    preferences.setInt("scoreMP", 9);
    EXPECT_EQ(host.stored(), (std::map<std::string, int>{{"scoreMP", 5}}));
    EXPECT_TRUE(log.contains("kept in memory"));
    // Must come before the block ends, since the store's destructor makes the write that is to
    // succeed.
    host.refuses = false;
  }
  EXPECT_EQ(host.stored(), (std::map<std::string, int>{{"scoreMP", 9}}));
}

}  // namespace
}  // namespace platform
