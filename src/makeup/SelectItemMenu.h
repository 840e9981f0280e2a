// SelectItemMenu: the item panel of the makeup studio. A category tab makes
// its category current and fills the twelve item buttons with its pictures;
// an item button writes its item into PersonajInit::MainCharacter and plays
// the sparkle, or takes the item off when it is the one already worn.
//
// The object's twelve children are the item buttons; child k shows item k + 1.
// The scene's own initial button pictures are the blush ones (category 0).
//
// Start order: the menu zeroes its seven fields in Start, and the character
// view (LoadMakeUp) draws in its own Start. Starts run in tree order, so the
// Makeup scene puts this panel before the character: the studio always opens
// on the bare look, whatever an earlier visit left in the record.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "character/PersonajInit.h"
#include "character/SpritePaths.h"
#include "platform/core/Component.h"

namespace eng {
class GameObject;
class ParticleEffect;
}  // namespace eng

class SelectItemMenu : public eng::Behaviour {
 public:
  // Current category, 0 to 6; the character view redraws this one.
  static inline int SelectedItem = 0;
  // Category names by number; they form the button picture paths.
  static constexpr const std::array<std::string_view, 7>& ItemNames = sprites::kMakeupNames;

  // The sparkle played when an item is put on.
  eng::ParticleEffect* Particles = nullptr;
  // The row of category tabs; the current one wears a ring.
  eng::GameObject* Tabs = nullptr;

  // The seven makeup-studio fields back to 0, then category 0.
  void Start() override;
  // Keeps the marks true to the record however it changed (a tap, a
  // surprise look, the studio's entry): the current tab and the worn item.
  void Update() override;

  // A tab's click: category c becomes current and its items fill the buttons.
  void SelectItemList(int c);
  // An item button's click: put item id of the current category on, or take
  // it off if it is the one worn.
  void SelectI(int id);

  // The record field that category c writes; nullptr outside 0..6.
  static std::int32_t PersonajInit::Car::*CategoryField(int c);

  static void Reflect(eng::TypeBuilder<SelectItemMenu>& t);

 private:
  int markedTab_ = -1;
  int markedWorn_ = -1;
};
