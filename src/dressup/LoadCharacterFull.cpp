/*
 * Draws the full-body character from PersonajInit::MainCharacter onto the layers held in its
 * fields. Start and RelodeCharacter redraw everything and silently skip layers that are not
 * assigned. UpdateHaine redraws the layer of the dress-up menu's current category and hides
 * garments that cannot be worn with it; it reads the record and never changes it, so a pick must
 * be stored there first. The full redraw has no such clothing rule: it shows each assigned garment
 * whose index is not 0.
 */
#include "dressup/LoadCharacterFull.h"

#include "character/CharacterLayer.h"
#include "character/PersonajInit.h"
#include "character/SpritePaths.h"
#include "dressup/SelectItemMenuDressup.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"

namespace {

std::string_view Makeup(sprites::MakeupCategory c) { return sprites::FullMakeupPrefix(c); }
// The returned string lives until the end of the full call it is passed to, so the string_view the
// layer functions take from it stays valid while they run.
std::string Garment(const char* name) { return sprites::FullGarmentPrefix(name); }

}  // namespace

void LoadCharacterFull::Start() {
  LoadAllMakeups();
  LoadAllCloths();
}

void LoadCharacterFull::RelodeCharacter() {
  LoadAllMakeups();
  LoadAllCloths();
}

void LoadCharacterFull::LoadAllMakeups() {
  const PersonajInit::Car& car = PersonajInit::MainCharacter;
  auto draw = [](eng::GameObject* layer, sprites::MakeupCategory c, int index) {
    // The null test belongs here because ShowMakeup uses the layer without one. The same c gives
    // both the prefix and the rule for index 0.
    if (layer) character::ShowMakeup(layer, c, Makeup(c), index, character::BareLayer::PictureZero);
  };
  draw(Ruj, sprites::kRuj, car.IDMRuj);
  draw(Fard, sprites::kFard, car.IDMFard);
  draw(Blush, sprites::kBlush, car.IDMBlush);
  draw(Ochi, sprites::kLentile, car.IDMOchi);
  draw(Sprancene, sprites::kSprancene, car.IDMSprancene);
  draw(Gene, sprites::kGene, car.IDMGene);
  // Hair is drawn with the makeup, although it is also category 0 of the dress-up menu in
  // UpdateHaine; LoadAllCloths alone does not refresh it.
  draw(Coafura, sprites::kCoafura, car.IDCoafura);
}

void LoadCharacterFull::LoadAllCloths() {
  const PersonajInit::Car& car = PersonajInit::MainCharacter;
  if (Bluza) character::ShowOrHide(Bluza, Garment("bluza"), car.IDBluza);
  if (Colier) character::ShowOrHide(Colier, Garment("colier"), car.IDColier);
  if (Colanti) character::ShowOrHide(Colanti, Garment("colanti"), car.IDColanti);
  if (Fusta) character::ShowOrHide(Fusta, Garment("fusta"), car.IDFusta);
  if (Pantaloni) character::ShowOrHide(Pantaloni, Garment("pantaloni"), car.IDPantaloni);
  if (Coronita) character::ShowOrHide(Coronita, Garment("coronita"), car.IDCoronita);
  if (Rochie) character::ShowOrHide(Rochie, Garment("rochie"), car.IDRochie);
  if (Jacheta) character::ShowOrHide(Jacheta, Garment("jacheta"), car.IDJacheta);
  if (Poseta) character::ShowOrHide(Poseta, Garment("poseta"), car.IDPoseta);
  if (Pantofi) character::ShowOrHide(Pantofi, Garment("pantofi"), car.IDPantofi);
}

