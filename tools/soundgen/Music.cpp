#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace soundgen {

namespace {

// 100 bpm gives a whole number of samples per beat, so bars never drift.
constexpr std::int64_t kBeat = kSampleRate * 60 / 100;
constexpr std::int64_t kEighth = kBeat / 2;
constexpr int kBeatsPerBar = 4;
constexpr std::int64_t kBar = kBeat * kBeatsPerBar;
constexpr int kBars = 32;
constexpr std::int64_t kLoop = kBar * kBars;
static_assert(kBeat * 100 == kSampleRate * 60, "beat must be a whole number of samples");

// [SECTION] Score

struct Chord {
  int root;      // bass note
  int fifth;     // bass note a fifth above the root
  int pad[3];    // voiced close to middle C so the pad barely moves
};

// I-vi-IV-V, one chord a bar.
constexpr Chord kChords[4] = {
    {48, 55, {60, 64, 67}},  // C
    {45, 52, {60, 64, 69}},  // Am
    {41, 48, {60, 65, 69}},  // F
    {43, 50, {59, 62, 67}},  // G
};

struct MelodyNote {
  int start;   // in eighths from the bar's start
  int length;  // in eighths
  int note;    // MIDI
};

using Bar = std::vector<MelodyNote>;
using Phrase = std::vector<Bar>;  // four bars, one per chord

// Call and answer for the verse, a brighter pair for the chorus. Each phrase
// ends on the V chord and leans into the tonic that follows, including the
// last bar, which leads back to the first.
const Phrase kVerseCall = {
    {{0, 2, 76}, {2, 2, 79}, {4, 1, 76}, {5, 1, 74}, {6, 2, 72}},
    {{0, 2, 72}, {2, 2, 76}, {4, 3, 81}, {7, 1, 79}},
    {{0, 2, 77}, {2, 2, 81}, {4, 1, 79}, {5, 1, 77}, {6, 2, 76}},
    {{0, 2, 74}, {2, 2, 79}, {4, 2, 71}, {6, 2, 74}},
};
const Phrase kVerseAnswer = {
    {{0, 2, 79}, {2, 2, 76}, {4, 2, 84}, {6, 2, 79}},
    {{0, 1, 81}, {1, 1, 79}, {2, 2, 76}, {4, 4, 72}},
    {{0, 2, 81}, {2, 2, 77}, {4, 2, 72}, {6, 2, 77}},
    {{0, 1, 74}, {1, 1, 76}, {2, 1, 77}, {3, 1, 74}, {4, 4, 71}},
};
const Phrase kChorusCall = {
    {{0, 1, 84}, {1, 1, 83}, {2, 2, 79}, {4, 2, 76}, {6, 2, 79}},
    {{0, 3, 81}, {3, 1, 76}, {4, 2, 72}, {6, 2, 76}},
    {{0, 1, 77}, {1, 1, 79}, {2, 1, 81}, {3, 1, 84}, {4, 2, 81}, {6, 2, 77}},
    {{0, 2, 79}, {2, 2, 74}, {4, 1, 79}, {5, 1, 81}, {6, 2, 83}},
};
const Phrase kChorusAnswer = {
    {{0, 2, 84}, {2, 2, 79}, {4, 1, 76}, {5, 1, 79}, {6, 2, 84}},
    {{0, 2, 81}, {2, 2, 76}, {4, 4, 72}},
    {{0, 1, 77}, {1, 1, 76}, {2, 1, 77}, {3, 1, 81}, {4, 2, 84}, {6, 2, 81}},
    {{0, 2, 79}, {2, 1, 77}, {3, 1, 76}, {4, 4, 74}},
};

// Which phrase each group of four bars plays, and what joins in.
struct Section {
  const Phrase* phrase;
  bool comp;      // off-beat chord plucks
  bool sparkle;   // melody doubled an octave up, quietly
  bool snap;      // finger snaps on 2 and 4
};

const Section kSections[kBars / 4] = {
    {&kVerseCall, false, false, false},   {&kVerseAnswer, false, false, false},
    {&kChorusCall, true, true, false},    {&kChorusAnswer, true, true, false},
    {&kVerseCall, true, false, true},     {&kVerseAnswer, true, false, true},
    {&kChorusCall, true, true, true},     {&kChorusAnswer, true, true, true},
};

// [SECTION] Rendering

// Stereo buses indexed modulo the loop length: anything that rings past the
// end lands at the start, which is exactly what the player hears on a loop.
struct Bus {
  std::vector<float> left = std::vector<float>(static_cast<std::size_t>(kLoop), 0.0f);
  std::vector<float> right = std::vector<float>(static_cast<std::size_t>(kLoop), 0.0f);
};

// Walks a bus from a start position, wrapping at the loop end. Voices write
// one sample at a time, and a division per sample would cost more than the
// oscillator.
class Cursor {
 public:
  Cursor(Bus& bus, std::int64_t start)
      : bus_(bus), index_(static_cast<std::size_t>(((start % kLoop) + kLoop) % kLoop)) {}

