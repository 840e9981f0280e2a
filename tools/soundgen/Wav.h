#pragma once
// Writes 16-bit PCM WAV files the game's mixer loads directly.

#include <filesystem>
#include <string>

#include "Synth.h"

namespace soundgen {

// Writes through "<path>.tmp" and a rename, so an interrupted build never
// leaves a truncated file where the game expects a good one. Samples outside
// [-1, 1] are clamped. On failure returns false, fills `error` and leaves no
// temp file behind.
bool WriteWav(const std::filesystem::path& path, const Audio& audio, std::string& error);

}  // namespace soundgen
