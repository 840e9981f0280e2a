/*
 * Supplies the signal pieces that the effects and the music are built from: table oscillators,
 * seeded noise, second-order filters and raised-cosine ramps run sample by sample, while the mean
 * and peak corrections work on a finished buffer. Noise and filters carry state between calls, so
 * each voice needs its own instance. Mean removal has to come before peak scaling, because it
 * changes the peak.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// The loop includes i == kSize, so the last entry repeats the start of the cycle.
Wavetable::Wavetable(std::initializer_list<double> harmonics) {
  for (int i = 0; i <= kSize; ++i) {
    double value = 0;
    int harmonic = 1;
    for (double amplitude : harmonics) {
      value += amplitude * std::sin(2.0 * std::numbers::pi * harmonic * i / kSize);
      ++harmonic;
    }
    table_[static_cast<std::size_t>(i)] = static_cast<float>(value);
  }
}

const Wavetable& SineTable() {
  static const Wavetable table{1.0};
  return table;
}

std::size_t Audio::Frames() const {
  return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

double Audio::Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }

// Xorshift never leaves zero, so a zero seed is replaced.
Noise::Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly and map to -1 up to just below 1.
  return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double hz, double q) {
  const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double hz, double q) {
  const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double hz, double q) {
  const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  // The numerator sums to zero, so DC is blocked, and the gain at hz is 1.
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

double RampUp(double t, double length) {
  // Testing both ends first means a zero length never reaches the division.
  if (t <= 0) return 0;
  if (t >= length) return 1;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Normalise(std::vector<float>& samples, float peak) {
  const float current = Peak(samples);
  // Silence has no peak to scale and is left as it is.
  if (current <= 0) return;
  const float scale = peak / current;
  for (float& s : samples) s *= scale;
}

void RemoveDcOneShot(std::vector<float>& mono) {
  const std::size_t n = mono.size();
  // With one or two samples the window has no usable sum to divide by.
  if (n < 3) return;
  double sum = 0;
  double windowSum = 0;
  std::vector<double> window(n);
  for (std::size_t i = 0; i < n; ++i) {
    window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                     static_cast<double>(n - 1));
    windowSum += window[i];
    sum += mono[i];
  }
  // Five samples give window 0, 0.5, 1, 0.5, 0, sum 2; a total of 0.4 makes k 0.2, and the end
  // samples stay untouched.
  const double k = sum / windowSum;
  for (std::size_t i = 0; i < n; ++i) mono[i] = static_cast<float>(mono[i] - k * window[i]);
}

}  // namespace soundgen
