/*
 * Turns an item index into what one character layer shows. Each change of picture goes through
 * SetPicture, while the other functions decide whether the layer is also made active or hidden.
 * ShowMakeup chooses among them by category and by the caller's BareLayer mode.
 */
#include "character/CharacterLayer.h"

#include <string>

#include "character/SpritePaths.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

namespace character {

void SetPicture(eng::GameObject* layer, std::string_view prefix, int index) {
  auto* image = layer->GetComponent<eng::Image>();
  if (!image) {
    eng::Log("Character layer '" + layer->Path() + "' has no Image");
    return;
  }
  image->sprite = eng::Resources::LoadSprite(sprites::Numbered(prefix, index));
}

void Show(eng::GameObject* layer, std::string_view prefix, int index) {
  // Activation comes before the Image check, so a layer without an Image still becomes active.
  layer->SetActive(true);
  SetPicture(layer, prefix, index);
}

void ShowOrHide(eng::GameObject* layer, std::string_view prefix, int index) {
  if (index != 0) Show(layer, prefix, index);
  else layer->SetActive(false);
}

void ShowOrPictureZero(eng::GameObject* layer, std::string_view prefix, int index) {
  if (index != 0) Show(layer, prefix, index);
  else SetPicture(layer, prefix, 0);
}

void ShowMakeup(eng::GameObject* layer, int makeupCategory, std::string_view prefix, int index, BareLayer bare) {
  // Categories 0 and 1 leave here whatever bare says, and so does a number outside 0 to 6.
  if (!sprites::HasPictureZero(makeupCategory)) return ShowOrHide(layer, prefix, index);
  switch (bare) {
    case BareLayer::PictureZero: ShowOrPictureZero(layer, prefix, index); break;
    case BareLayer::Picture: SetPicture(layer, prefix, index); break;
    case BareLayer::Shown: Show(layer, prefix, index); break;
  }
}

}  // namespace character
