// StudioHistory: Undo, Redo and Reset for one visit to a studio. Every change
// the studio makes to PersonajInit::MainCharacter (an item tap, a surprise
// look, a reset) becomes one step, noticed once per frame by comparing the
// record with what the studio last showed, so the menus need not report to it.
// Undo and Redo put a step's record back and redraw the girl from it; Reset
// empties the studio's own categories and is a step like any other.
//
// The makeup studio's hairstyle is mirrored into SoundManager::CoafuraMakeup
// (the dress-up studios start from it), so a step keeps that value too.
// The history lives in memory and starts again with each visit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "character/PersonajInit.h"
#include "platform/core/Component.h"

class LoadCharacterFull;
class LoadMakeUp;
class SelectItemMenu;
class SelectItemMenuDressup;

namespace eng {
class Button;
}

class StudioHistory : public eng::Behaviour {
 public:
  // One studio's menu and view: the makeup pair or the dress-up pair.
  SelectItemMenu* makeupMenu = nullptr;
  LoadMakeUp* makeupView = nullptr;
  SelectItemMenuDressup* dressupMenu = nullptr;
  LoadCharacterFull* dressupView = nullptr;
  // The buttons, greyed out while there is nothing to undo or redo; their
  // shortcuts (Ctrl+Z, Ctrl+Y) act only while a tap on the button would.
  eng::Button* UndoButton = nullptr;
  eng::Button* RedoButton = nullptr;
  // A greyed button shows its picture with "-off" added rather than a tint.
  std::string UndoPicture = "Sprites/ui/icon-undo";
  std::string RedoPicture = "Sprites/ui/icon-redo";

  // Oldest steps go first past this many.
  static constexpr std::size_t kMaxSteps = 200;

  void Start() override;
  void Update() override;

  // The buttons' clicks.
  void Undo();
  void Redo();
  void ResetLook();

  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }

  static void Reflect(eng::TypeBuilder<StudioHistory>& t);

 private:
  struct Look {
    PersonajInit::Car car;
    int coafuraMakeup = 0;
    friend bool operator==(const Look&, const Look&) = default;
  };
  static Look Current();
  // Records a change made since the last look shown as one step.
  void NoteChange();
  // Undo and Redo: the last look of `from` is shown, the one shown goes on `to`.
  void Step(std::vector<Look>& from, std::vector<Look>& to);
  void Show(const Look& look);
  void RefreshButtons();
  static void SetButton(eng::Button* button, const std::string& picture, bool on);
  bool ShortcutReaches(const eng::Button* button) const;

  std::vector<Look> undo_;
  std::vector<Look> redo_;
  Look shown_;
  bool started_ = false;
  int buttonsState_ = -1;  // what the buttons show: bit 0 undo, bit 1 redo
};
