#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace platform {

TEST(LogTest, CaptureKeepsLinesAndNestedCaptureRestoresTheOuterOne) {
  LogCapture outer;
  outer.quiet = true;
  debugLog("first");
  {
    LogCapture inner;
    inner.quiet = true;
    debugLog("second");
    EXPECT_TRUE(inner.contains("sec"));
    EXPECT_FALSE(inner.contains("first"));
  }
  debugLog("third");
  ASSERT_EQ(outer.lines().size(), 2u);
  EXPECT_EQ(outer.lines()[0], "first");
  EXPECT_EQ(outer.lines()[1], "third");
}

}  // namespace platform

namespace platform {

// A normal run keeps stderr for the player: debug lines only reach it when verbose output is on,
// warnings always; a capture gets both either way.
TEST(LogTest, DebugLinesReachStderrOnlyWhenVerbose) {
  std::ostringstream err;
  std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
  LogCapture capture;
  debugLog("quiet detail");
  warn("no sound device");
  setVerboseLog(true);
  debugLog("loud detail");
  setVerboseLog(false);
  std::cerr.rdbuf(saved);
  EXPECT_EQ(err.str(), "no sound device\nloud detail\n");
  EXPECT_EQ(capture.lines().size(), 3u);
  EXPECT_TRUE(capture.contains("quiet detail"));
}

}  // namespace platform
