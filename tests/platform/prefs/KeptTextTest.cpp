// A text kept in a file: read back as written, replaced whole or not at all, set aside beside it.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/prefs/FileSteps.h"
#include "platform/prefs/KeptText.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int filesIn(const fs::path& dir) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++count;
  return count;
}

class KeptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kept-text-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    log.quiet = true;
  }
  void TearDown() override {
    setFileStepHook({});
    fs::remove_all(dir);
  }

  fs::path dir;
  LogCapture log;
};

TEST_F(KeptFileTest, ATextIsReadBackAsWrittenUntilRemoved) {
  KeptFile kept(dir / "sub" / "hand.json");
  EXPECT_FALSE(kept.read().has_value());
  // Built by appending: g++ 12 warns falsely (-Warray-bounds) on a sum of literals here.
  std::string text = "{\"a\": 1}\n";
  text.push_back('\0');
  text.append("after a NUL");
  ASSERT_TRUE(kept.write(text));
  EXPECT_EQ(kept.read(), text);
  EXPECT_EQ(readBytes(dir / "sub" / "hand.json"), text);
  ASSERT_TRUE(kept.write("shorter"));
  EXPECT_EQ(kept.read(), "shorter");
  kept.remove();
  EXPECT_FALSE(kept.read().has_value());
  EXPECT_EQ(filesIn(dir / "sub"), 0);
  kept.remove();  // nothing to remove is no fault
  EXPECT_TRUE(log.lines().empty());
}

// Whichever step fails, the text before stays whole and no temporary file is left.
TEST_F(KeptFileTest, AFailedWriteLeavesTheTextBeforeAndIsLoggedOnce) {
  KeptFile kept(dir / "hand.json");
  ASSERT_TRUE(kept.write("before"));
  for (const FileStep step :
       {FileStep::Create, FileStep::Write, FileStep::Flush, FileStep::Rename}) {
    setFileStepHook([step](FileStep now) { return now == step ? EIO : 0; });
    EXPECT_FALSE(kept.write("after"));
    setFileStepHook({});
    EXPECT_EQ(kept.read(), "before");
    EXPECT_EQ(filesIn(dir), 1);
  }
  EXPECT_EQ(log.lines().size(), 1u);
  ASSERT_TRUE(kept.write("after"));
  EXPECT_EQ(kept.read(), "after");
}

TEST_F(KeptFileTest, ATextSetAsideIsKeptBesideItAndNeverOverAnEarlierOne) {
  KeptFile kept(dir / "hand.json");
  ASSERT_TRUE(kept.write("first"));
  const std::string first = kept.setAside();
  ASSERT_TRUE(kept.write("second"));
  const std::string second = kept.setAside();
  EXPECT_FALSE(kept.read().has_value());
  ASSERT_FALSE(first.empty());
  ASSERT_NE(first, second);
  EXPECT_EQ(fs::path(first).parent_path(), dir);
  EXPECT_TRUE(fs::path(first).filename().string().starts_with("hand.json.corrupt-"));
  EXPECT_EQ(readBytes(first), "first");
  EXPECT_EQ(readBytes(second), "second");
}

// What a killed writer left is cleared by the next read; the text itself stays.
TEST_F(KeptFileTest, ReadingRemovesTheTemporaryFilesOfEndedWriters) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "WebAssembly's kill() cannot tell an ended process from a live one";
#endif
  KeptFile kept(dir / "hand.json");
  ASSERT_TRUE(kept.write("kept"));
  // No process has this id (above the kernel's largest).
  std::ofstream(dir / "hand.json.tmp-4194305-0") << "half";
  const fs::path live = dir / ("hand.json.tmp-" + std::to_string(getpid()) + "-99");
  std::ofstream(live) << "being written";
  EXPECT_EQ(kept.read(), "kept");
  EXPECT_FALSE(fs::exists(dir / "hand.json.tmp-4194305-0"));
  EXPECT_TRUE(fs::exists(live));
}

TEST_F(KeptFileTest, AFolderAtThePathIsNotAText) {
  fs::create_directories(dir / "hand.json");
  KeptFile kept(dir / "hand.json");
  EXPECT_FALSE(kept.read().has_value());
  EXPECT_TRUE(log.contains("cannot read"));
}

}  // namespace
}  // namespace platform
