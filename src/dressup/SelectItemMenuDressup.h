// SelectItemMenuDressup: the item panel of the two dress-up scenes. It fills
// the twelve item buttons with the pictures of the current category, writes
// the chosen item into PersonajInit::MainCharacter, takes off the garments
// that cannot be worn with the new one and plays the garment's sparkle.
// Choosing the item already worn takes it off.
//
// The object's twelve children are the item buttons; child k shows item k + 1.
// Categories 1 to 3 mean blouse/skirt/trousers in the skirt scene and
// dress/jacket/tights in the dress scene; the others are the same in both.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "character/PersonajInit.h"
#include "platform/core/Component.h"

namespace eng {
class ParticleEffect;
}

class SelectItemMenuDressup : public eng::Behaviour {
 public:
  static constexpr std::string_view kSkirtScene = "DressupFuste";
  static constexpr std::string_view kDressScene = "DressupRochie";
  static constexpr int kCategories = 8;  // tabs pass 0 to 7

  // Current category, 0 to 7; read by the character view and the tab row.
  static inline int SelectedItem = 0;
  // Names that form the button picture paths; 8 to 10 are the dress scene's
  // categories 1 to 3.
  static constexpr std::array<std::string_view, 11> ItemNames{
      "coafura", "bluza", "fusta", "pantaloni", "colier", "coronita",
      "poseta", "pantofi", "rochie", "jacheta", "colanti"};

  eng::ParticleEffect* partPoseta = nullptr;
  eng::ParticleEffect* partCoafura = nullptr;
  eng::ParticleEffect* PartBluza = nullptr;
  eng::ParticleEffect* partFusta = nullptr;
  eng::ParticleEffect* partPantofi = nullptr;
  eng::ParticleEffect* partRochie = nullptr;

  // Both reset the garments, so the view's first draw always sees a bare outfit.
  void Awake() override;
  void Start() override;
  // Keeps the worn item's tick true to the record, however it changed.
  void Update() override;

  // A tab's click: make category c current and show its twelve items.
  void SelectItemList(int c);
  // An item button's click: put item id on, or take it off if it is worn.
  void SelectI(int id);

  // The record field that category c writes in the named scene; nullptr when
  // that scene has no such category.
  static std::int32_t PersonajInit::Car::*CategoryField(std::string_view scene, int c);

  // "Sprites/btn-elemente-dressup/B-<name><k>" for category c of the named
  // scene; empty when that scene has no such category.
  static std::string ButtonSpritePath(std::string_view scene, int c, int k);

  static void Reflect(eng::TypeBuilder<SelectItemMenuDressup>& t);

 private:
  int markedCategory_ = -1;
  int markedWorn_ = -1;
};
