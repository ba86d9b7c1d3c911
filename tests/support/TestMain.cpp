// Shared entry point of every test executable. The debug log stays quiet unless
// EGO_TEST_LOG=1 is set, which prints it for a failing test being investigated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "engine/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* echo = std::getenv("EGO_TEST_LOG");
  engine::Log::SetEcho(echo != nullptr && std::string_view(echo) == "1");
  return RUN_ALL_TESTS();
}
