// Fuzz target: the album file "Saves.json". Whatever reads as an album must
// write back and read to the same album.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "posts/SerilizeElements.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<Serilizer> album = SerilizeElements::FromText(text);
  if (!album) return 0;
  const std::optional<Serilizer> again = SerilizeElements::FromText(SerilizeElements::ToText(*album));
  if (!again || !(*again == *album)) std::abort();
  return 0;
}
