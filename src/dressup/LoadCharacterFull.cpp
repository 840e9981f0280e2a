#include "dressup/LoadCharacterFull.h"

#include "character/PersonajInit.h"
#include "character/SpritePaths.h"
#include "dressup/SelectItemMenuDressup.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

namespace {

// Makeup categories as the makeup menu numbers them.
enum MakeupCategory { kBlush = 0, kFard = 1, kRuj = 2, kGene = 3, kSprancene = 4, kLentile = 5, kCoafura = 6 };

std::string Makeup(MakeupCategory c) { return std::string(sprites::FullMakeupPrefix(c)); }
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
  if (Ruj) ShowWithPictureZero(Ruj, Makeup(kRuj), car.IDMRuj);
  if (Fard) ShowOrHide(Fard, Makeup(kFard), car.IDMFard);
  if (Blush) ShowOrHide(Blush, Makeup(kBlush), car.IDMBlush);
  if (Ochi) ShowWithPictureZero(Ochi, Makeup(kLentile), car.IDMOchi);
  if (Sprancene) ShowWithPictureZero(Sprancene, Makeup(kSprancene), car.IDMSprancene);
  if (Gene) ShowWithPictureZero(Gene, Makeup(kGene), car.IDMGene);
  if (Coafura) ShowWithPictureZero(Coafura, Makeup(kCoafura), car.IDCoafura);
}

void LoadCharacterFull::LoadAllCloths() {
  const PersonajInit::Car& car = PersonajInit::MainCharacter;
  if (Bluza) ShowOrHide(Bluza, Garment("bluza"), car.IDBluza);
  if (Colier) ShowOrHide(Colier, Garment("colier"), car.IDColier);
  if (Colanti) ShowOrHide(Colanti, Garment("colanti"), car.IDColanti);
  if (Fusta) ShowOrHide(Fusta, Garment("fusta"), car.IDFusta);
  if (Pantaloni) ShowOrHide(Pantaloni, Garment("pantaloni"), car.IDPantaloni);
  if (Coronita) ShowOrHide(Coronita, Garment("coronita"), car.IDCoronita);
  if (Rochie) ShowOrHide(Rochie, Garment("rochie"), car.IDRochie);
  if (Jacheta) ShowOrHide(Jacheta, Garment("jacheta"), car.IDJacheta);
  if (Poseta) ShowOrHide(Poseta, Garment("poseta"), car.IDPoseta);
  if (Pantofi) ShowOrHide(Pantofi, Garment("pantofi"), car.IDPantofi);
}

void LoadCharacterFull::UpdateHaine() {
  const PersonajInit::Car& car = PersonajInit::MainCharacter;
  const int c = SelectItemMenuDressup::SelectedItem;
  const std::string& scene = eng::SceneManager::GetActiveSceneName();
  const bool skirt = scene == SelectItemMenuDressup::kSkirtScene;
  const bool dress = !skirt && scene == SelectItemMenuDressup::kDressScene;

  // The layer a case redraws; the case does nothing when it is not assigned.
  auto first = [](eng::GameObject* layer, const char* field) {
    if (!layer) eng::Log(std::string("LoadCharacterFull: layer ") + field + " is not assigned");
    return layer != nullptr;
  };
  switch (c) {
    case 0:
      if (first(Coafura, "Coafura")) ShowWithPictureZero(Coafura, Makeup(kCoafura), car.IDCoafura);
      return;
    case 1:
      if (skirt && first(Bluza, "Bluza")) {
        if (car.IDBluza == 0) return Hide(Bluza, "Bluza");
        Show(Bluza, Garment("bluza"), car.IDBluza);
        Hide(Rochie, "Rochie");
        Hide(Jacheta, "Jacheta");
      } else if (dress && first(Rochie, "Rochie")) {
        if (car.IDRochie == 0) return Hide(Rochie, "Rochie");
        Show(Rochie, Garment("rochie"), car.IDRochie);
        Hide(Bluza, "Bluza");
        Hide(Pantaloni, "Pantaloni");
        Hide(Fusta, "Fusta");
      }
      return;
    case 2:
      if (skirt && first(Fusta, "Fusta")) {
        if (car.IDFusta == 0) return Hide(Fusta, "Fusta");
        Show(Fusta, Garment("fusta"), car.IDFusta);
        Hide(Pantaloni, "Pantaloni");
        Hide(Rochie, "Rochie");
      } else if (dress && first(Jacheta, "Jacheta")) {
        if (car.IDJacheta == 0) return Hide(Jacheta, "Jacheta");
        Show(Jacheta, Garment("jacheta"), car.IDJacheta);
        Hide(Bluza, "Bluza");
      }
      return;
    case 3:
      if (skirt && first(Pantaloni, "Pantaloni")) {
        if (car.IDPantaloni == 0) return Hide(Pantaloni, "Pantaloni");
        Show(Pantaloni, Garment("pantaloni"), car.IDPantaloni);
        Hide(Rochie, "Rochie");
        Hide(Colanti, "Colanti");
        Hide(Fusta, "Fusta");
      } else if (dress && first(Colanti, "Colanti")) {
        if (car.IDColanti == 0) return Hide(Colanti, "Colanti");
        Show(Colanti, Garment("colanti"), car.IDColanti);
        Hide(Pantaloni, "Pantaloni");
      }
      return;
    case 4:
      if (first(Colier, "Colier")) ShowOrHide(Colier, Garment("colier"), car.IDColier);
      return;
    case 5:
      if (first(Coronita, "Coronita")) ShowOrHide(Coronita, Garment("coronita"), car.IDCoronita);
      return;
    case 6:
      if (first(Poseta, "Poseta")) ShowOrHide(Poseta, Garment("poseta"), car.IDPoseta);
      return;
    case 7:
      if (first(Pantofi, "Pantofi")) ShowOrHide(Pantofi, Garment("pantofi"), car.IDPantofi);
      return;
    default:
      return;
  }
}

void LoadCharacterFull::ShowWithPictureZero(eng::GameObject* layer, const std::string& prefix, std::int32_t v) {
  if (v != 0) return Show(layer, prefix, v);
  if (eng::Image* image = layer->GetComponent<eng::Image>())
    image->sprite = eng::Resources::LoadSprite(sprites::Numbered(prefix, 0));
  else
    eng::Log("LoadCharacterFull: layer '" + layer->name() + "' has no Image");
}

void LoadCharacterFull::ShowOrHide(eng::GameObject* layer, const std::string& prefix, std::int32_t v) {
  if (v != 0) Show(layer, prefix, v);
  else layer->SetActive(false);
}

void LoadCharacterFull::Show(eng::GameObject* layer, const std::string& prefix, std::int32_t v) {
  layer->SetActive(true);
  if (eng::Image* image = layer->GetComponent<eng::Image>())
    image->sprite = eng::Resources::LoadSprite(sprites::Numbered(prefix, v));
  else
    eng::Log("LoadCharacterFull: layer '" + layer->name() + "' has no Image");
}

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
