#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <grp.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "tests/platform/prefs/PrefsFiles.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using test::filesNamedWith;
using test::readBytes;
using test::writeBytes;

std::vector<fs::path> setAsideFiles(const fs::path& dir) {
  return filesNamedWith(dir, ".corrupt-");
}
std::vector<fs::path> tempFiles(const fs::path& dir) { return filesNamedWith(dir, ".tmp"); }

// The names, kinds and sizes of what a folder holds, to see that nothing in it changed.
std::string folderListing(const fs::path& dir) {
  std::ostringstream listing;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const fs::file_status status = fs::symlink_status(entry.path());
    listing << entry.path().filename().string() << " " << static_cast<int>(status.type());
    if (status.type() == fs::file_type::regular) {
      listing << " " << fs::file_size(entry.path());
    }
    listing << "\n";
  }
  return listing.str();
}

// A process id that no longer runs: a child that has ended and been waited for.
pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) {
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  return child;
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.json";
    log.quiet = true;
  }
  void TearDown() override { fs::remove_all(dir); }

  // The file on disk must be exactly the store's contents as a JSON object.
  void expectFileHolds(const std::map<std::string, int>& expected) {
    const json doc = json::parse(readBytes(file), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << readBytes(file);
    EXPECT_EQ((doc.get<std::map<std::string, int>>()), expected);
    EXPECT_EQ(doc.size(), expected.size());
  }

  fs::path dir;
  fs::path file;
  LogCapture log;
};

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
  Preferences prefs(file);
  EXPECT_TRUE(prefs.keys().empty());
  EXPECT_FALSE(prefs.hasKey("scoreMP"));
  EXPECT_EQ(prefs.getInt("opponentChosen", 5), 5);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, EveryChangeIsWrittenAndReadBack) {
  {
    Preferences prefs(file);
    prefs.setInt("scoreMP", 42);
    expectFileHolds({{"scoreMP", 42}});
    prefs.setInt("scoreMO", -7);
    prefs.setInt("noSound", 1);
    prefs.setInt("scoreMP", INT_MAX);
    prefs.setInt("mainPlayerPlaysFirst", INT_MIN);
    expectFileHolds(
        {{"scoreMP", INT_MAX}, {"scoreMO", -7}, {"noSound", 1}, {"mainPlayerPlaysFirst", INT_MIN}});
  }
  Preferences again(file);
  EXPECT_EQ(again.getInt("scoreMP"), INT_MAX);
  EXPECT_EQ(again.getInt("scoreMO"), -7);
  EXPECT_EQ(again.getInt("mainPlayerPlaysFirst"), INT_MIN);
  EXPECT_EQ(again.keys(),
            (std::vector<std::string>{"mainPlayerPlaysFirst", "noSound", "scoreMO", "scoreMP"}));
  EXPECT_TRUE(tempFiles(dir).empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, DeleteRemovesTheKeyFromMemoryAndFile) {
  Preferences prefs(file);
  prefs.setInt("noMusic", 1);
  prefs.setInt("scoreMO", 3);
  prefs.deleteKey("noMusic");
  prefs.deleteKey("neverThere");
  EXPECT_FALSE(prefs.hasKey("noMusic"));
  EXPECT_EQ(prefs.getInt("noMusic", -1), -1);
  expectFileHolds({{"scoreMO", 3}});
  EXPECT_FALSE(Preferences(file).hasKey("noMusic"));
}

// A reader that remembers what it read keeps it while the revision stays: every real change
// moves it, a value set to what it was does not, and no two stores share one.
TEST_F(PreferencesTest, TheRevisionMovesWithEveryChangeAndOnlyThen) {
  Preferences prefs;
  Preferences other;
  EXPECT_NE(prefs.revision(), other.revision());
  struct Step {
    const char* what;
    std::function<void(Preferences&)> make;
    bool changes;
  };
  const Step steps[] = {
      {"a new key", [](Preferences& p) { p.setInt("scoreMP", 4); }, true},
      {"the same value again", [](Preferences& p) { p.setInt("scoreMP", 4); }, false},
      {"another value", [](Preferences& p) { p.setInt("scoreMP", 5); }, true},
      {"a key that is not there removed", [](Preferences& p) { p.deleteKey("noMusic"); }, false},
      {"the key removed", [](Preferences& p) { p.deleteKey("scoreMP"); }, true},
      {"a key written and read back from a file",
       [this](Preferences& p) {
         Preferences written(file);
         written.setInt("scoreMO", 3);
         p = Preferences(file);
       },
       true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::uint64_t before = prefs.revision();
    step.make(prefs);
    EXPECT_EQ(prefs.revision() != before, step.changes);
    EXPECT_NE(prefs.revision(), other.revision());
  }
}

TEST_F(PreferencesTest, InMemoryStoreTouchesNoFile) {
  Preferences prefs;
  prefs.setInt("scoreMP", 9);
  prefs.deleteKey("scoreMP");
  prefs.setInt("scoreMO", 2);
  EXPECT_FALSE(prefs.isPersistent());
  EXPECT_EQ(prefs.contents(), (std::map<std::string, int>{{"scoreMO", 2}}));
  EXPECT_TRUE(fs::is_empty(dir));
}

struct BadFile {
  const char* name;
  std::string bytes;
  std::map<std::string, int> kept;  // what the store still holds after loading
  const char* logged;               // a fragment of the log line
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

std::string randomBytes() {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 300; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  return bytes;
}

const std::vector<BadFile>& badFiles() {
  static const std::vector<BadFile> cases = {
      {"RandomBytes", randomBytes(), {}, "is not valid JSON"},
      {"TruncatedJson", R"({"scoreMP": 12, "scoreMO": 4)", {}, "is not valid JSON"},
      {"EmptyFile", "", {}, "is not valid JSON"},
      {"ArrayAtTopLevel", "[1, 2, 3]", {}, "holds a JSON array"},
      {"NumberAtTopLevel", "42", {}, "holds a JSON number"},
      {"StringValue", R"({"scoreMP": "12", "scoreMO": 4})", {{"scoreMO", 4}}, "\"scoreMP\""},
      {"SixtyFourBitNumber",
       R"({"scoreMP": 4294967296, "scoreMO": 4})",
       {{"scoreMO", 4}},
       "\"scoreMP\""},
      {"JustAboveInt32",
       R"({"scoreMP": 2147483648, "scoreMO": 4})",
       {{"scoreMO", 4}},
       "\"scoreMP\""},
      {"JustBelowInt32",
       R"({"scoreMP": -2147483649, "scoreMO": 4})",
       {{"scoreMO", 4}},
       "\"scoreMP\""},
      {"FloatValue", R"({"scoreMP": 1.5, "scoreMO": 4})", {{"scoreMO", 4}}, "\"scoreMP\""},
      {"WholeFloatValue", R"({"scoreMP": 3.0, "scoreMO": 4})", {{"scoreMO", 4}}, "\"scoreMP\""},
      {"NullValue", R"({"noSound": null, "scoreMO": 4})", {{"scoreMO", 4}}, "\"noSound\""},
      {"BooleanValue", R"({"noSound": true, "scoreMO": 4})", {{"scoreMO", 4}}, "\"noSound\""},
      {"NestedValue", R"({"noSound": {"a": 1}, "scoreMO": 4})", {{"scoreMO", 4}}, "\"noSound\""},
      {"DeeplyNestedValue",
       R"({"scoreMO": 4, "noSound": )" + std::string(400000, '[') + std::string(400000, ']') + "}",
       {{"scoreMO", 4}},
       "\"noSound\""},
  };
  return cases;
}

class PreferencesBadFileTest : public PreferencesTest,
                               public ::testing::WithParamInterface<BadFile> {};

TEST_P(PreferencesBadFileTest, FileIsSetAsideAndTheStoreGoesOn) {
  const BadFile& bad = GetParam();
  writeBytes(file, bad.bytes);

  Preferences prefs(file);
  EXPECT_EQ(prefs.contents(), bad.kept);
  EXPECT_TRUE(log.contains(bad.logged)) << "log: " << (log.lines().empty() ? "" : log.lines()[0]);
  // Moved aside whole, or copied aside once the kept keys are written back.
  EXPECT_TRUE(log.contains(bad.kept.empty() ? "; moved aside to "
                                            : ", and the file as read is copied aside to "));

  // The bytes as read are kept, under a new name, for whoever wants to look.
  const auto aside = setAsideFiles(dir);
  ASSERT_EQ(aside.size(), 1u);
  ASSERT_TRUE(prefs.setAsidePath().has_value());
  EXPECT_EQ(*prefs.setAsidePath(), aside[0]);
  EXPECT_EQ(readBytes(aside[0]), bad.bytes);

  // The store is usable and writes a fresh valid file that loads cleanly.
  prefs.setInt("scoreMP", 17);
  std::map<std::string, int> expected = bad.kept;
  expected["scoreMP"] = 17;
  expectFileHolds(expected);
  log.clear();
  Preferences again(file);
  EXPECT_EQ(again.contents(), expected);
  EXPECT_FALSE(again.setAsidePath().has_value());
  EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesBadFileTest, ::testing::ValuesIn(badFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, ASecondBadFileNeverOverwritesTheFirstOneSetAside) {
  writeBytes(file, "first broken");
  Preferences first(file);
  writeBytes(file, "second broken");
  Preferences second(file);
  writeBytes(file, "{\"x\": 1.5}");
  Preferences third(file);

  std::vector<std::string> contents;
  for (const auto& path : setAsideFiles(dir)) {
    contents.push_back(readBytes(path));
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken", "second broken", "{\"x\": 1.5}"}));
}

TEST_F(PreferencesTest, AFailingWriteLogsOnceAndKeepsTheValueInMemory) {
  // A plain file where the store's folder should be makes every write fail, even for root.
  file = dir / "sub" / "prefs.json";
  Preferences prefs(file);
  writeBytes(dir / "sub", "");
  prefs.setInt("scoreMP", 5);
  prefs.setInt("scoreMP", 6);
  prefs.deleteKey("scoreMP");
  prefs.setInt("scoreMO", 8);

  EXPECT_EQ(prefs.getInt("scoreMO"), 8);
  EXPECT_FALSE(prefs.hasKey("scoreMP"));
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("could not write"));
  EXPECT_TRUE(log.contains("kept in memory"));

  // Once writing works again, the next change saves the whole store.
  fs::remove(dir / "sub");
  prefs.setInt("scoreMP", 1);
  expectFileHolds({{"scoreMO", 8}, {"scoreMP", 1}});
}

// Opens a store on `file`, which exists but cannot be read, sets and deletes values, and says
// what went wrong: empty when the store kept the values in memory, changed nothing in `dir` and
// logged one line holding `reason`. It returns a text rather than failing a test so that it can
// run in a child process that has given up root's rights.
std::string useUnreadableFile(const fs::path& dir, const fs::path& file, const char* reason) {
  LogCapture log;
  log.quiet = true;
  const std::string before = folderListing(dir);
  Preferences prefs(file);
  prefs.setInt("scoreMP", 5);
  prefs.setInt("scoreMO", 6);
  prefs.deleteKey("scoreMO");
  std::string faults;
  if (prefs.contents() != std::map<std::string, int>{{"scoreMP", 5}}) {
    faults += "the store does not hold what was set; ";
  }
  if (prefs.isPersistent() || prefs.setAsidePath()) {
    faults += "the store still uses the file; ";
  }
  if (folderListing(dir) != before) {
    faults += "the folder changed:\n" + before + "became\n" + folderListing(dir);
  }
  if (log.lines().size() != 1 || !log.contains(reason) || !log.contains("left untouched")) {
    faults += "log: ";
    for (const auto& line : log.lines()) {
      faults += line + " | ";
    }
  }
  return faults;
}

// Runs useUnreadableFile in a child process that runs as the user "nobody", which root's
// permission to read anything does not reach. "skip" when the rights cannot be given up or the
// file stays readable.
std::string useUnreadableFileWithoutRoot(const fs::path& dir, const fs::path& file,
                                         const char* reason) {
  int verdict[2];
  if (pipe(verdict) != 0) {
    return "no pipe";
  }
  const pid_t child = fork();
  if (child == 0) {
    close(verdict[0]);
    constexpr uid_t nobody = 65534;
    std::string result = setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0 &&
                                 access(file.c_str(), R_OK) != 0
                             ? useUnreadableFile(dir, file, reason)
                             : "skip";
    const bool sent =
        write(verdict[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    _exit(sent ? 0 : 1);
  }
  close(verdict[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = read(verdict[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(n));
  }
  close(verdict[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the child failed";
}

struct UnreadableFile {
  const char* name;
  void (*make)(const fs::path& file);
  const char* logged;
  bool permissionOnly = false;  // root reads it anyway
};

void PrintTo(const UnreadableFile& c, std::ostream* out) { *out << c.name; }

const std::vector<UnreadableFile> unreadableFiles = {
    {"NoPermission",
     [](const fs::path& file) {
       writeBytes(file, R"({"scoreMP": 12})");
       fs::permissions(file, fs::perms::none);
       // Open to anyone, so that a store wrongly setting the file aside could do so.
       fs::permissions(file.parent_path(), fs::perms::all);
     },
     "cannot be read (Permission denied)", true},
    {"Folder", [](const fs::path& file) { fs::create_directory(file); }, "not a regular file"},
    {"NamedPipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
     "not a regular file"},
    {"LinkLoop", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
#if defined(__EMSCRIPTEN__)
     "cannot be read (Symbolic link loop)"},  // the C library's own words for ELOOP
#else
     "cannot be read (Too many levels of symbolic links)"},
#endif
};

class PreferencesUnreadableTest : public PreferencesTest,
                                  public ::testing::WithParamInterface<UnreadableFile> {};

TEST_P(PreferencesUnreadableTest, FileIsLeftUntouchedAndTheStorePlaysFromMemory) {
  const UnreadableFile& unreadable = GetParam();
#if defined(__EMSCRIPTEN__)
  if (std::string_view(unreadable.name) == "NamedPipe") {
    GTEST_SKIP() << "node's file system as WebAssembly sees it has no named pipes";
  }
#endif
  unreadable.make(file);
  std::string faults;
  if (unreadable.permissionOnly && geteuid() == 0) {
    faults = useUnreadableFileWithoutRoot(dir, file, unreadable.logged);
    if (faults == "skip") {
      GTEST_SKIP() << "running as root, and the file stays readable";
    }
  } else {
    faults = useUnreadableFile(dir, file, unreadable.logged);
  }
  EXPECT_EQ(faults, "");
  if (unreadable.permissionOnly) {
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(readBytes(file), R"({"scoreMP": 12})");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesUnreadableTest, ::testing::ValuesIn(unreadableFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, TwoWritersOnOneFileLoseNoSaveAndTheLastOneWins) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "needs fork(), which WebAssembly does not have";
#endif
  constexpr int saves = 300;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(go[1]);
    Preferences prefs(file);
    char byte = 0;
    if (read(go[0], &byte, 1) != 1) {
      _exit(3);
    }
    for (int i = 1; i <= saves; ++i) {
      prefs.setInt("child", i);
    }
    _exit(log.lines().empty() ? 0 : 2);
  }
  close(go[0]);
  // Two stores of this process on the same file, saving while the child saves.
  Preferences first(file);
  Preferences second(file);
  ASSERT_EQ(write(go[1], "x", 1), 1);
  close(go[1]);
  for (int i = 1; i <= saves; ++i) {
    first.setInt("first", i);
    second.setInt("second", i);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not save";
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];

  // Every save replaced the whole file: it holds one writer's last store, never a mix.
  const json doc = json::parse(readBytes(file), nullptr, false);
  ASSERT_TRUE(doc.is_object()) << readBytes(file);
  const auto stored = doc.get<std::map<std::string, int>>();
  EXPECT_TRUE(stored == (std::map<std::string, int>{{"child", saves}}) ||
              stored == (std::map<std::string, int>{{"second", saves}}))
      << doc.dump();
  first.setInt("first", 0);
  expectFileHolds({{"first", 0}});
  EXPECT_TRUE(tempFiles(dir).empty());
}

TEST_F(PreferencesTest, AtStartOnlyTemporaryFilesOfEndedWritersAreRemoved) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "needs fork(), which WebAssembly does not have";
#endif
  const std::string ended = std::to_string(endedProcess());
  const std::string self = std::to_string(getpid());
  const std::string parent = std::to_string(getppid());
  const std::vector<std::string> removed = {"prefs.json.tmp-" + ended + "-0",
                                            "prefs.json.tmp-" + ended + "-17"};
  const std::vector<std::string> kept = {
      "other.json.tmp-" + ended + "-0",  // another store's
      "prefs.json.tmp",                  // no writer named
      "prefs.json.tmp-" + ended,         // not a name the store makes
      "prefs.json.tmp-" + ended + "-1x",
      "prefs.json.tmp-0-0",
      "prefs.json.tmp-" + parent + "-0",  // writers that still run
      "prefs.json.tmp-" + self + "-3",
  };
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile ? "with a file" : "before the first save");
    if (withFile) {
      writeBytes(file, R"({"scoreMP": 1})");
    }
    for (const auto& names : {removed, kept}) {
      for (const auto& name : names) {
        writeBytes(dir / name, "{}");
      }
    }
    Preferences prefs(file);
    for (const auto& name : removed) {
      EXPECT_FALSE(fs::exists(dir / name)) << name;
    }
    for (const auto& name : kept) {
      EXPECT_TRUE(fs::exists(dir / name)) << name;
    }
    EXPECT_EQ(prefs.getInt("scoreMP"), withFile ? 1 : 0);
  }
}

struct LinkedFile {
  const char* name;
  const char* linkTo;       // what the link at the path holds
  const char* hop;          // when set, a second link at dir/hop.json holding this
  const char* targetBytes;  // written to dir/store/real.json first, unless null
  std::map<std::string, int> loaded;
};

void PrintTo(const LinkedFile& c, std::ostream* out) { *out << c.name; }

const std::vector<LinkedFile> linkedFiles = {
    {"Relative", "store/real.json", nullptr, R"({"scoreMO": 3})", {{"scoreMO", 3}}},
    {"Absolute", "", nullptr, R"({"scoreMO": 3})", {{"scoreMO", 3}}},
    {"TwoLinks", "hop.json", "store/real.json", R"({"scoreMO": 3})", {{"scoreMO", 3}}},
    {"TargetMissing", "store/real.json", nullptr, nullptr, {}},
    {"TargetBroken", "store/real.json", nullptr, "broken", {}},
};

class PreferencesLinkTest : public PreferencesTest,
                            public ::testing::WithParamInterface<LinkedFile> {};

TEST_P(PreferencesLinkTest, SavesGoThroughTheLinkToItsTarget) {
  const LinkedFile& linked = GetParam();
  const fs::path store = dir / "store";
  const fs::path real = store / "real.json";
  fs::create_directory(store);
  if (linked.targetBytes != nullptr) {
    writeBytes(real, linked.targetBytes);
  }
  const fs::path linkTo = *linked.linkTo == '\0' ? real : fs::path(linked.linkTo);
  fs::create_symlink(linkTo, file);
  if (linked.hop != nullptr) {
    fs::create_symlink(linked.hop, dir / linked.linkTo);
  }

  Preferences prefs(file);
  EXPECT_EQ(prefs.contents(), linked.loaded);
  prefs.setInt("scoreMP", 9);
  std::map<std::string, int> expected = linked.loaded;
  expected["scoreMP"] = 9;

  ASSERT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(fs::read_symlink(file), linkTo);
  EXPECT_EQ(json::parse(readBytes(real), nullptr, false), json(expected)) << readBytes(real);
  EXPECT_EQ(Preferences(file).contents(), expected);
  EXPECT_TRUE(tempFiles(dir).empty());
  EXPECT_TRUE(tempFiles(store).empty());
  // A broken target is set aside beside itself; the link is kept.
  const bool broken = linked.targetBytes != nullptr && std::string(linked.targetBytes) == "broken";
  EXPECT_EQ(setAsideFiles(store).size(), broken ? 1u : 0u);
  EXPECT_TRUE(setAsideFiles(dir).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesLinkTest, ::testing::ValuesIn(linkedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, MissingFoldersOnThePathAreCreated) {
  file = dir / "user" / "gin-rummy" / "prefs.json";
  Preferences prefs(file);
  prefs.setInt("scoreMP", 5);
  expectFileHolds({{"scoreMP", 5}});
}

void spin(long iterations) {
  [[maybe_unused]] volatile long sink = 0;
  for (long i = 0; i < iterations; ++i) {
    sink = i;
  }
}

// How many spin iterations one store write lasts here, so that the kills below
// spread over whole writes whatever the speed of the machine and its disk.
long spinsPerWrite(const fs::path& scratch) {
  using Clock = std::chrono::steady_clock;
  Preferences prefs(scratch);
  const auto writesStart = Clock::now();
  for (int i = 0; i < 20; ++i) {
    prefs.setInt("counter", i);
  }
  const auto writesEnd = Clock::now();
  spin(1'000'000);
  const auto spinEnd = Clock::now();
  const double perWrite = std::chrono::duration<double>(writesEnd - writesStart).count() / 20;
  const double perSpin = std::chrono::duration<double>(spinEnd - writesEnd).count() / 1e6;
  return std::max(1L, static_cast<long>(perWrite / perSpin));
}

// A writer process is killed with SIGKILL at many different instants of its
// writes. After each kill the file must be the old or a new complete store.
TEST_F(PreferencesTest, AKilledWriterLeavesTheOldOrTheNewFile) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "needs fork(), which WebAssembly does not have";
#endif
  constexpr int kills = 150;
  const long spinsPerSet = spinsPerWrite(dir / "calibration.json");
  std::map<std::string, int> fillers;  // makes each write a few hundred bytes
  {
    Preferences prefs(file);
    for (int i = 0; i < 30; ++i) {
      fillers["filler" + std::to_string(i)] = i * 1000003;
      prefs.setInt("filler" + std::to_string(i), i * 1000003);
    }
  }

  int lastCounter = 0;
  int oldFile = 0;       // killed before its first rename
  int tempLeftOver = 0;  // killed between creating the temporary file and the rename
  for (int round = 0; round < kills; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      Preferences prefs(file);
      if (prefs.setAsidePath()) {
        _exit(3);
      }
      int counter = prefs.getInt("counter", 0);
      if (write(ready[1], "x", 1) != 1) {
        _exit(4);
      }
      for (int i = 0; i < 100000; ++i) {
        prefs.setInt("counter", ++counter);
      }
      _exit(2);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer died before it was killed";
    close(ready[0]);
    // From 0 to about 2.5 writes after the writer began: every phase of a write gets hit.
    spin(spinsPerSet * 5 * round / (2 * kills));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

    // The writer that was killed left at most its own temporary file.
    const std::size_t temps = tempFiles(dir).size();
    ASSERT_LE(temps, 1u) << "round " << round;
    tempLeftOver += static_cast<int>(temps);
    const json doc = json::parse(readBytes(file), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << "round " << round << ": " << readBytes(file);
    auto stored = doc.get<std::map<std::string, int>>();
    const int counter = stored["counter"];
    ASSERT_GE(counter, lastCounter) << "round " << round;
    oldFile += counter == lastCounter ? 1 : 0;
    lastCounter = counter;
    stored.erase("counter");
    ASSERT_EQ(stored, fillers) << "round " << round;

    log.clear();
    Preferences loaded(file);
    ASSERT_FALSE(loaded.setAsidePath().has_value()) << "round " << round;
    ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0];
    ASSERT_EQ(loaded.getInt("counter"), counter);
    ASSERT_TRUE(tempFiles(dir).empty()) << "round " << round << ": the killed writer's is removed";
  }
  EXPECT_TRUE(setAsideFiles(dir).empty());
  std::cout << kills << " kills (" << spinsPerSet << " spins per write): " << oldFile
            << " left the old file, " << tempLeftOver << " left a temporary file, " << lastCounter
            << " writes completed in all\n";
}

}  // namespace
}  // namespace platform
