#include "character/LoadClothsStatic.h"

#include <string>
#include <string_view>

#include "character/CharacterLayer.h"
#include "character/SpritePaths.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"

namespace {

// How a layer reacts to its index.
enum class Rule {
  Hidden,    // 0 hides the layer; otherwise shown with the picture
  Picture,   // picture prefix + index (0 is the bare picture); active state untouched
  Shown,     // made active, picture prefix + index
  HairFull,  // as Hidden when not 0, but 0 shows picture 0 and leaves the active state
};

void Draw(eng::GameObject* parent, int child, Rule rule, std::string_view prefix, int v) {
  eng::GameObject* layer = child < parent->childCount() ? parent->GetChild(child) : nullptr;
  if (!layer) {
    eng::Log("LoadClothsStatic: '" + parent->Path() + "' has no layer " + std::to_string(child));
    return;
  }
  switch (rule) {
    case Rule::Hidden: character::ShowOrHide(layer, prefix, v); break;
    case Rule::Picture: character::SetPicture(layer, prefix, v); break;
    case Rule::Shown: character::Show(layer, prefix, v); break;
    case Rule::HairFull: character::ShowOrPictureZero(layer, prefix, v); break;
  }
}

bool Usable(eng::GameObject* objectRef, const std::vector<int>& ids, const char* what) {
  if (!objectRef) {
    eng::Log(std::string("LoadClothsStatic.") + what + ": no character object");
    return false;
  }
  if (ids.size() < LoadClothsStatic::kIDCount) {
    eng::Log(std::string("LoadClothsStatic.") + what + ": the ID vector has " + std::to_string(ids.size()) +
             " entries, not " + std::to_string(LoadClothsStatic::kIDCount));
    return false;
  }
  return true;
}

}  // namespace

std::vector<int> LoadClothsStatic::IDVector(const PersonajInit::Car& c) {
  std::vector<int> v(kIDCount, 0);
  v[kRuj] = c.IDMRuj;
  v[kBlush] = c.IDMBlush;
  v[kFard] = c.IDMFard;
  v[kGene] = c.IDMGene;
  v[kSprancene] = c.IDMSprancene;
  v[kOchi] = c.IDMOchi;
  v[kColanti] = c.IDColanti;
  v[kFusta] = c.IDFusta;
  v[kPantaloni] = c.IDPantaloni;
  v[kRochie] = c.IDRochie;
  v[kBluza] = c.IDBluza;
  v[kColier] = c.IDColier;
  v[kJacheta] = c.IDJacheta;
  v[kCoafura] = c.IDCoafura;
  v[kCoronita] = c.IDCoronita;
  v[kPantofi] = c.IDPantofi;
  v[kPoseta] = c.IDPoseta;
  return v;
}

void LoadClothsStatic::LoadMakeupStaticAll(eng::GameObject* o, const std::vector<int>& ids) {
  if (!Usable(o, ids, "LoadMakeupStaticAll")) return;
  using sprites::CloseLayerPrefix;
  Draw(o, 1, Rule::Picture, CloseLayerPrefix(sprites::kRuj), ids[kRuj]);
  Draw(o, 2, Rule::Hidden, CloseLayerPrefix(sprites::kBlush), ids[kBlush]);
  Draw(o, 3, Rule::Hidden, CloseLayerPrefix(sprites::kFard), ids[kFard]);
  Draw(o, 4, Rule::Picture, CloseLayerPrefix(sprites::kGene), ids[kGene]);
  Draw(o, 5, Rule::Picture, CloseLayerPrefix(sprites::kSprancene), ids[kSprancene]);
  Draw(o, 6, Rule::Picture, CloseLayerPrefix(sprites::kLentile), ids[kOchi]);
  Draw(o, 7, Rule::Picture, CloseLayerPrefix(sprites::kCoafura), ids[kCoafura]);
}

void LoadClothsStatic::LoadClothsStaticAll(eng::GameObject* o, const std::vector<int>& ids) {
  if (!Usable(o, ids, "LoadClothsStaticAll")) return;
  using sprites::FullGarmentPrefix;
  using sprites::FullMakeupPrefix;

  eng::GameObject* makeup = o->childCount() > 1 ? o->GetChild(1) : nullptr;
  if (makeup) {
    Draw(makeup, 0, Rule::Shown, FullMakeupPrefix(sprites::kRuj), ids[kRuj]);
    Draw(makeup, 1, Rule::Hidden, FullMakeupPrefix(sprites::kBlush), ids[kBlush]);
    Draw(makeup, 2, Rule::Hidden, FullMakeupPrefix(sprites::kFard), ids[kFard]);
    Draw(makeup, 3, Rule::Shown, FullMakeupPrefix(sprites::kGene), ids[kGene]);
    Draw(makeup, 4, Rule::Shown, FullMakeupPrefix(sprites::kSprancene), ids[kSprancene]);
    Draw(makeup, 5, Rule::Shown, FullMakeupPrefix(sprites::kLentile), ids[kOchi]);
  } else {
    eng::Log("LoadClothsStatic: '" + o->Path() + "' has no makeup group");
  }
  Draw(o, 2, Rule::Hidden, FullGarmentPrefix("colanti"), ids[kColanti]);
  Draw(o, 5, Rule::Hidden, FullGarmentPrefix("fusta"), ids[kFusta]);
  Draw(o, 3, Rule::Hidden, FullGarmentPrefix("pantaloni"), ids[kPantaloni]);
  Draw(o, 6, Rule::Hidden, FullGarmentPrefix("rochie"), ids[kRochie]);
  Draw(o, 9, Rule::Hidden, FullGarmentPrefix("bluza"), ids[kBluza]);
  Draw(o, 11, Rule::Hidden, FullGarmentPrefix("colier"), ids[kColier]);
  Draw(o, 10, Rule::Hidden, FullGarmentPrefix("jacheta"), ids[kJacheta]);
  Draw(o, 12, Rule::HairFull, FullGarmentPrefix("coafura"), ids[kCoafura]);
  Draw(o, 13, Rule::Hidden, FullGarmentPrefix("coronita"), ids[kCoronita]);
  Draw(o, 4, Rule::Hidden, FullGarmentPrefix("pantofi"), ids[kPantofi]);
  Draw(o, 8, Rule::Hidden, FullGarmentPrefix("poseta"), ids[kPoseta]);
}
