/*
 * Moves the "-ON" picture from one category tab to another. ChangeMenuSelectedItem picks the name
 * table by the active scene, compares the dress-up menu's SelectedItem with SelectedMenu and
 * redraws the two tabs involved. SelectedMenu is static and must agree with the pictures on
 * screen, which is why Awake returns it to 0 for a row that starts with tab 0 marked.
 */
#include "dressup/ControlMenu.h"

#include "character/SpritePaths.h"
#include "dressup/SelectItemMenuDressup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

void ControlMenu::Awake() { SelectedMenu = 0; }

void ControlMenu::ChangeMenuSelectedItem() {
  const std::string& scene = eng::SceneManager::GetActiveSceneName();
  const std::vector<std::string>* names = nullptr;
  if (scene == SelectItemMenuDressup::kSkirtScene) names = &numeButoane;
  else if (scene == SelectItemMenuDressup::kDressScene) names = &numeButoane2;
  else return;

  // The menu must already have stored its new category, or the two values match and nothing is
  // redrawn.
  const int next = SelectItemMenuDressup::SelectedItem;
  if (next == SelectedMenu) return;

  // Check the new tab first: a bad category must not leave the row with no tab marked.
  eng::Image* nextImage = TabImage(*names, next);
  if (!nextImage) return;
  // A missing previous tab is logged by TabImage but does not stop the new one from being marked.
  if (eng::Image* previous = TabImage(*names, SelectedMenu))
    previous->sprite = eng::Resources::LoadSprite(TabSpritePath((*names)[static_cast<size_t>(SelectedMenu)], false));
  // Changed only now because the lines above still need the old value to find the tab to switch
  // off.
  SelectedMenu = next;
  nextImage->sprite = eng::Resources::LoadSprite(TabSpritePath((*names)[static_cast<size_t>(next)], true));
}

std::string ControlMenu::TabSpritePath(const std::string& name, bool on) {
  return sprites::TabPicture(name, on);
}

// A non-null result also proves that index fits names, which the caller relies on when it reads
// the name without a check of its own.
eng::Image* ControlMenu::TabImage(const std::vector<std::string>& names, int index) const {
  if (index < 0 || index >= static_cast<int>(names.size())) {
    eng::Log("ControlMenu: no tab name for category " + std::to_string(index));
    return nullptr;
  }
  if (!gameObject() || index >= gameObject()->childCount()) {
    eng::Log("ControlMenu: no tab object for category " + std::to_string(index));
    return nullptr;
  }
  eng::Image* image = gameObject()->GetChild(index)->GetComponent<eng::Image>();
  if (!image) eng::Log("ControlMenu: tab " + std::to_string(index) + " has no Image");
  return image;
}

void ControlMenu::Reflect(eng::TypeBuilder<ControlMenu>& t) {
  t.Field("numeButoane", &ControlMenu::numeButoane);
  t.Field("numeButoane2", &ControlMenu::numeButoane2);
  t.Method("ChangeMenuSelectedItem", &ControlMenu::ChangeMenuSelectedItem);
}

GS_REGISTER_COMPONENT(ControlMenu);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("ControlMenu").Field("SelectedMenu", &ControlMenu::SelectedMenu);
}  // namespace
