// Fuzz target: the headless runner's script parser.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<eng::ScriptCommand> commands;
  std::string error;
  // Both outcomes of the parse are acceptable, so its result is dropped; only a crash, a hang or
  // an escaping exception counts.
  eng::ScriptRunner::Parse(text, "fuzz.txt", commands, error);
  return 0;
}