void LoadCharacterFull::UpdateHaine() {
  const PersonajInit::Car& car = PersonajInit::MainCharacter;
  const int c = SelectItemMenuDressup::SelectedItem;
  const std::string& scene = eng::SceneManager::GetActiveSceneName();
  const bool skirt = scene == SelectItemMenuDressup::kSkirtScene;
  // In a scene that is neither of the two, both flags are false and cases 1 to 3 do nothing; the
  // other cases do not look at the scene.
  const bool dress = !skirt && scene == SelectItemMenuDressup::kDressScene;

  // The layer a case redraws; the case does nothing when it is not assigned.
  auto first = [](eng::GameObject* layer, const char* field) {
    if (!layer) eng::Log(std::string("LoadCharacterFull: layer ") + field + " is not assigned");
    return layer != nullptr;
  };
  switch (c) {
    case 0:
      // Index 0 puts the bare picture on the layer instead of hiding it.
      if (first(Coafura, "Coafura")) character::ShowOrPictureZero(Coafura, Makeup(sprites::kCoafura), car.IDCoafura);
      return;
    case 1:
      // The scene flag is tested first, so an unassigned layer is logged only in the scene whose
      // menu uses it.
      if (skirt && first(Bluza, "Bluza")) {
        // Index 0 means the garment was taken off: its own layer is hidden and the method ends, so
        // layers hidden by an earlier pick do not come back.
        if (car.IDBluza == 0) return Hide(Bluza, "Bluza");
        character::Show(Bluza, Garment("bluza"), car.IDBluza);
        // A blouse replaces the dress and the jacket. With IDBluza 3 the blouse layer shows
        // "Sprites/personaj dressup/E-bluza3" and these two go off; skirt, trousers and tights
        // stay as they are.
        Hide(Rochie, "Rochie");
        Hide(Jacheta, "Jacheta");
      } else if (dress && first(Rochie, "Rochie")) {
        if (car.IDRochie == 0) return Hide(Rochie, "Rochie");
        character::Show(Rochie, Garment("rochie"), car.IDRochie);
        // A dress takes the place of blouse, trousers and skirt, but leaves jacket and tights
        // alone.
        Hide(Bluza, "Bluza");
        Hide(Pantaloni, "Pantaloni");
        Hide(Fusta, "Fusta");
      }
      return;
    case 2:
      if (skirt && first(Fusta, "Fusta")) {
        if (car.IDFusta == 0) return Hide(Fusta, "Fusta");
        character::Show(Fusta, Garment("fusta"), car.IDFusta);
        // Skirt and trousers exclude each other, as case 3 hides the skirt in turn; the blouse is
        // kept.
        Hide(Pantaloni, "Pantaloni");
        Hide(Rochie, "Rochie");
      } else if (dress && first(Jacheta, "Jacheta")) {
        if (car.IDJacheta == 0) return Hide(Jacheta, "Jacheta");
        character::Show(Jacheta, Garment("jacheta"), car.IDJacheta);
        // The dress stays on under a jacket; only the blouse gives way.
        Hide(Bluza, "Bluza");
      }
      return;
    case 3:
      if (skirt && first(Pantaloni, "Pantaloni")) {
        if (car.IDPantaloni == 0) return Hide(Pantaloni, "Pantaloni");
        character::Show(Pantaloni, Garment("pantaloni"), car.IDPantaloni);
        Hide(Rochie, "Rochie");
        // Trousers also remove the tights, and the tights branch below removes the trousers, so
        // the later pick wins.
        Hide(Colanti, "Colanti");
        Hide(Fusta, "Fusta");
      } else if (dress && first(Colanti, "Colanti")) {
        if (car.IDColanti == 0) return Hide(Colanti, "Colanti");
        character::Show(Colanti, Garment("colanti"), car.IDColanti);
        Hide(Pantaloni, "Pantaloni");
      }
      return;
    case 4:
      // Accessories exclude nothing, so ShowOrHide covers both putting on and taking off.
      if (first(Colier, "Colier")) character::ShowOrHide(Colier, Garment("colier"), car.IDColier);
      return;
    case 5:
      if (first(Coronita, "Coronita")) character::ShowOrHide(Coronita, Garment("coronita"), car.IDCoronita);
      return;
    case 6:
      if (first(Poseta, "Poseta")) character::ShowOrHide(Poseta, Garment("poseta"), car.IDPoseta);
      return;
    case 7:
      if (first(Pantofi, "Pantofi")) character::ShowOrHide(Pantofi, Garment("pantofi"), car.IDPantofi);
      return;
    default:
      return;
  }
}

// A missing layer is only logged, so the other Hide calls of the same case still run.
void LoadCharacterFull::Hide(eng::GameObject* layer, const char* field) const {
  if (layer) layer->SetActive(false);
  else eng::Log(std::string("LoadCharacterFull: layer ") + field + " is not assigned; nothing to hide");
}

void LoadCharacterFull::Reflect(eng::TypeBuilder<LoadCharacterFull>& t) {
  t.Field("Ruj", &LoadCharacterFull::Ruj);
  t.Field("Fard", &LoadCharacterFull::Fard);
  t.Field("Blush", &LoadCharacterFull::Blush);
  t.Field("Ochi", &LoadCharacterFull::Ochi);
  t.Field("Sprancene", &LoadCharacterFull::Sprancene);
  t.Field("Gene", &LoadCharacterFull::Gene);
  t.Field("Coafura", &LoadCharacterFull::Coafura);
  t.Field("Bluza", &LoadCharacterFull::Bluza);
  t.Field("Colier", &LoadCharacterFull::Colier);
  t.Field("Colanti", &LoadCharacterFull::Colanti);
  t.Field("Fusta", &LoadCharacterFull::Fusta);
  t.Field("Pantaloni", &LoadCharacterFull::Pantaloni);
  t.Field("Coronita", &LoadCharacterFull::Coronita);
  t.Field("Rochie", &LoadCharacterFull::Rochie);
  t.Field("Jacheta", &LoadCharacterFull::Jacheta);
  t.Field("Poseta", &LoadCharacterFull::Poseta);
  t.Field("Pantofi", &LoadCharacterFull::Pantofi);
  t.Method("RelodeCharacter", &LoadCharacterFull::RelodeCharacter);
  t.Method("LoadAllMakeups", &LoadCharacterFull::LoadAllMakeups);
  t.Method("LoadAllCloths", &LoadCharacterFull::LoadAllCloths);
  t.Method("UpdateHaine", &LoadCharacterFull::UpdateHaine);
}

GS_REGISTER_COMPONENT(LoadCharacterFull);
