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
