// [Engine][Tests] the statics guard: every registered game-wide value is put
// back after each test, so tests do not depend on their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Statics.h"
#include "platform/core/Time.h"

namespace {

struct Record {
  int count = 3;
  std::string name = "start";
  std::vector<int> items{1, 2};
  bool operator==(const Record&) const = default;
};

// A class with game-wide statics, as game code has them.
struct Shared {
  static inline int Counter = 7;
  static inline Record Look{};
  static inline int steps = 0;
};
const bool kKept = eng::Statics::Keep("Shared", &Shared::Counter, &Shared::Look);
const bool kStep = eng::Statics::OnRestore("Shared", [] { ++Shared::steps; });

TEST(StaticsGuard, RestoreBringsBackTheValuesOfTheSnapshot) {
  ASSERT_TRUE(kKept && kStep);
  Shared::Counter = 99;
  Shared::Look.name = "changed";
  Shared::Look.items.push_back(3);
  const int steps = Shared::steps;
  eng::Statics::Restore();
  EXPECT_EQ(Shared::Counter, 7);
  EXPECT_EQ(Shared::Look, Record{});
  EXPECT_EQ(Shared::steps, steps + 1);
  EXPECT_GE(eng::Statics::keptCount(), 2u);
}

// These two run in this order: the first leaves values changed, the test main
// puts them back before the second.
TEST(StaticsGuard, AFirstTestLeavesGameWideValuesChanged) {
  Shared::Counter = 12;
  Shared::Look.count = 0;
  eng::Time::SetTargetFrameRate(5);
}

TEST(StaticsGuard, TheNextTestStartsFromTheirInitialValues) {
  EXPECT_EQ(Shared::Counter, 7);
  EXPECT_EQ(Shared::Look.count, 3);
  // The engine's own game-wide values are registered too.
  EXPECT_EQ(eng::Time::targetFrameRate(), eng::Time::kDefaultFrameRate);
}

}  // namespace
