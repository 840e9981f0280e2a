#include "character/ItemPanel.h"

#include "character/SpritePaths.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"

namespace character {

void FillItemButtons(eng::GameObject* panel, const char* owner, const std::function<std::string(int item)>& buttonPath) {
  const int buttons = panel ? panel->childCount() : 0;
  if (buttons < sprites::kItemsPerCategory)
    eng::Log(std::string(owner) + ": the panel has " + std::to_string(buttons) + " buttons, not " +
             std::to_string(sprites::kItemsPerCategory));
  for (int k = 0; k < sprites::kItemsPerCategory && k < buttons; ++k) {
    auto* image = panel->GetChild(k)->GetComponent<eng::Image>();
    if (!image) {
      eng::Log(std::string(owner) + ": button " + std::to_string(k) + " has no Image");
      continue;
    }
    image->sprite = eng::Resources::LoadSprite(buttonPath(k + 1));
  }
}

void PlaySparkle(eng::ParticleEffect& effect) {
  if (eng::GameObject* o = effect.gameObject()) o->SetActive(true);
  effect.Stop();
  effect.Play();
}

}  // namespace character
