/*
 * Keeps two stacks of looks around shown_, the look last recorded. Update compares the shared
 * character record and hairstyle with shown_ and pushes the old look when they differ; Undo and
 * Redo move looks between the stacks and write them back to the shared statics. Such a write goes
 * through Show, which sets shown_ as well, or the next comparison would take the restored look for
 * a new change.
 */
#include "shell/StudioHistory.h"

#include "character/SpritePaths.h"
#include "dressup/LoadCharacterFull.h"
#include "dressup/SelectItemMenuDressup.h"
#include "makeup/LoadMakeUp.h"
#include "makeup/SelectItemMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/EventSystem.h"
#include "settings/SoundManager.h"

StudioHistory::Look StudioHistory::Current() { return {PersonajInit::MainCharacter, SoundManager::CoafuraMakeup}; }

void StudioHistory::Update() {
  // The first frame's look is where this visit starts: every Start (the
  // menus' zeroing among them) has run by now.
  if (!started_) {
    shown_ = Current();
    started_ = true;
  }
  NoteChange();
  RefreshButtons();
  // The button is tested first, so the key is consumed only when the shortcut may act.
  if (ShortcutReaches(UndoButton) && eng::Input::ConsumeKey(eng::Key::Z, eng::kCtrl)) Undo();
  if (ShortcutReaches(RedoButton) &&
      (eng::Input::ConsumeKey(eng::Key::Y, eng::kCtrl) || eng::Input::ConsumeKey(eng::Key::Z, eng::kCtrl | eng::kShift)))
    Redo();
}

void StudioHistory::NoteChange() {
  // Until the first Update, shown_ holds no look of this visit and must not become a step.
  if (!started_) return;
  const Look now = Current();
  if (now == shown_) return;
  undo_.push_back(shown_);
  if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
  // A new change drops the steps ahead: after A, B and an undo back to A, choosing C leaves A to
  // undo and B can no longer be redone.
  redo_.clear();
  shown_ = now;
}

void StudioHistory::Undo() { Step(undo_, redo_); }

void StudioHistory::Redo() { Step(redo_, undo_); }

void StudioHistory::Step(std::vector<Look>& from, std::vector<Look>& to) {
  // A change made since the last Update is recorded first, so Undo takes back that change. For
  // Redo it empties redo_, which is the from stack here, and the step ends at the next line.
  NoteChange();
  if (from.empty()) return;
  // With A, B on the undo stack and C shown, an undo puts C on the redo stack, shows B and leaves
  // A.
  to.push_back(shown_);
  const Look look = from.back();
  from.pop_back();
  Show(look);
}

void StudioHistory::ResetLook() {
  // A pending change becomes its own step, so undoing the reset brings back the look just before
  // it.
  NoteChange();
  PersonajInit::Car& car = PersonajInit::MainCharacter;
  if (makeupMenu) {
    for (int c = 0; c < sprites::kMakeupCategories; ++c)
      if (const auto field = SelectItemMenu::CategoryField(c)) car.*field = 0;
    // As if the hairstyle had been tapped off: the dress-up studios start bare-headed too.
    SoundManager::CoafuraMakeup = 0;
  } else if (dressupMenu) {
    const std::string& scene = eng::SceneManager::GetActiveSceneName();
    // A category without a field in this scene is skipped and the rest of the record stays as it
    // is.
    for (int c = 0; c < SelectItemMenuDressup::kCategories; ++c)
      if (const auto field = SelectItemMenuDressup::CategoryField(scene, c)) car.*field = 0;
  } else {
    eng::Log("StudioHistory on '" + gameObject()->Path() + "' has no menu to reset");
    return;
  }
  NoteChange();
  // shown_ already equals the emptied record, so this only redraws. If nothing was worn, the reset
  // adds no step.
  Show(shown_);
}

void StudioHistory::Show(const Look& look) {
  PersonajInit::MainCharacter = look.car;
  SoundManager::CoafuraMakeup = look.coafuraMakeup;
  shown_ = look;
  if (makeupView) makeupView->LoadAllMakeups();
  if (dressupView) dressupView->RelodeCharacter();
  RefreshButtons();
}

void StudioHistory::Start() {
  // The greyed pictures say it; a translucent tint would only blur them.
  for (eng::Button* b : {UndoButton, RedoButton})
    if (b) b->disabledTint = eng::Color::White();
  RefreshButtons();
}

void StudioHistory::SetButton(eng::Button* button, const std::string& picture, bool on) {
  if (!button) return;
  if (button->interactable != on) button->SetInteractable(on);
  if (auto* image = button->gameObject()->GetComponent<eng::Image>()) {
    const eng::Sprite* sprite = eng::Resources::LoadSprite(on ? picture : picture + "-off");
    if (image->sprite != sprite) image->sprite = sprite;
  }
}

void StudioHistory::RefreshButtons() {
  // Only on a change: a still studio frame allocates nothing.
  const int state = (undo_.empty() ? 0 : 1) | (redo_.empty() ? 0 : 2);
  // The state runs from 0 to 3 (1 means undo only), so the initial -1 matches none and the first
  // call sets both buttons.
  if (state == buttonsState_) return;
  buttonsState_ = state;
  SetButton(UndoButton, UndoPicture, !undo_.empty());
  SetButton(RedoButton, RedoPicture, !redo_.empty());
}

bool StudioHistory::ShortcutReaches(const eng::Button* button) const {
  if (!button || !button->isActiveAndEnabled() || !button->interactable) return false;
  // A dialog or the tablet over the studio covers the button, and so the key.
  const eng::World* world = eng::World::Current();
  // The hit test is made at the button's centre; another handler on top there blocks the shortcut.
  return world && eng::EventSystem::HandlerAt(*world, button->gameObject()->WorldRect().Center()) == button;
}

void StudioHistory::Reflect(eng::TypeBuilder<StudioHistory>& t) {
  t.Field("makeupMenu", &StudioHistory::makeupMenu);
  t.Field("makeupView", &StudioHistory::makeupView);
  t.Field("dressupMenu", &StudioHistory::dressupMenu);
  t.Field("dressupView", &StudioHistory::dressupView);
  t.Field("UndoButton", &StudioHistory::UndoButton);
  t.Field("RedoButton", &StudioHistory::RedoButton);
  t.Field("UndoPicture", &StudioHistory::UndoPicture);
  t.Field("RedoPicture", &StudioHistory::RedoPicture);
  t.Method("Undo", &StudioHistory::Undo);
  t.Method("Redo", &StudioHistory::Redo);
  t.Method("ResetLook", &StudioHistory::ResetLook);
}

GS_REGISTER_COMPONENT(StudioHistory);
