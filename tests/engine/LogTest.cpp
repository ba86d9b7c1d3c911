#include <gtest/gtest.h>

#include "engine/Log.h"

namespace engine {

TEST(LogTest, CaptureSeesAutoTestEventLines) {
  LogCapture capture;
  Log::AutoTestEvent("スクリーンショット");
  Log::Info("count=", 3);
  EXPECT_TRUE(capture.Contains("AutoTestEvent:スクリーンショット"));
  EXPECT_TRUE(capture.Contains("count=3"));
}

}  // namespace engine
