// CharacterLayer: the ways a character layer follows its item index, shared
// by the studio views and the saved-look painters.
//
// A layer is an object with an Image; the picture is prefix + index
// (sprites::Numbered). An object without an Image is logged and left as it is.
#pragma once

#include <string_view>

namespace eng {
class GameObject;
}

namespace character {

// Gives the layer the picture prefix + index; its active state is untouched.
void SetPicture(eng::GameObject* layer, std::string_view prefix, int index);
// Makes the layer active and gives it the picture.
void Show(eng::GameObject* layer, std::string_view prefix, int index);
// Layers with no bare picture (blush, garments): index 0 hides the layer,
// keeping the picture it had; any other index shows it.
void ShowOrHide(eng::GameObject* layer, std::string_view prefix, int index);
// Layers with a bare picture (lips, eyes, brows, lashes, hair): a pick shows
// the layer; index 0 gives picture 0 and leaves the active state as it is.
void ShowOrPictureZero(eng::GameObject* layer, std::string_view prefix, int index);

// What a makeup layer with a bare picture does with its index; the others
// (blush, eyeshadow: sprites::HasPictureZero) always hide at 0 and show otherwise.
enum class BareLayer {
  PictureZero,  // ShowOrPictureZero: the studio views
  Picture,      // SetPicture: the close-up painter leaves the active state as it is
  Shown,        // Show: the full-body painter
};
// Makeup category 0..6 (sprites::MakeupCategory) on its layer, by the rule above.
void ShowMakeup(eng::GameObject* layer, int makeupCategory, std::string_view prefix, int index, BareLayer bare);

}  // namespace character
