// Fuzz target: the game's configuration file, and reading values from it.
#include <cstdint>
#include <string>

#include "platform/services/Application.h"
#include "platform/services/Log.h"

// Loads arbitrary bytes as a configuration and reads values back through the getters. Results are
// ignored, since only a crash or sanitizer report counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Runs once per process, not for each input.
  static const bool ready = [] {
    eng::Logger::SetStderr(false);
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::Application::LoadConfigText(text, "fuzz.json");
  (void)eng::Application::productName();
  (void)eng::Application::identifier();
  (void)eng::Application::version();
  (void)eng::Application::ConfigString("privacyPolicyUrl");
  (void)eng::Application::ConfigInt("nothing", 3);
  (void)eng::Application::ConfigText();
  // Keeps one input's log entries from carrying over into the next.
  eng::Logger::Clear();
  return 0;
}
