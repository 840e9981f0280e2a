// ButtonsCooldown: a group of buttons that all stop reacting for TimeDisabled
// seconds after any of them is clicked (post, delete, camera must not fire
// twice). The clicked button's own handlers still run for that first click.
// The pause switches the buttons' enabled flag, not their interactable flag,
// so their look does not change.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace eng {
class GameObject;
}

class ButtonsCooldown : public eng::Behaviour {
 public:
  std::vector<eng::GameObject*> Butoane;
  float TimeDisabled = 0.3f;
  float TimeCD = 0.f;
  bool enabledO = true;

  void Start() override;
  void Update() override;

  void CoolDown();
  void Restore();

  static void Reflect(eng::TypeBuilder<ButtonsCooldown>& t);
};