  // Linear pan: every part sits near the centre, so the dip there is slight.
  void AddPanned(float value, float pan) { AddStereo(value * (1.0f - pan), value * pan); }

  void AddStereo(float left, float right) {
    bus_.left[index_] += left;
    bus_.right[index_] += right;
    if (++index_ == bus_.left.size()) index_ = 0;
  }

 private:
  Bus& bus_;
  std::size_t index_;
};

// exp(-t / tau) stepped by multiplication, one sample at a time.
class Decay {
 public:
  explicit Decay(double tau) : step_(std::exp(-1.0 / (tau * kSampleRate))) {}
  double Next() {
    const double v = value_;
    value_ *= step_;
    return v;
  }

 private:
  double step_;
  double value_ = 1.0;
};

// Small seeded wobble on velocities so repeated phrases don't sound stamped.
class Humaniser {
 public:
  float Velocity(float base) { return base * (0.92f + 0.08f * (noise_.Next() + 1.0f)); }

 private:
  Noise noise_{0x6A11u};
};

// Two-operator FM with a 4:1 modulator whose index dies away fast: a wooden
// strike on top of a round, sine-like ring. Like a real bar it rings on a
// little past the written length (legato), then is damped.
void AddMallet(Bus& bus, std::int64_t start, std::int64_t length, int note, float level,
               double ring, float pan) {
  const double hz = MidiToHz(note);
  constexpr double kOverhang = 0.10;
  constexpr double kRelease = 0.15;
  const double dampAt = static_cast<double>(length) / kSampleRate + kOverhang;
  const auto frames = static_cast<std::int64_t>((dampAt + kRelease) * kSampleRate);
  Cursor out(bus, start);
  Decay strike(0.035);
  Decay body(ring);
  double phase = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    phase += hz / kSampleRate;
    if (phase >= 1.0) phase -= 1.0;
    const double index = 1.1 * strike.Next() + 0.12;
    const double tone = Sine(phase + index * Sine(4.0 * phase) / (2.0 * std::numbers::pi));
    double envelope = RampUp(t, 0.002) * body.Next();
    if (t > dampAt) envelope *= 1.0 - RampUp(t - dampAt, kRelease);
    out.AddPanned(static_cast<float>(envelope * tone) * level, pan);
  }
}

// A warm pad: a handful of soft harmonics, detuned a little between the ears
// so it breathes without a chorus effect.
void AddPad(Bus& bus, std::int64_t start, std::int64_t length, int note, float level) {
  const double hz = MidiToHz(note);
  constexpr double kAttack = 0.25;
  constexpr double kRelease = 0.5;
  const double held = static_cast<double>(length) / kSampleRate;
  const auto frames = static_cast<std::int64_t>((held + kRelease) * kSampleRate);
  static const Wavetable kSoft{1.0, 0.30, 0.12, 0.05};
  Cursor out(bus, start);
  double phaseL = 0;
  double phaseR = 0.25;
  const double stepL = hz * 0.9985 / kSampleRate;
  const double stepR = hz * 1.0015 / kSampleRate;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    phaseL += stepL;
    phaseR += stepR;
    if (phaseL >= 1.0) phaseL -= 1.0;
    if (phaseR >= 1.0) phaseR -= 1.0;
    const double l = kSoft.At(phaseL);
    const double r = kSoft.At(phaseR);
    double envelope = RampUp(t, kAttack);
    if (t > held) envelope *= 1.0 - RampUp(t - held, kRelease);
    out.AddStereo(static_cast<float>(envelope * l) * level, static_cast<float>(envelope * r) * level);
  }
}

