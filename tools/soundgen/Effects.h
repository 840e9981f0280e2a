#pragma once
// The two interface sounds: the button click and the camera shutter. Both are
// mono one-shots that start and end on silence.

#include "Synth.h"

namespace soundgen {

// A soft "pop" of about 75 ms: a sine whose pitch drops quickly, with a tiny
// filtered tick on the attack. Peak at -6 dBFS, zero mean.
Audio MakeClick();

// About 250 ms: the blade opening and closing, each a filtered noise burst over
// a low body thump, with a couple of small bounces after it. Peak at -3 dBFS.
Audio MakeShutter();

}  // namespace soundgen
