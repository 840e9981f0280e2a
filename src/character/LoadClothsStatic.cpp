/*
 * Paints a character object from a vector of item indices instead of the live record. IDVector
 * turns a record into such a vector; each painter first checks its input with Usable, then sends
 * the indices to children by position through DrawGarment and DrawMakeup. Two enums share names
 * here: inside the class's methods a plain kRuj is the vector position 0, while sprites::kRuj is
 * the makeup category 2, so the qualifier must not be dropped.
 */
#include "character/LoadClothsStatic.h"

#include <string>
#include <string_view>

#include "character/CharacterLayer.h"
#include "character/SpritePaths.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"

namespace {

// The parent must not be null and the position must be 0 or more. A null result makes the caller
// skip that one layer and go on with the rest.
eng::GameObject* Layer(eng::GameObject* parent, int child) {
  eng::GameObject* layer = child < parent->childCount() ? parent->GetChild(child) : nullptr;
  if (!layer) eng::Log("LoadClothsStatic: '" + parent->Path() + "' has no layer " + std::to_string(child));
  return layer;
}

// A garment or accessory: 0 hides the layer; otherwise shown with the picture.
void DrawGarment(eng::GameObject* parent, int child, std::string_view name, int v) {
  if (eng::GameObject* layer = Layer(parent, child)) character::ShowOrHide(layer, sprites::FullGarmentPrefix(name), v);
}

// Makeup category c of the close-up or full-body character (prefixOf), by the
// makeup layers' rule.
void DrawMakeup(eng::GameObject* parent, int child, sprites::MakeupCategory c, std::string_view (*prefixOf)(int),
                character::BareLayer bare, int v) {
  if (eng::GameObject* layer = Layer(parent, child)) character::ShowMakeup(layer, c, prefixOf(c), v, bare);
}

// Guards the plain ids[...] reads of both painters. A vector longer than kIDCount passes, and its
// extra entries are not read.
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
  // Each of the seventeen positions is assigned by name below, so the order of the assignments
  // does not matter.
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
  // Lips at index 0 get picture 0 without being activated; blush and eyeshadow are still hidden at
  // 0, because ShowMakeup handles them before it looks at bare.
  constexpr auto bare = character::BareLayer::Picture;
  DrawMakeup(o, 1, sprites::kRuj, sprites::CloseLayerPrefix, bare, ids[kRuj]);
  DrawMakeup(o, 2, sprites::kBlush, sprites::CloseLayerPrefix, bare, ids[kBlush]);
  DrawMakeup(o, 3, sprites::kFard, sprites::CloseLayerPrefix, bare, ids[kFard]);
  DrawMakeup(o, 4, sprites::kGene, sprites::CloseLayerPrefix, bare, ids[kGene]);
  DrawMakeup(o, 5, sprites::kSprancene, sprites::CloseLayerPrefix, bare, ids[kSprancene]);
  // The index is stored under the name kOchi, but its pictures belong to the category kLentile.
  DrawMakeup(o, 6, sprites::kLentile, sprites::CloseLayerPrefix, bare, ids[kOchi]);
  DrawMakeup(o, 7, sprites::kCoafura, sprites::CloseLayerPrefix, bare, ids[kCoafura]);
}

void LoadClothsStatic::LoadClothsStaticAll(eng::GameObject* o, const std::vector<int>& ids) {
  if (!Usable(o, ids, "LoadClothsStaticAll")) return;
  eng::GameObject* makeup = o->childCount() > 1 ? o->GetChild(1) : nullptr;
  if (makeup) {
    // Index 0 also activates the layer here: lips at 0 become active with "Sprites/personaj
    // dressup/L2-ruj0".
    constexpr auto bare = character::BareLayer::Shown;
    DrawMakeup(makeup, 0, sprites::kRuj, sprites::FullMakeupPrefix, bare, ids[kRuj]);
    DrawMakeup(makeup, 1, sprites::kBlush, sprites::FullMakeupPrefix, bare, ids[kBlush]);
    DrawMakeup(makeup, 2, sprites::kFard, sprites::FullMakeupPrefix, bare, ids[kFard]);
    DrawMakeup(makeup, 3, sprites::kGene, sprites::FullMakeupPrefix, bare, ids[kGene]);
    DrawMakeup(makeup, 4, sprites::kSprancene, sprites::FullMakeupPrefix, bare, ids[kSprancene]);
    DrawMakeup(makeup, 5, sprites::kLentile, sprites::FullMakeupPrefix, bare, ids[kOchi]);
  } else {
    // Just the six layers inside the group are lost; garments and hair are children of o itself
    // and are still drawn.
    eng::Log("LoadClothsStatic: '" + o->Path() + "' has no makeup group");
  }
  // The middle number picks the child and so the stacking; the order of these calls has no effect
  // on it.
  DrawGarment(o, 2, "colanti", ids[kColanti]);
  DrawGarment(o, 5, "fusta", ids[kFusta]);
  DrawGarment(o, 3, "pantaloni", ids[kPantaloni]);
  DrawGarment(o, 6, "rochie", ids[kRochie]);
  DrawGarment(o, 9, "bluza", ids[kBluza]);
  DrawGarment(o, 11, "colier", ids[kColier]);
  DrawGarment(o, 10, "jacheta", ids[kJacheta]);
  // Unlike the makeup group, hair at index 0 gets picture 0 but keeps its active state.
  DrawMakeup(o, 12, sprites::kCoafura, sprites::FullMakeupPrefix, character::BareLayer::PictureZero, ids[kCoafura]);
  DrawGarment(o, 13, "coronita", ids[kCoronita]);
  DrawGarment(o, 4, "pantofi", ids[kPantofi]);
  DrawGarment(o, 8, "poseta", ids[kPoseta]);
}
