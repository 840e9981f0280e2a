/*
 * Turns clicks on the tabs and item buttons of the dress-up panel into changes to
 * PersonajInit::MainCharacter. A tab click stores SelectedItem, and a later item click is read
 * against that category and the active scene. RuleFor is the single table behind this: it gives
 * the field a pick writes, the sparkle to play and the fields to clear, and CategoryField takes
 * its answer from the same rows. Update follows the record rather than the clicks, so the tick
 * also moves when other code changes a garment.
 */
#include "dressup/SelectItemMenuDressup.h"

#include <cstdint>
#include <array>

#include "character/ItemPanel.h"
#include "character/PersonajInit.h"
#include "character/SpritePaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/ParticleEffect.h"

namespace {

using Car = PersonajInit::Car;
using Field = std::int32_t Car::*;

// One garment rule: the field a pick writes, its sparkle, and what it takes off.
struct Rule {
  // A null field marks the whole rule as absent, so test it before using effect.
  Field field = nullptr;
  // Names a member of the menu, not an effect: the pointer is read from the component at pick time
  // and may still be null there.
  eng::ParticleEffect* SelectItemMenuDressup::*effect = nullptr;
  std::array<Field, 3> takesOff{};  // unused slots stay null
};

// The rule of category c in the named scene; field stays null when there is none.
Rule RuleFor(int c, std::string_view scene) {
  using M = SelectItemMenuDressup;
  // In a scene that is neither of the two, both flags are false: categories 1 to 3 then have no
  // rule, while 0 and 4 to 7 keep theirs.
  const bool skirt = scene == M::kSkirtScene;
  const bool dress = !skirt && scene == M::kDressScene;
  switch (c) {
    case 0: return {&Car::IDCoafura, &M::partCoafura, {}};
    case 1:
      if (skirt) return {&Car::IDBluza, &M::PartBluza, {&Car::IDJacheta, &Car::IDRochie}};
      if (dress) return {&Car::IDRochie, &M::partRochie, {&Car::IDPantaloni, &Car::IDBluza, &Car::IDFusta}};
      return {};
    case 2:
      // Picking skirt 5 sets IDFusta to 5 and zeroes IDPantaloni, IDRochie and IDColanti; a blouse
      // already worn stays on.
      if (skirt) return {&Car::IDFusta, &M::partFusta, {&Car::IDPantaloni, &Car::IDRochie, &Car::IDColanti}};
      // The jacket leaves IDRochie alone, so it can be worn over a dress. It shares the blouse's
      // sparkle.
      if (dress) return {&Car::IDJacheta, &M::PartBluza, {&Car::IDFusta, &Car::IDBluza}};
      return {};
    case 3:
      // Trousers and skirt each list the other, so whichever is picked last stays on.
      if (skirt) return {&Car::IDPantaloni, &M::partFusta, {&Car::IDColanti, &Car::IDFusta, &Car::IDRochie}};
      if (dress) return {&Car::IDColanti, &M::partFusta, {&Car::IDPantaloni}};
      return {};
    case 4: return {&Car::IDColier, &M::PartBluza, {}};
    case 5: return {&Car::IDCoronita, &M::partCoafura, {}};
    case 6: return {&Car::IDPoseta, &M::partPoseta, {}};
    case 7: return {&Car::IDPantofi, &M::partPantofi, {}};
    default: return {};
  }
}

}  // namespace

void SelectItemMenuDressup::Awake() { PersonajInit::ResetCloths(); }

void SelectItemMenuDressup::Start() {
  PersonajInit::ResetCloths();
  SelectedItem = 0;
}

void SelectItemMenuDressup::Update() {
  const auto field = CategoryField(eng::SceneManager::GetActiveSceneName(), SelectedItem);
  // A category without a field counts as nothing worn, which is item 0.
  const int worn = field ? PersonajInit::MainCharacter.*field : 0;
  // Marks again only when the category or its worn item differs from the last marking. Both
  // remembered values start at -1, so the first frame with category 0 gets its marking.
  if (SelectedItem == markedCategory_ && worn == markedWorn_) return;
  markedCategory_ = SelectedItem;
  markedWorn_ = worn;
  character::MarkWorn(gameObject(), worn);
}

