// Captions: the ready-made post captions of the two tablets. The art tool
// draws them on the description pictures and the album's post strip prints
// them, so both read this one list and can never disagree.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "posts/TabletSprites.h"

namespace tablet {

inline constexpr std::array<std::string_view, 4> kMakeupCaptions{"Feeling glam!", "New look!", "Best day ever",
                                                                 "Ready to shine"};
inline constexpr std::array<std::string_view, 4> kDressupCaptions{"Outfit of the day", "Style queen",
                                                                  "Dressed to impress", "Feeling cute!"};

// The string-table key of caption n (1 to 4) of a studio's tablet
// ("caption.makeup.1"); "" for 0 (none chosen) or any other number. The
// English texts above are that table's; the game shows the player's language.
inline std::string CaptionKey(Studio s, int n) {
  if (n < 1 || n > 4) return {};
  return std::string(s == Studio::Makeup ? "caption.makeup." : "caption.dressup.") + std::to_string(n);
}

// Caption n (1 to 4) of a studio's tablet in English; "" for 0 (none chosen) or any other number.
constexpr std::string_view CaptionText(Studio s, int n) {
  const auto& list = s == Studio::Makeup ? kMakeupCaptions : kDressupCaptions;
  if (n < 1 || n > static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(n - 1)];
}

}  // namespace tablet
