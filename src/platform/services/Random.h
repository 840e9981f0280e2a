#pragma once
// Random numbers for the game: float ranges with both ends possible, int ranges
// with the upper end left out. One std::mt19937, seeded from the clock at start-up
// or with InitState (the headless runner's --seed). The mapping from raw draws to
// ranges is our own, not the standard distributions', so a seed gives the same
// numbers with every standard library. Safe from any thread.

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  // A value in [min(a,b), max(a,b)]; both ends can come out. NaN or infinite
  // bounds give `a` (no draw is made).
  static float Range(float a, float b);
  // A value in [a, b); `a` when b <= a.
  static int Range(int a, int b);
  // A value in [0, 1], both ends possible.
  static float Value();

  static void InitState(std::uint32_t seed);

  // The pure mappings from one raw 32-bit draw, for tests of the range ends.
  static float FloatFromRaw(std::uint32_t raw, float a, float b);

  // The whole generator, so a test can put it back as it found it.
  static std::mt19937 GetState();
  static void SetState(const std::mt19937& state);
};

// For tests: seeds the generator for the scope, then restores its earlier state.
class ScopedRandomSeed {
 public:
  explicit ScopedRandomSeed(std::uint32_t seed);
  ~ScopedRandomSeed();
  ScopedRandomSeed(const ScopedRandomSeed&) = delete;
  ScopedRandomSeed& operator=(const ScopedRandomSeed&) = delete;

 private:
  std::mt19937 previous_;
};

}  // namespace eng
