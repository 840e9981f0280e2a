// LoadingBar: swaps two objects after one second, whatever time the scene
// holds: the loading scene's bar goes and its start button comes.
#pragma once

#include "platform/core/Component.h"

class LoadingBar : public eng::Behaviour {
 public:
  float ShowTime = 1.0f;
  eng::GameObject* ObjectToShow = nullptr;
  eng::GameObject* ObjectToHide = nullptr;

  void Awake() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<LoadingBar>& t);
};
