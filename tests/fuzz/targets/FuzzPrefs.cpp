// Fuzz target: the preferences file. Whatever parses must write back and parse
// to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/services/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::PrefsData parsed;
  if (!eng::FilePrefsStore::Parse(text, parsed)) return 0;
  eng::PrefsData again;
  if (!eng::FilePrefsStore::Parse(eng::FilePrefsStore::Serialize(parsed), again) || !(again == parsed)) std::abort();
  return 0;
}
