// Test main shared by every test program: quiet logs, the build's asset folder,
// and the statics guard.
#include <gtest/gtest.h>

#include "platform/core/Statics.h"
#include "platform/resources/Resources.h"
#include "platform/services/Log.h"

namespace {
// Puts every registered game-wide value back after each test (see Statics.h).
class StaticsGuard : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { eng::Statics::Restore(); }
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  eng::Logger::SetStderr(false);
  eng::Resources::SetRoot(GS_TEST_ASSET_DIR);
  eng::Statics::Snapshot();
  testing::UnitTest::GetInstance()->listeners().Append(new StaticsGuard);
  return RUN_ALL_TESTS();
}
