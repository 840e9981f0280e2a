// LoadCharacterFull: the full-body character of the two dress-up scenes. It
// draws every layer from PersonajInit::MainCharacter before its first frame,
// then, after each pick in the dress-up menu, redraws the picked category's
// layer and hides the garments that cannot be worn with it.
//
// The seventeen layers are scene objects with an Image, assigned in the scene.
// Its first draw relies on the menu having reset the record in Awake: every
// Awake of a scene runs before any Start, whatever the tree order.
#pragma once

#include "platform/core/Component.h"

namespace eng {
class GameObject;
}

class LoadCharacterFull : public eng::Behaviour {
 public:
  eng::GameObject* Ruj = nullptr;
  eng::GameObject* Fard = nullptr;
  eng::GameObject* Blush = nullptr;
  eng::GameObject* Ochi = nullptr;
  eng::GameObject* Sprancene = nullptr;
  eng::GameObject* Gene = nullptr;
  eng::GameObject* Coafura = nullptr;
  eng::GameObject* Bluza = nullptr;
  eng::GameObject* Colier = nullptr;
  eng::GameObject* Colanti = nullptr;
  eng::GameObject* Fusta = nullptr;
  eng::GameObject* Pantaloni = nullptr;
  eng::GameObject* Coronita = nullptr;
  eng::GameObject* Rochie = nullptr;
  eng::GameObject* Jacheta = nullptr;
  eng::GameObject* Poseta = nullptr;
  eng::GameObject* Pantofi = nullptr;

  void Start() override;

  // Redraws everything from the record (a scene may bind it to a control).
  void RelodeCharacter();
  // Lips, eyeshadow, blush, eyes, eyebrows, eyelashes and hair.
  void LoadAllMakeups();
  // Every garment and accessory; no garment hides another here.
  void LoadAllCloths();
  // After a pick: redraws the current category's layer and hides what it excludes.
  void UpdateHaine();

  static void Reflect(eng::TypeBuilder<LoadCharacterFull>& t);

 private:
  // Hides a layer that a new garment excludes; an unassigned one is logged.
  void Hide(eng::GameObject* layer, const char* field) const;
};
