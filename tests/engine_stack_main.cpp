// Runs the tests on a thread with the engine's stack, as the programs run their engine: the deep
// formulas of the tests need more stack than a shell may give the main thread.
#include <gtest/gtest.h>

#include "app/engine_thread.h"

int main(int argc, char** argv) {
  pltl::freeBlocksAsTheyGo();
  testing::InitGoogleTest(&argc, argv);
  int status = 1;
  pltl::onEngineStack([&] { status = RUN_ALL_TESTS(); });
  return status;
}
