/*
 * Fills a panel's item buttons with pictures, marks one button of a row and restarts a particle
 * effect. MarkWorn and MarkTab hand their work to MarkOne, which makes a button's mark the first
 * time that button is selected and afterwards just switches it on or off. Items count from 1 and
 * child positions from 0, so both the filling and the worn mark shift by one.
 */
#include "character/ItemPanel.h"

#include <algorithm>

#include "character/SpritePaths.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"

namespace character {

void FillItemButtons(eng::GameObject* panel, const char* owner, const std::function<std::string(int item)>& buttonPath) {
  // A null panel counts as 0 buttons: the shortage is logged and the loop does not run.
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

namespace {
void MarkOne(eng::GameObject* row, int count, int selected, const char* markName, const char* sprite,
             const std::function<eng::Rect(const eng::Rect& button)>& placeOn) {
  const int n = row ? std::min(count, row->childCount()) : 0;
  for (int k = 0; k < n; ++k) {
    eng::GameObject* button = row->GetChild(k);
    if (!button) continue;
    eng::GameObject* mark = nullptr;
    for (int i = 0; i < button->childCount() && !mark; ++i)
      if (button->GetChild(i)->name() == markName) mark = button->GetChild(i);
    if (!mark) {
      if (k != selected) continue;  // made when first needed
      mark = button->CreateChild(markName);
      mark->rect = placeOn(button->rect);
      auto* image = mark->AddComponent<eng::Image>();
      image->sprite = eng::Resources::LoadSprite(sprite);
      image->raycastTarget = false;  // taps go to the button under it
    }
    // A mark already in the right state is left alone, so repeating a selection changes nothing.
    if (mark->activeSelf() != (k == selected)) mark->SetActive(k == selected);
  }
}
}  // namespace

// worn 0 becomes selected -1, which matches no button, so marks made earlier are switched off.
void MarkWorn(eng::GameObject* panel, int worn) {
  // A badge over the button's top right corner.
  MarkOne(panel, sprites::kItemsPerCategory, worn - 1, "Worn", "Sprites/ui/mark-worn",
          [](const eng::Rect& b) { return eng::Rect{b.w - 54.f, -6.f, 60.f, 60.f}; });
}

void MarkTab(eng::GameObject* tabs, int selected) {
  // A ring a little wider than the round tab.
  MarkOne(tabs, tabs ? tabs->childCount() : 0, selected, "Selected", "Sprites/ui/mark-tab", [](const eng::Rect& b) {
    // A tab 140 wide gives a pad of 10: the ring starts at -10, -10 and is 160 wide.
    const float pad = b.w / 14.f;
    return eng::Rect{-pad, -pad, b.w + 2.f * pad, b.h + 2.f * pad};
  });
}

void PlaySparkle(eng::ParticleEffect& effect) {
  if (eng::GameObject* o = effect.gameObject()) o->SetActive(true);
  effect.Stop();
  effect.Play();
}

}  // namespace character
