// LoadMakeUp: the close-up character of the makeup studio. It draws the seven
// makeup layers from PersonajInit::MainCharacter when the scene starts, and
// afterwards redraws one layer when an item button asks it to. It never
// redraws on its own.
//
// Blush and eyeshadow are hidden at index 0; the other five layers show
// their bare picture 0 instead. A layer left unassigned is skipped.
//
// The first draw happens in Start and shows the record as it is then; the
// item panel (SelectItemMenu) comes first in the scene so its zeroing has
// already run by that time.
#pragma once

#include "platform/core/Component.h"

namespace eng {
class GameObject;
}

class LoadMakeUp : public eng::Behaviour {
 public:
  eng::GameObject* Ruj = nullptr;
  eng::GameObject* Fard = nullptr;
  eng::GameObject* Blush = nullptr;
  eng::GameObject* Ochi = nullptr;
  eng::GameObject* Sprancene = nullptr;
  eng::GameObject* Gene = nullptr;
  eng::GameObject* Coafura = nullptr;

  void Start() override;

  // Lips, eyeshadow, blush, eyes, eyebrows, eyelashes, hair.
  void LoadAllMakeups();
  // Only the layer of the menu's current category (SelectItemMenu::SelectedItem).
  void UpdateMakeup();

  static void Reflect(eng::TypeBuilder<LoadMakeUp>& t);

 private:
  // The layer object of makeup category c, or nullptr.
  eng::GameObject* LayerOf(int c) const;
  void DrawLayer(int c);
};
