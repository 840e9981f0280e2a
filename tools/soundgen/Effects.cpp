#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace soundgen {

namespace {

std::size_t SamplesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

// Cosine fade over the last `length` seconds, so every one-shot ends on zero.
void FadeOutTail(std::vector<float>& mono, double length) {
  const std::size_t n = mono.size();
  const std::size_t fade = std::min(n, SamplesFor(length));
  for (std::size_t i = 0; i < fade; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    mono[n - 1 - i] *= static_cast<float>(RampUp(t, length));
  }
}

Audio Finish(std::vector<float> mono, double tailFade, double peakDb) {
  FadeOutTail(mono, tailFade);
  RemoveDcOneShot(mono);
  Normalise(mono, static_cast<float>(DbToGain(peakDb)));
  Audio audio;
  audio.channels = 1;
  audio.samples = std::move(mono);
  return audio;
}

// One blade movement of the shutter, mixed into `out` from `start` seconds on.
struct Blade {
  double start;        // seconds
  double noiseHz;      // centre of the filtered noise burst
  double noiseDecay;   // seconds
  double thumpHz;      // the body resonance
  double thumpDecay;   // seconds
  double ringHz;       // a faint metallic ring from the blades
  float level;
  std::uint32_t seed;
};

void AddBlade(std::vector<float>& out, const Blade& blade) {
  Noise noise(blade.seed);
  Biquad band = Biquad::BandPass(blade.noiseHz, 1.1);
  Biquad body = Biquad::LowPass(blade.noiseHz * 2.5, 0.7);
  const std::size_t first = SamplesFor(blade.start);
  // Two small bounces after the main hit: springs and the latch settling.
  const double bounces[][2] = {{0.0, 1.0}, {0.007, 0.35}, {0.013, 0.15}};
  double thumpPhase = 0;
  double ringPhase = 0;
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    double hits = 0;
    for (const auto& bounce : bounces) {
      const double dt = t - bounce[0];
      if (dt >= 0) hits += bounce[1] * RampUp(dt, 0.0004) * std::exp(-dt / blade.noiseDecay);
    }
    const float burst = body.Process(band.Process(noise.Next())) * static_cast<float>(hits);
    // The thump sweeps down a little as it dies, which reads as mass moving.
    const double thumpHz = blade.thumpHz * (1.0 + 0.4 * std::exp(-t / 0.006));
    thumpPhase += thumpHz / kSampleRate;
    ringPhase += blade.ringHz / kSampleRate;
    const double thump = Sine(thumpPhase) * RampUp(t, 0.001) * std::exp(-t / blade.thumpDecay);
    const double ring = Sine(ringPhase) * RampUp(t, 0.0005) * std::exp(-t / 0.010);
    out[i] += blade.level * (2.2f * burst + 0.55f * static_cast<float>(thump) +
                             0.08f * static_cast<float>(ring));
  }
}

}  // namespace

Audio MakeClick() {
  constexpr double kLength = 0.075;
  std::vector<float> mono(SamplesFor(kLength), 0.0f);
  Noise noise(0xC11C4u);
  Biquad tickFilter = Biquad::LowPass(3500, 0.7);
  double phase = 0;
  double overtonePhase = 0;
  for (std::size_t i = 0; i < mono.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Pitch falls from about 1.5 kHz to 620 Hz in a few milliseconds: the
    // "pop" of a bubble rather than the crack of a switch.
    const double hz = 620.0 + 900.0 * std::exp(-t / 0.006);
    phase += hz / kSampleRate;
    overtonePhase += 2.01 * hz / kSampleRate;
    const double envelope = RampUp(t, 0.0015) * std::exp(-t / 0.014);
    const double body = Sine(phase) + 0.22 * Sine(overtonePhase) * std::exp(-t / 0.006);
    const double tick =
        tickFilter.Process(noise.Next()) * RampUp(t, 0.0003) * std::exp(-t / 0.0015);
    mono[i] = static_cast<float>(envelope * body + 0.25 * tick);
  }
  return Finish(std::move(mono), 0.015, -6.0);
}

Audio MakeShutter() {
  constexpr double kLength = 0.25;
  std::vector<float> mono(SamplesFor(kLength), 0.0f);
  // Opening: lighter and brighter. Closing, a tenth of a second later: a bit
  // heavier and lower, as the blades snap shut against the stop.
  AddBlade(mono, {0.004, 3400, 0.006, 220, 0.018, 5300, 0.8f, 0x5A17E401u});
  AddBlade(mono, {0.112, 2300, 0.009, 150, 0.028, 4100, 1.0f, 0x5A17E402u});
  return Finish(std::move(mono), 0.03, -3.0);
}

}  // namespace soundgen
