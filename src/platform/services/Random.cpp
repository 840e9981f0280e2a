#include "platform/services/Random.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace eng {

namespace {

std::uint32_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  const auto u = static_cast<std::uint64_t>(now);
  return static_cast<std::uint32_t>(u ^ (u >> 32));
}

struct RandomState {
  std::mutex mutex;
  std::mt19937 engine{ClockSeed()};
};

RandomState& State() {
  static RandomState state;
  return state;
}

std::uint32_t Draw() {
  RandomState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return static_cast<std::uint32_t>(s.engine());
}

// 24 bits, as many as a float's mantissa holds, so that 0 and 1 (and with them
// both ends of a range) come out about once in 16 million draws each.
constexpr std::uint32_t kFloatSteps = (1u << 24) - 1;

}  // namespace

float Random::FloatFromRaw(std::uint32_t raw, float a, float b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return a;
  const std::uint32_t step = raw >> 8;
  // Exact at both ends: t = 0 gives a, t = 1 gives b.
  const double t = static_cast<double>(step) / kFloatSteps;
  const double v = static_cast<double>(a) * (1.0 - t) + static_cast<double>(b) * t;
  const float lo = std::fmin(a, b);
  const float hi = std::fmax(a, b);
  return std::fmin(std::fmax(static_cast<float>(v), lo), hi);
}

float Random::Range(float a, float b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return a;
  return FloatFromRaw(Draw(), a, b);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // The span fits in 32 bits unsigned even for the widest int range.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps every value equally likely: drop raw values past the last
  // whole multiple of the span.
  const std::uint32_t limit = (0u - span) % span;  // 2^32 mod span
  std::uint32_t raw = Draw();
  while (raw < limit) raw = Draw();
  return static_cast<int>(static_cast<std::int64_t>(a) + raw % span);
}

float Random::Value() { return Range(0.f, 1.f); }

void Random::InitState(std::uint32_t seed) {
  RandomState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.engine.seed(seed);
}

std::mt19937 Random::GetState() {
  RandomState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.engine;
}

void Random::SetState(const std::mt19937& state) {
  RandomState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.engine = state;
}

ScopedRandomSeed::ScopedRandomSeed(std::uint32_t seed) : previous_(Random::GetState()) {
  Random::InitState(seed);
}

ScopedRandomSeed::~ScopedRandomSeed() { Random::SetState(previous_); }

}  // namespace eng