// Round sine bass with a touch of second harmonic so it survives phone speakers.
void AddBass(Bus& bus, std::int64_t start, std::int64_t length, int note, float level) {
  const double hz = MidiToHz(note);
  constexpr double kRelease = 0.06;
  const double held = static_cast<double>(length) / kSampleRate;
  const auto frames = static_cast<std::int64_t>((held + kRelease) * kSampleRate);
  static const Wavetable kRound{1.0, 0.25, 0.06};
  Cursor out(bus, start);
  Decay punch(0.18);
  double phase = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    phase += hz / kSampleRate;
    if (phase >= 1.0) phase -= 1.0;
    double envelope = RampUp(t, 0.008) * (0.55 + 0.45 * punch.Next());
    if (t > held) envelope *= 1.0 - RampUp(t - held, kRelease);
    out.AddPanned(static_cast<float>(envelope * kRound.At(phase)) * level, 0.5f);
  }
}

// A soft kick: a sine sweeping down, no click on top.
void AddKick(Bus& bus, std::int64_t start, float level) {
  const auto frames = static_cast<std::int64_t>(0.35 * kSampleRate);
  Cursor out(bus, start);
  Decay sweep(0.03);
  Decay body(0.09);
  double phase = 0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    phase += (48.0 + 70.0 * sweep.Next()) / kSampleRate;
    const double envelope = RampUp(t, 0.003) * body.Next() * (1.0 - RampUp(t - 0.25, 0.1));
    out.AddPanned(static_cast<float>(envelope * Sine(phase)) * level, 0.5f);
  }
}

// Filtered noise with a quick envelope: shaker ticks and finger snaps.
void AddNoiseHit(Bus& bus, std::int64_t start, Biquad filter, std::uint32_t seed, double attack,
                 double decay, float level, float pan) {
  Noise noise(seed);
  Cursor out(bus, start);
  const auto frames = static_cast<std::int64_t>((attack + decay * 7.0) * kSampleRate);
  const double fadeFrom = attack + decay * 5.0;
  for (std::int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double envelope = RampUp(t, attack) * std::exp(-std::max(0.0, t - attack) / decay);
    envelope *= 1.0 - RampUp(t - fadeFrom, decay * 2.0);
    out.AddPanned(filter.Process(noise.Next()) * static_cast<float>(envelope) * level, pan);
  }
}

// A ping-pong echo on the melody. It runs twice around the loop and keeps the
// second lap, so the echoes at the start are the ones the end would leave.
void AddEcho(const Bus& dry, Bus& out, float wet) {
  const auto delay = static_cast<std::size_t>(kBeat * 3 / 4);
  std::vector<float> lineL(delay, 0.0f);
  std::vector<float> lineR(delay, 0.0f);
  Biquad toneL = Biquad::LowPass(3500, 0.7);
  Biquad toneR = Biquad::LowPass(3500, 0.7);
  constexpr float kFeedback = 0.33f;
  std::size_t cursor = 0;
  const auto n = static_cast<std::size_t>(kLoop);
  for (int lap = 0; lap < 2; ++lap) {
    for (std::size_t i = 0; i < n; ++i) {
      const float echoL = lineL[cursor];
      const float echoR = lineR[cursor];
      // Cross-feed: what came out on the left goes back in on the right.
      lineL[cursor] = toneL.Process(dry.right[i] + echoR * kFeedback);
      lineR[cursor] = toneR.Process(dry.left[i] + echoL * kFeedback);
      if (++cursor == delay) cursor = 0;
      if (lap == 1) {
        out.left[i] += dry.left[i] + wet * echoL;
        out.right[i] += dry.right[i] + wet * echoR;
      }
    }
  }
}

}  // namespace

