// soundgen <asset dir>: synthesises the game's music and effects into
// <asset dir>/Audio. Run by the build; prints one summary line.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "Wav.h"

namespace {

// Holds a function rather than finished audio, so a sound is synthesised only when its turn comes
// and its samples are freed before the next.
struct Output {
  const char* name;
  soundgen::Audio (*make)();
};

const Output kOutputs[] = {
    {"click.wav", soundgen::MakeClick},
    {"shutter.wav", soundgen::MakeShutter},
    {"music.wav", soundgen::MakeMusic},
};

int Run(const std::filesystem::path& assetDir) {
  const auto began = std::chrono::steady_clock::now();
  const std::filesystem::path audioDir = assetDir / "Audio";
  std::error_code ec;
  // A directory that already exists is not an error, so repeated builds pass.
  std::filesystem::create_directories(audioDir, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", audioDir.c_str(), ec.message().c_str());
    return 1;
  }
  std::string summary;
  // The first failure ends the run; files written earlier in the loop stay on disk.
  for (const Output& output : kOutputs) {
    const soundgen::Audio audio = output.make();
    std::string error;
    if (!soundgen::WriteWav(audioDir / output.name, audio, error)) {
      std::fprintf(stderr, "soundgen: %s\n", error.c_str());
      return 1;
    }
    char part[96];
    // The separator depends on the summary still being empty, so only later entries get a leading
    // comma. snprintf cuts an entry that would exceed the buffer instead of overrunning it.
    std::snprintf(part, sizeof part, "%s%s %.3f s %s", summary.empty() ? "" : ", ", output.name,
                  audio.Seconds(), audio.channels == 2 ? "stereo" : "mono");
    summary += part;
  }
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Reached only once every table entry has been written, so this line on stdout means the whole
  // set succeeded.
  std::printf("soundgen: wrote %s to %s in %.2f s\n", summary.c_str(), audioDir.c_str(), took);
  return 0;
}

}  // namespace

// Exit status 2 means wrong usage, 1 a failed run and 0 success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen <asset dir>\n");
    return 2;
  }
  try {
    return Run(argv[1]);
  } catch (const std::exception& e) {
    // Out of memory or a filesystem error: the build must see a failure.
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
}
