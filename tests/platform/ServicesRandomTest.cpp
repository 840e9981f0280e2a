/*
 * Pins down the contract of the random ranges: float ranges can return both ends, int ranges leave
 * out the upper one, and odd bounds give the first bound. ScopedRandomSeed fixes the sequence for
 * a scope, so the statistical checks give the same result on every run, while FloatFromRaw tests
 * the float mapping without the generator.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include "platform/services/Random.h"

using namespace eng;

// Seeds whose first draw is the lowest and the highest step of the float mapping
// (found once by search; std::mt19937's output is fixed by the C++ standard).
constexpr std::uint32_t kSeedLowestDraw = 68341133;
constexpr std::uint32_t kSeedHighestDraw = 14784396;

TEST(Random, BothEndsOfAFloatRangeComeOut) {
  struct Case {
    float a, b;
  };
  // The ends must match exactly, though a + (b - a) in float arithmetic can miss b by rounding.
  // The last case runs backward: the lowest draw still gives a, here 5, and the highest gives b.
  for (const Case c : {Case{0.f, 1.f}, Case{-3.5f, 12.25f}, Case{0.1f, 0.3f}, Case{5.f, -5.f}}) {
    {
      ScopedRandomSeed seed(kSeedLowestDraw);
      EXPECT_EQ(Random::Range(c.a, c.b), c.a);
    }
    {
      ScopedRandomSeed seed(kSeedHighestDraw);
      EXPECT_EQ(Random::Range(c.a, c.b), c.b);
    }
  }
}

// The outer 0.01 of a range 5 wide is 1/500 of it, so about 200 of the 100000 draws should fall
// near each end.
TEST(Random, FloatDrawsStayInsideTheRange) {
  ScopedRandomSeed seed(7);
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 100000; ++i) {
    const float v = Random::Range(-2.f, 3.f);
    ASSERT_GE(v, -2.f);
    ASSERT_LE(v, 3.f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, -1.99f);
  EXPECT_GT(highest, 2.99f);
  EXPECT_EQ(Random::Range(4.f, 4.f), 4.f);
}

// The raw values sit at the edges of steps 256 wide: 255 still maps to 0 and 256 is the first
// above it, while 0xFFFFFF00 already reaches 1.
TEST(Random, FloatMappingKeepsToTheRangeForEveryRawValue) {
  for (const std::uint32_t raw : {0u, 255u, 256u, 0x7FFFFFFFu, 0xFFFFFEFFu, 0xFFFFFF00u, 0xFFFFFFFFu}) {
    const float v = Random::FloatFromRaw(raw, 1e-30f, 3e38f);
    EXPECT_GE(v, 1e-30f);
    EXPECT_LE(v, 3e38f);
  }
  EXPECT_EQ(Random::FloatFromRaw(0xFFFFFEFFu, 0.f, 1.f) < 1.f, true);
  EXPECT_EQ(Random::FloatFromRaw(0xFFFFFF00u, 0.f, 1.f), 1.f);
  EXPECT_EQ(Random::FloatFromRaw(255u, 0.f, 1.f), 0.f);
  EXPECT_GT(Random::FloatFromRaw(256u, 0.f, 1.f), 0.f);
}

TEST(Random, NonFiniteFloatBoundsGiveTheFirstBound) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Random::Range(-inf, inf), -inf);
  EXPECT_EQ(Random::Range(2.f, inf), 2.f);
  // NaN never equals itself, so the returned bound needs isnan.
  EXPECT_TRUE(std::isnan(Random::Range(std::nanf(""), 1.f)));
}

// With 100 possible values, 20000 draws give each about 200 chances. From -4 to -3 only -4 is
// left.
TEST(Random, IntRangesLeaveOutTheUpperEnd) {
  ScopedRandomSeed seed(11);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    const int v = Random::Range(50, 150);
    ASSERT_GE(v, 50);
    ASSERT_LT(v, 150);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 100u);  // every like count from 50 to 149 can come out
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random::Range(-4, -3), -4);
}

TEST(Random, AnEmptyOrBackwardIntRangeGivesItsStart) {
  struct Case {
    int a, b;
  };
  for (const Case c : {Case{5, 5}, Case{5, 4}, Case{INT_MAX, INT_MIN}, Case{0, -1}}) {
    EXPECT_EQ(Random::Range(c.a, c.b), c.a);
  }
}

// The width here is 4294967295, which does not fit in an int, so a plain signed b - a would
// overflow.
TEST(Random, TheWidestIntRangeWorks) {
  ScopedRandomSeed seed(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    const int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, TheSameSeedGivesTheSameNumbers) {
  std::vector<int> first, second;
  {
    ScopedRandomSeed seed(2024);
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  }
  {
    ScopedRandomSeed seed(2024);
    for (int i = 0; i < 20; ++i) second.push_back(Random::Range(0, 1000));
  }
  EXPECT_EQ(first, second);
}

TEST(Random, AScopedSeedPutsTheGeneratorBack) {
  ScopedRandomSeed outer(99);
  // A copy of the whole generator, so the inner draws cannot change it and the comparison covers
  // the full state.
  const std::mt19937 before = Random::GetState();
  {
    ScopedRandomSeed inner(5);
    Random::Range(0, 10);
  }
  EXPECT_TRUE(Random::GetState() == before);
}
