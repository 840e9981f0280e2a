#pragma once
// The background track: 32 bars at 100 bpm in C major (I-vi-IV-V), a
// marimba-like melody over a soft pad, a light bass and brushed percussion.
// It is rendered on a circle, so the tails of the last bar ring on into the
// first and the file loops without a seam.

#include "Synth.h"

namespace soundgen {

// Stereo, 76.8 s, peak at -6 dBFS.
Audio MakeMusic();

}  // namespace soundgen
