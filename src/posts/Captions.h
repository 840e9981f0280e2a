// Captions: the ready-made post captions of the two tablets. The art tool
// draws them on the description pictures and the album's post strip prints
// them, so both read this one list and can never disagree.
#pragma once

#include <array>
#include <string_view>

#include "posts/TabletSprites.h"

namespace tablet {

inline constexpr std::array<std::string_view, 4> kMakeupCaptions{"Feeling glam!", "New look!", "Best day ever",
                                                                 "Ready to shine"};
inline constexpr std::array<std::string_view, 4> kDressupCaptions{"Outfit of the day", "Style queen",
                                                                  "Dressed to impress", "Feeling cute!"};

// Caption n (1 to 4) of a studio's tablet; "" for 0 (none chosen) or any other number.
constexpr std::string_view CaptionText(Studio s, int n) {
  const auto& list = s == Studio::Makeup ? kMakeupCaptions : kDressupCaptions;
  if (n < 1 || n > static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(n - 1)];
}

}  // namespace tablet
