// Faults injected at the steps by which the store changes files: a kill at each step of the load
// that cleans a partly bad file, and failed writes made again later.

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/prefs/FileSteps.h"
#include "platform/prefs/Preferences.h"
#include "tests/platform/prefs/PrefsFiles.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using test::filesNamedWith;
using test::readBytes;
using test::writeBytes;

// Lets every step run while it lives, except as `decide` says.
class StepHook {
 public:
  explicit StepHook(FileStepHook decide) { setFileStepHook(std::move(decide)); }
  ~StepHook() { setFileStepHook({}); }
  StepHook(const StepHook&) = delete;
  StepHook& operator=(const StepHook&) = delete;
};

class PreferencesFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-fault-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.json";
    log.quiet = true;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::map<std::string, int> stored() const {
    const json doc = json::parse(readBytes(file), nullptr, false);
    return doc.is_object() ? doc.get<std::map<std::string, int>>() : std::map<std::string, int>{};
  }

  fs::path dir;
  fs::path file;
  LogCapture log;
};

const std::string kPartlyBad =
    R"({"scoreMP":77,"scoreMO":44,"stats.handsPlayed":30,"optionFourColourDeck":1,"junk":"x"})";
const std::map<std::string, int> kKept = {
    {"optionFourColourDeck", 1}, {"scoreMO", 44}, {"scoreMP", 77}, {"stats.handsPlayed", 30}};

// The load writes the kept keys over the file and then copies the file as read aside. A writer
// killed before each of its steps in turn leaves the old file or the cleaned one, never none, and
// the next start plays on from the kept keys.
TEST_F(PreferencesFaultTest, AKillAtEachStepOfCleaningAFileLeavesTheOldOrTheCleanedFile) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "needs fork(), which WebAssembly does not have";
#endif
  std::vector<FileStep> steps;
  writeBytes(file, kPartlyBad);
  {
    const StepHook count([&](FileStep step) {
      steps.push_back(step);
      return 0;
    });
    ASSERT_EQ(Preferences(file).contents(), kKept);
  }
  std::map<FileStep, int> perKind;
  for (const FileStep step : steps) ++perKind[step];

  int oldLeft = 0;
  int cleanedLeft = 0;
  for (std::size_t kill = 0; kill < steps.size(); ++kill) {
    SCOPED_TRACE("killed before step " + std::to_string(kill));
    for (const fs::path& left : filesNamedWith(dir, "prefs.json")) fs::remove(left);
    writeBytes(file, kPartlyBad);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::size_t seen = 0;
      setFileStepHook([&](FileStep) {
        if (seen++ == kill) raise(SIGKILL);
        return 0;
      });
      Preferences killed(file);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ASSERT_TRUE(fs::exists(file));
    if (readBytes(file) == kPartlyBad) {
      ++oldLeft;
    } else {
      ASSERT_EQ(stored(), kKept) << readBytes(file);
      ++cleanedLeft;
    }
    ASSERT_LE(filesNamedWith(dir, ".tmp-").size(), 1u);
    log.clear();
    const Preferences next(file);
    ASSERT_EQ(next.contents(), kKept);
    ASSERT_TRUE(filesNamedWith(dir, ".tmp-").empty());
    const std::vector<fs::path> asides = filesNamedWith(dir, ".corrupt-");
    ASSERT_LE(asides.size(), 1u);
    for (const fs::path& aside : asides) ASSERT_EQ(readBytes(aside), kPartlyBad);
  }
  EXPECT_GT(oldLeft, 0);
  EXPECT_GT(cleanedLeft, 0);
  std::cout << steps.size() << " kill points in the load (" << perKind[FileStep::Create]
            << " creates, " << perKind[FileStep::Write] << " writes, " << perKind[FileStep::Flush]
            << " fsyncs, " << perKind[FileStep::Rename] << " renames, "
            << perKind[FileStep::FlushFolder] << " folder fsyncs): " << oldLeft
            << " left the old file, " << cleanedLeft << " the cleaned one\n";
}

struct FailedWrite {
  const char* name;
  FileStep step;
  int error;
  bool failsAtExitToo;
};

void PrintTo(const FailedWrite& c, std::ostream* out) { *out << c.name; }

class PreferencesFailedWriteTest : public PreferencesFaultTest,
                                   public ::testing::WithParamInterface<FailedWrite> {};

// The run's last change fails to be written: the value stays in memory, and the store writes it
// as it goes at exit, or says that it is lost when that write fails too.
TEST_P(PreferencesFailedWriteTest, TheLastChangeIsWrittenAgainAtExit) {
  const FailedWrite& c = GetParam();
  int failures = -1;  // none until armed
  const StepHook failing([&](FileStep step) {
    if (step != c.step || failures < 0) return 0;
    return failures++ == 0 || c.failsAtExitToo ? c.error : 0;
  });
  {
    Preferences prefs(file);
    prefs.setInt("scoreMP", 40);
    failures = 0;
    prefs.setInt("scoreMP", 52);
    EXPECT_EQ(prefs.getInt("scoreMP"), 52);
    EXPECT_EQ(stored(), (std::map<std::string, int>{{"scoreMP", 40}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(std::strerror(c.error))) << log.lines()[0];
    EXPECT_TRUE(log.contains("kept in memory")) << log.lines()[0];
  }
  EXPECT_EQ(stored(), (std::map<std::string, int>{{"scoreMP", c.failsAtExitToo ? 40 : 52}}));
  EXPECT_EQ(log.lines().size(), c.failsAtExitToo ? 2u : 1u);
  EXPECT_EQ(log.contains("are lost"), c.failsAtExitToo);
  EXPECT_TRUE(filesNamedWith(dir, ".tmp-").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesFailedWriteTest,
    ::testing::Values(FailedWrite{"DiskFull", FileStep::Write, ENOSPC, false},
                      FailedWrite{"InputOutputErrorOnFlush", FileStep::Flush, EIO, false},
                      FailedWrite{"RenameAcrossDevices", FileStep::Rename, EXDEV, false},
                      FailedWrite{"DiskStillFullAtExit", FileStep::Write, ENOSPC, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
