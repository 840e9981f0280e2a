// ElementsAdd: redraws one saved post into a post layout of the album, from
// its stored numbers only: the character from its stored record (the face for
// a makeup post, the whole figure for a dress-up post), the background,
// filter, sticker and caption pictures of its studio's tablet, and its like
// count as plain text.
//
// Layout, by child position: 0 caption image, 1 like label, 2 picture frame
// (its image is the background). Inside the frame, the dress-up layout has
// 0 character, 1 filter, 2 sticker; the makeup layout has the same three one
// level down, under child 0. A missing piece is logged and skipped.
#pragma once

#include <cstdint>

#include "character/PersonajInit.h"

namespace eng {
class GameObject;
}

class ElementsAdd {
 public:
  static void UpdatePhoto(eng::GameObject* objectRef, std::int32_t IDDescription, std::int32_t IDBackground,
                          std::int32_t IDFilters, std::int32_t IDStickers, std::int32_t NRLikes,
                          PersonajInit::Car Character, bool makeup);
};
