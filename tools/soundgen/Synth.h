#pragma once
// The small synthesis toolkit shared by the effects and the music: a buffer
// type, a table sine, a seeded noise source, a biquad filter and the level
// helpers. Nothing reads a clock or an unseeded random source, so every build
// writes the same sounds.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

// Interleaved float samples in [-1, 1].
struct Audio {
  int channels = 1;
  std::vector<float> samples;

  std::size_t Frames() const;
  double Seconds() const;
};

// One cycle of a waveform built from harmonic amplitudes (1st, 2nd, ...),
// read with linear interpolation. The music needs tens of millions of
// oscillator samples; std::sin for each would take most of the build step.
class Wavetable {
 public:
  explicit Wavetable(std::initializer_list<double> harmonics);

  // Phase in cycles, any finite value; NaN or infinity gives 0.
  float At(double cycles) const {
    if (!std::isfinite(cycles)) return 0;  // converting them to int is undefined
    const double wrapped = cycles - std::floor(cycles);
    const double position = wrapped * kSize;
    // A value a hair below 1.0 can round up to kSize; the guard entry is
    // there, but the index must stop one short of it.
    const int index = position < kSize ? static_cast<int>(position) : kSize - 1;
    const float frac = static_cast<float>(position - index);
    const float a = table_[static_cast<std::size_t>(index)];
    const float b = table_[static_cast<std::size_t>(index) + 1];
    return a + (b - a) * frac;
  }

 private:
  static constexpr int kSize = 4096;
  std::array<float, kSize + 1> table_{};  // one guard entry for interpolation
};

const Wavetable& SineTable();

inline float Sine(double cycles) { return SineTable().At(cycles); }

// xorshift32: cheap, seedable, identical everywhere.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);
  float Next();  // uniform in [-1, 1)

 private:
  std::uint32_t state_;
};

// RBJ cookbook biquad, direct form I.
class Biquad {
 public:
  static Biquad LowPass(double hz, double q);
  static Biquad HighPass(double hz, double q);
  static Biquad BandPass(double hz, double q);  // 0 dB peak gain

  float Process(float x);

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double MidiToHz(double note);
double DbToGain(double db);

// Half-cosine ramp from 0 to 1 over `length` seconds.
double RampUp(double t, double length);

float Peak(const std::vector<float>& samples);

// Scales so the loudest sample sits at `peak`. Does nothing to silence.
void Normalise(std::vector<float>& samples, float peak);

// Removes the mean of a one-shot sound without moving its ends off zero: the
// correction is shaped like a Hann window, so the first and last samples stay
// where they were and the sum over the sound becomes exactly zero.
void RemoveDcOneShot(std::vector<float>& mono);

}  // namespace soundgen