Audio MakeMusic() {
  Bus melody;
  Bus mix;
  Humaniser human;

  for (int bar = 0; bar < kBars; ++bar) {
    const Section& section = kSections[bar / 4];
    const Chord& chord = kChords[bar % 4];
    const std::int64_t barStart = bar * kBar;

    for (const MelodyNote& note : (*section.phrase)[static_cast<std::size_t>(bar % 4)]) {
      const std::int64_t start = barStart + note.start * kEighth;
      const std::int64_t length = note.length * kEighth;
      const float velocity = human.Velocity(0.30f);
      AddMallet(melody, start, length, note.note, velocity, 0.45, 0.58f);
      if (section.sparkle) {
        AddMallet(melody, start, length, note.note + 12, velocity * 0.22f, 0.30, 0.45f);
      }
    }

    for (int voice : chord.pad) AddPad(mix, barStart, kBar, voice, 0.036f);

    // Bass: root, a pickup on the fifth, root, fifth.
    AddBass(mix, barStart, kBeat * 3 / 2, chord.root, human.Velocity(0.26f));
    AddBass(mix, barStart + kBeat * 3 / 2, kEighth, chord.fifth, human.Velocity(0.20f));
    AddBass(mix, barStart + 2 * kBeat, kBeat, chord.root, human.Velocity(0.24f));
    AddBass(mix, barStart + 3 * kBeat, kBeat, chord.fifth, human.Velocity(0.22f));

    if (section.comp) {
      // Light plucks on the off-beats of 2 and 4, an octave above the pad.
      for (int beat : {1, 3}) {
        const std::int64_t at = barStart + beat * kBeat + kEighth;
        for (int voice : chord.pad) {
          AddMallet(mix, at, kEighth, voice + 12, human.Velocity(0.08f), 0.12, 0.30f);
        }
      }
    }

    for (int beat : {0, 2}) AddKick(mix, barStart + beat * kBeat, human.Velocity(0.30f));
    for (int eighth = 0; eighth < 8; ++eighth) {
      const float level = (eighth % 2 == 1) ? 0.08f : 0.045f;
      const auto seed = static_cast<std::uint32_t>(0x5EED0000u + bar * 8 + eighth);
      AddNoiseHit(mix, barStart + eighth * kEighth, Biquad::HighPass(7000, 0.7), seed, 0.004,
                  0.018, human.Velocity(level), eighth % 2 == 1 ? 0.62f : 0.42f);
    }
    if (section.snap) {
      for (int beat : {1, 3}) {
        const auto seed = static_cast<std::uint32_t>(0x5A900000u + bar * 4 + beat);
        AddNoiseHit(mix, barStart + beat * kBeat, Biquad::BandPass(1900, 1.4), seed, 0.001, 0.03,
                    human.Velocity(0.28f), 0.5f);
      }
    }
  }

  AddEcho(melody, mix, 0.28f);

  Audio audio;
  audio.channels = 2;
  audio.samples.resize(static_cast<std::size_t>(kLoop) * 2);
  // The loop is periodic, so removing the mean is just a constant shift.
  double meanL = 0;
  double meanR = 0;
  for (std::size_t i = 0; i < mix.left.size(); ++i) {
    meanL += mix.left[i];
    meanR += mix.right[i];
  }
  meanL /= static_cast<double>(mix.left.size());
  meanR /= static_cast<double>(mix.right.size());
  for (std::size_t i = 0; i < mix.left.size(); ++i) {
    audio.samples[2 * i] = static_cast<float>(mix.left[i] - meanL);
    audio.samples[2 * i + 1] = static_cast<float>(mix.right[i] - meanR);
  }
  Normalise(audio.samples, static_cast<float>(DbToGain(-6.0)));
  return audio;
}

}  // namespace soundgen
