/*
 * Draws the close-up character's makeup layers from PersonajInit::MainCharacter, all at the start
 * and then one at a time. Both paths end in DrawLayer, which pairs the layer object of a category
 * with the record field that SelectItemMenu writes for it.
 */
#include "makeup/LoadMakeUp.h"

#include "character/CharacterLayer.h"
#include "character/PersonajInit.h"
#include "character/SpritePaths.h"
#include "makeup/SelectItemMenu.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"

void LoadMakeUp::Start() { LoadAllMakeups(); }

void LoadMakeUp::LoadAllMakeups() {
  using namespace sprites;
  for (int c : {kRuj, kFard, kBlush, kLentile, kSprancene, kGene, kCoafura}) DrawLayer(c);
}

void LoadMakeUp::UpdateMakeup() {
  // The record is read as it stands now, so this has to run after SelectI has stored the pick;
  // called earlier, it would draw the previous item.
  const int c = SelectItemMenu::SelectedItem;
  if (c < 0 || c >= sprites::kMakeupCategories) return;
  DrawLayer(c);
}

// The numbering must match SelectItemMenu::CategoryField: 5, for instance, is Ochi here and
// IDMOchi there. A mismatch would draw one category's item on another's layer.
eng::GameObject* LoadMakeUp::LayerOf(int c) const {
  switch (c) {
    case 0: return Blush;
    case 1: return Fard;
    case 2: return Ruj;
    case 3: return Gene;
    case 4: return Sprancene;
    case 5: return Ochi;
    case 6: return Coafura;
    default: return nullptr;
  }
}

void LoadMakeUp::DrawLayer(int c) {
  eng::GameObject* layer = LayerOf(c);
  const auto field = SelectItemMenu::CategoryField(c);
  if (!layer || !field) return;
  const int v = PersonajInit::MainCharacter.*field;
  character::ShowMakeup(layer, c, sprites::CloseLayerPrefix(c), v, character::BareLayer::PictureZero);
}

void LoadMakeUp::Reflect(eng::TypeBuilder<LoadMakeUp>& t) {
  t.Field("Ruj", &LoadMakeUp::Ruj);
  t.Field("Fard", &LoadMakeUp::Fard);
  t.Field("Blush", &LoadMakeUp::Blush);
  t.Field("Ochi", &LoadMakeUp::Ochi);
  t.Field("Sprancene", &LoadMakeUp::Sprancene);
  t.Field("Gene", &LoadMakeUp::Gene);
  t.Field("Coafura", &LoadMakeUp::Coafura);
  t.Method("LoadAllMakeups", &LoadMakeUp::LoadAllMakeups);
  t.Method("UpdateMakeup", &LoadMakeUp::UpdateMakeup);
}

GS_REGISTER_COMPONENT(LoadMakeUp);
