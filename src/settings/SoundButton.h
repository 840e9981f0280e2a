// SoundButton: on a button that makes the click sound. Each click plays the
// audio source on the same object at the current SoundVolume, from the start,
// and counts one click into SoundManager::NrClickuri.
#pragma once

#include "platform/core/Component.h"

class SoundButton : public eng::Behaviour {
 public:
  void Start() override;
  // The click handler.
  void PlaySound();

  static void Reflect(eng::TypeBuilder<SoundButton>& t);
};
