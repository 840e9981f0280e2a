// Fuzz target: scene files. Anything is either a scene or a SceneError.
#include <cstdint>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    // Sprites and clips named by the input are simply missing.
    eng::Resources::SetRoot("/nonexistent-fuzz-assets");
    eng::Logger::SetStderr(false);
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    eng::LoadedScene scene = eng::SceneLoader::LoadText(text, "fuzz.json");
  } catch (const eng::SceneError&) {
  }
  eng::Logger::Clear();
  return 0;
}
