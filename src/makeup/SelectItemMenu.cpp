/*
 * Runs the item panel of the makeup studio: a tab click makes a category current, and an item
 * click writes into the field of PersonajInit::MainCharacter that CategoryField gives for it. The
 * hairstyle is also copied to SoundManager::CoafuraMakeup, which outlasts the reset in Start.
 * Update compares the record with what it last marked and refreshes the ticks and tabs when they
 * differ.
 */
#include "makeup/SelectItemMenu.h"

#include <string>

#include "character/ItemPanel.h"
#include "character/SpritePaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"
#include "platform/ui/ParticleEffect.h"
#include "settings/SoundManager.h"

namespace {
// Must stay the category that CategoryField maps to IDCoafura, since SelectI uses it to decide
// when to copy the pick.
constexpr int kHairstyle = 6;
}

// LoadMakeUp::DrawLayer uses this mapping too, so a change here moves both what a pick writes and
// what is drawn. Callers must handle the null result.
std::int32_t PersonajInit::Car::*SelectItemMenu::CategoryField(int c) {
  using Car = PersonajInit::Car;
  switch (c) {
    case 0: return &Car::IDMBlush;
    case 1: return &Car::IDMFard;
    case 2: return &Car::IDMRuj;
    case 3: return &Car::IDMGene;
    case 4: return &Car::IDMSprancene;
    case 5: return &Car::IDMOchi;
    case 6: return &Car::IDCoafura;
    default: return nullptr;
  }
}

void SelectItemMenu::Start() {
  PersonajInit::Car& car = PersonajInit::MainCharacter;
  car.IDMBlush = 0;
  car.IDMRuj = 0;
  car.IDMFard = 0;
  car.IDMGene = 0;
  car.IDMSprancene = 0;
  car.IDMOchi = 0;
  // CoafuraMakeup stays: the dress-up studio still wants the last hairstyle chosen.
  car.IDCoafura = 0;
  // SelectedItem is static and keeps its value from an earlier visit, so it is set back to the
  // first category here.
  SelectedItem = 0;
}

void SelectItemMenu::Update() {
  const auto field = CategoryField(SelectedItem);
  const int worn = field ? PersonajInit::MainCharacter.*field : 0;
  // The tab is compared as well as the item: moving between two categories with nothing worn
  // leaves worn at 0, yet the tab row must change.
  if (SelectedItem == markedTab_ && worn == markedWorn_) return;
  markedTab_ = SelectedItem;
  markedWorn_ = worn;
  character::MarkWorn(gameObject(), worn);
  if (Tabs) character::MarkTab(Tabs, SelectedItem);
}

void SelectItemMenu::SelectItemList(int c) {
  // Stored even when the check below rejects it; SelectI then does nothing if CategoryField has no
  // field for it.
  SelectedItem = c;
  eng::Log(std::to_string(c));
  if (c < 0 || c >= static_cast<int>(ItemNames.size())) {
    eng::Log("SelectItemMenu: no category " + std::to_string(c));
    return;
  }
  // This line has always named the makeup folder, even for the hairstyle,
  // whose buttons really come from the dress-up folder.
  eng::Log("Sprites/btn-elemente-makeup/B-L1-" + std::string(ItemNames[static_cast<size_t>(c)]) + "1");

  character::FillItemButtons(gameObject(), "SelectItemMenu", [c](int k) { return sprites::MakeupButton(c, k); });
}

void SelectItemMenu::SelectI(int id) {
  eng::Log(std::to_string(SelectedItem) + " " + std::to_string(id));
  const auto field = CategoryField(SelectedItem);
  if (!field) return;

  std::int32_t& worn = PersonajInit::MainCharacter.*field;
  if (id == worn) {
    // The worn item chosen again: take it off, quietly.
    worn = 0;
    // Both branches update the copy, so taking the hairstyle off also clears the remembered one.
    if (SelectedItem == kHairstyle) SoundManager::CoafuraMakeup = 0;
    return;
  }
  worn = id;
  if (SelectedItem == kHairstyle) SoundManager::CoafuraMakeup = id;
  // The pick is already in the record by now, so a missing effect costs only the sparkle.
  if (!Particles) {
    eng::Log("SelectItemMenu: no Particles assigned");
    return;
  }
  character::PlaySparkle(*Particles);
}

void SelectItemMenu::Reflect(eng::TypeBuilder<SelectItemMenu>& t) {
  t.Field("Particles", &SelectItemMenu::Particles);
  t.Field("Tabs", &SelectItemMenu::Tabs);
  t.Method("SelectItemList", &SelectItemMenu::SelectItemList);
  t.Method("SelectI", &SelectItemMenu::SelectI);
}

GS_REGISTER_COMPONENT(SelectItemMenu);

namespace {
// The reference itself is not read; it is there so that its initialiser registers SelectedItem.
[[maybe_unused]] const eng::Statics::List& kStatics = eng::Statics::Declare("SelectItemMenu").Field("SelectedItem", &SelectItemMenu::SelectedItem);
}  // namespace