void SelectItemMenuDressup::SelectItemList(int c) {
  // Stored before the range check, so a number outside the table still becomes current; RuleFor
  // has no row for it and SelectI then does nothing.
  SelectedItem = c;
  eng::Log(std::to_string(c));
  if (c < 0 || c >= static_cast<int>(ItemNames.size())) {
    eng::Log("SelectItemMenuDressup: no category " + std::to_string(c));
    return;
  }
  // The makeup prefix is what this menu has always logged.
  eng::Log("Sprites/btn-elemente-makeup/B-L1-" + std::string(ItemNames[static_cast<size_t>(c)]) + "1");

  const std::string& scene = eng::SceneManager::GetActiveSceneName();
  if (scene != kSkirtScene && scene != kDressScene) return;
  character::FillItemButtons(gameObject(), "SelectItemMenuDressup",
                             [&scene, c](int k) { return ButtonSpritePath(scene, c, k); });
}

void SelectItemMenuDressup::SelectI(int id) {
  eng::Log(std::to_string(SelectedItem) + " " + std::to_string(id));
  const Rule rule = RuleFor(SelectedItem, eng::SceneManager::GetActiveSceneName());
  if (!rule.field) return;

  // A reference into the shared record: the assignments below change the character itself. With
  // item 3 worn, picking 3 leaves 0 and picking 5 leaves 5.
  std::int32_t& worn = PersonajInit::MainCharacter.*rule.field;
  if (id == worn) {
    // The worn item again: take it off, and nothing it had excluded comes back.
    worn = 0;
    return;
  }
  worn = id;
  // Every rule with a field also names an effect, so the member pointer is valid here; only the
  // effect it leads to can be unassigned, and then the pick still counts.
  if (eng::ParticleEffect* effect = this->*rule.effect) {
    character::PlaySparkle(*effect);
  } else {
    eng::Log("SelectItemMenuDressup: no sparkle assigned for category " + std::to_string(SelectedItem));
  }
  // Runs only when an item is put on. No rule lists its own field, so the item just written
  // survives the clearing.
  for (Field f : rule.takesOff)
    if (f) PersonajInit::MainCharacter.*f = 0;
}

std::int32_t PersonajInit::Car::*SelectItemMenuDressup::CategoryField(std::string_view scene, int c) {
  return RuleFor(c, scene).field;
}

std::string SelectItemMenuDressup::ButtonSpritePath(std::string_view scene, int c, int k) {
  if (c < 0 || c >= static_cast<int>(ItemNames.size())) return {};
  // Category 1 becomes index 8, "rochie", and category 3 becomes index 10, "colanti"; the other
  // categories use their own index.
  if (scene == kDressScene) {
    // The dress scene's categories 1 to 3 are the names kept at 8 to 10.
    if (c >= 1 && c <= 3) return sprites::DressupButton(ItemNames[static_cast<size_t>(c + 7)], k);
    return sprites::DressupButton(ItemNames[static_cast<size_t>(c)], k);
  }
  if (scene == kSkirtScene) return sprites::DressupButton(ItemNames[static_cast<size_t>(c)], k);
  return {};
}

void SelectItemMenuDressup::Reflect(eng::TypeBuilder<SelectItemMenuDressup>& t) {
  t.Field("partPoseta", &SelectItemMenuDressup::partPoseta);
  t.Field("partCoafura", &SelectItemMenuDressup::partCoafura);
  t.Field("PartBluza", &SelectItemMenuDressup::PartBluza);
  t.Field("partFusta", &SelectItemMenuDressup::partFusta);
  t.Field("partPantofi", &SelectItemMenuDressup::partPantofi);
  t.Field("partRochie", &SelectItemMenuDressup::partRochie);
  t.Method("SelectItemList", &SelectItemMenuDressup::SelectItemList);
  t.Method("SelectI", &SelectItemMenuDressup::SelectI);
}

GS_REGISTER_COMPONENT(SelectItemMenuDressup);

namespace {
// Each test starts from the values the game starts with; `state` writes them.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("SelectItemMenuDressup").Field("SelectedItem", &SelectItemMenuDressup::SelectedItem);
}  // namespace
