// The one main of every test executable: console lines are captured by tests, not printed,
// unless GAME_TEST_LOG is set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Debug.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* verbose = std::getenv("GAME_TEST_LOG");
  platform::Debug::SetConsoleOutput(verbose && *verbose && *verbose != '0');
  return RUN_ALL_TESTS();
}
