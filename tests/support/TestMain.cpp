// Test main shared by every test program: quiet logs, the build's asset folder.
#include <gtest/gtest.h>

#include "platform/resources/Resources.h"
#include "platform/services/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  eng::Logger::SetStderr(false);
  eng::Resources::SetRoot(GS_TEST_ASSET_DIR);
  return RUN_ALL_TESTS();
}
